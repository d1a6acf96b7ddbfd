/*
 * Exercises the material window (Form4), the display window (Form5) and the about box (Form12) by
 * driving the main window's menu actions and tool buttons on the GuiTest fixture. The tests read
 * widget texts and visibility, and check how grades from the CONCMAT and STEELMAT tables are
 * shown. They also check what Modify writes back, field by field, and which refusals reach the
 * fixture's messages list. drawStruCalls is sampled before an action and compared after it, to
 * tell whether that action repainted the view.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "app/section_surface.h"
#include "support/gui_fixture.h"
#include "workspace/view_transform.h"
#include "workspace/ui/about_window.h"
#include "workspace/ui/display_window.h"
#include "workspace/ui/material_window.h"
#include "workspace/ui/move_bars_window.h"
#include "workspace/ui/stress_strain_sketch.h"

using zor::test::GuiTest;
using Sketch = zor::ui::StressStrainSketch;

namespace {

// Each overload only upcasts a form to QWidget, so find<>, isVisible and close can be called the
// same way on all three windows.
QWidget* w(TForm4* f) { return f; }
QWidget* w(TForm5* f) { return f; }
QWidget* w(TForm12* f) { return f; }

// Collects every entry's text in list order; an empty box gives an empty list, which the
// empty-table test relies on.
QStringList items(const QComboBox* box) {
    QStringList out;
    for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
    return out;
}

// Pixels of a colour close to c (each channel within 40).
int pixelsNear(const QImage& image, QColor c) {
    // Counts pixels whose three channels each differ from c by less than 40. With c = (20, 90,
    // 200), the pixel (55, 120, 230) counts, but (60, 90, 200) does not, because 60 - 20 = 40 is
    // not below 40.
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor p = image.pixelColor(x, y);
            if (std::abs(p.red() - c.red()) < 40 && std::abs(p.green() - c.green()) < 40 &&
                std::abs(p.blue() - c.blue()) < 40) {
                ++n;
            }
        }
    }
    return n;
}

}  // namespace

// The list of types is filled before the window is first shown, so the first check passes even
// before the window opens.
TEST_F(GuiTest, MaterialWindowOpensOnConcreteGradeOne) {
    EXPECT_EQ(items(Form4->ComboBox1), QStringList({"Concrete", "Steel"}));
    Form1->MaterialSetting1->trigger();
    ASSERT_TRUE(w(Form4)->isVisible());
    EXPECT_EQ(Form4->ComboBox1->currentText(), QStringLiteral("Concrete"));
    QStringList names;
    // Builds the 17 expected names: i = 1 gives 5·1+15 = C20, and i = 17 gives 5·17+15 = C100.
    for (int i = 1; i <= 17; ++i) names << QStringLiteral("C%1").arg(5 * i + 15);
    EXPECT_EQ(items(Form4->ComboBox2), names);
    EXPECT_EQ(Form4->ComboBox2->currentIndex(), 0);
    // C20: EC 15844.134, FC 8.9333, EPS_0 0.0011277, EPS_CU 0.0035
    EXPECT_EQ(Form4->Edit1->text(), QStringLiteral("C20"));
    // E and the stress show two decimals and both strains show five, so 15844.134 reads "15844.13"
    // and 0.0011277 reads "0.00113".
    EXPECT_EQ(Form4->Edit2->text(), QStringLiteral("15844.13"));
    EXPECT_EQ(Form4->Edit3->text(), QStringLiteral("8.93"));
    EXPECT_EQ(Form4->Edit4->text(), QStringLiteral("0.00113"));
    EXPECT_EQ(Form4->Edit5->text(), QStringLiteral("0.00350"));
    EXPECT_FALSE(Form4->Edit1->isEnabled());
    EXPECT_TRUE(Form4->Image1->isVisible());
    EXPECT_FALSE(Form4->Image2->isVisible());

    // The texts are compared exactly as the window shows them, character for character.
    const struct { const char* name; const char* text; } labels[] = {
        {"Label1", "Material Type"}, {"Label2", "Material Name"}, {"Label3", "Material Name"},
        {"Label4", "Elastic Mudulus E (MPa)"}, {"Label5", "Yield Stress Fc(MPa)"},
        {"Label6", "Yield Strain eps_0"}, {"Label7", "Ultimate Strain eps_cu"},
    };
    for (const auto& l : labels) EXPECT_EQ(find<QLabel>(w(Form4), l.name)->text(), QString::fromLatin1(l.text));
    EXPECT_EQ(find<QGroupBox>(w(Form4), "GroupBox1")->title(), QStringLiteral("Material Setting"));
    EXPECT_EQ(find<QPushButton>(w(Form4), "Button2")->text(), QStringLiteral("Modify"));
    EXPECT_EQ(find<QPushButton>(w(Form4), "Button1")->text(), QStringLiteral("Close"));
}

TEST_F(GuiTest, MaterialWindowShowsTheChosenGrade) {
    Form1->ToolButton17->click();
    // Combo index 16 is the 17th grade, C100. Its eps_cu 0.0031205 is shown rounded to five
    // decimals as "0.00312".
    Form4->ComboBox2->setCurrentIndex(16);  // C100: EC 31460.782, FC 44.667, EPS_0 0.0028395, EPS_CU 0.0031205
    EXPECT_EQ(Form4->Edit1->text(), QStringLiteral("C100"));
    EXPECT_EQ(Form4->Edit2->text(), QStringLiteral("31460.78"));
    EXPECT_EQ(Form4->Edit3->text(), QStringLiteral("44.67"));
    EXPECT_EQ(Form4->Edit4->text(), QStringLiteral("0.00284"));
    EXPECT_EQ(Form4->Edit5->text(), QStringLiteral("0.00312"));
}

TEST_F(GuiTest, MaterialTypeSwitchesFieldsLabelsAndSketch) {
    Form1->ToolButton17->click();
    // Index 1 selects Steel, which refills the grade list with the steel names and loads the first
    // steel grade into the fields.
    Form4->ComboBox1->setCurrentIndex(1);
    EXPECT_EQ(items(Form4->ComboBox2), QStringList({"STEEL1", "STEEL2", "STEEL3", "STEEL4", "STEEL5"}));
    EXPECT_EQ(Form4->Edit1->text(), QStringLiteral("STEEL1"));
    EXPECT_EQ(Form4->Edit2->text(), QStringLiteral("200000.00"));
    EXPECT_EQ(Form4->Edit3->text(), QStringLiteral("460.00"));
    EXPECT_EQ(Form4->Label5->text(), QStringLiteral("Yield Stress Fy(MPa)"));
    // Steel has no strain fields, so their labels, edits and the concrete sketch are hidden while
    // Image2 appears.
    for (QWidget* hidden : std::initializer_list<QWidget*>{Form4->Label6, Form4->Label7, Form4->Edit4, Form4->Edit5,
                                                          Form4->Image1}) {
        EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
    }
    EXPECT_TRUE(Form4->Image2->isVisible());

    // Switching back refills the concrete list, so the shown grade returns to the first one, C20,
    // and not to the grade last chosen.
    Form4->ComboBox1->setCurrentIndex(0);
    EXPECT_EQ(Form4->Label5->text(), QStringLiteral("Yield Stress Fc(MPa)"));
    for (QWidget* shown : std::initializer_list<QWidget*>{Form4->Label6, Form4->Label7, Form4->Edit4, Form4->Edit5,
                                                         Form4->Image1}) {
        EXPECT_TRUE(shown->isVisible()) << shown->objectName().toStdString();
    }
    EXPECT_FALSE(Form4->Image2->isVisible());
    EXPECT_EQ(Form4->Edit1->text(), QStringLiteral("C20"));
    EXPECT_EQ(Form4->Edit4->text(), QStringLiteral("0.00113"));
}

// Closing keeps the type chosen last, but reopening starts the grade list again at index 0.
TEST_F(GuiTest, MaterialWindowReopensOnTheTypeShownLast) {
    Form1->ToolButton17->click();
    Form4->ComboBox1->setCurrentIndex(1);
    Form4->ComboBox2->setCurrentIndex(3);
    Form4->Button1->click();
    EXPECT_FALSE(w(Form4)->isVisible());
    Form1->ToolButton17->click();
    EXPECT_EQ(Form4->ComboBox1->currentText(), QStringLiteral("Steel"));
    EXPECT_EQ(Form4->ComboBox2->currentIndex(), 0);  // the list is filled anew
    EXPECT_TRUE(Form4->Image2->isVisible());
}

// Combo index 0 maps to table slot 1, so Modify writes STEELMAT[1]. FY1 is derived as FY / 1.15.
TEST_F(GuiTest, ModifySteelGivesTheDesignStrength) {
    Form1->ToolButton17->click();
    Form4->ComboBox1->setCurrentIndex(1);
    Form4->Edit2->setText(QStringLiteral("205000"));
    Form4->Edit3->setText(QStringLiteral("500"));
    const int repaints = drawStruCalls;
    Form4->Button2->click();
    const zor::TMAT& g = m().STEELMAT[1];
    EXPECT_DOUBLE_EQ(g.ES, 205000.0);
    EXPECT_DOUBLE_EQ(g.FY, 500.0);
    EXPECT_NEAR(g.FY1, 434.7826086956522, 1e-12);  // 500 / 1.15
    EXPECT_EQ(g.NAME, "STEEL1");
    // STEEL2 keeps 460 / 1.15 = 400. No repaint happens, and the window stays open after Modify.
    EXPECT_DOUBLE_EQ(m().STEELMAT[2].FY1, 400.0);  // the others keep theirs
    EXPECT_TRUE(w(Form4)->isVisible());
    EXPECT_EQ(drawStruCalls, repaints);
    EXPECT_TRUE(messages.isEmpty());
}

// Index 8 is the 9th grade: 5·9+15 = C60, stored in CONCMAT[9].
TEST_F(GuiTest, ModifyConcreteStoresTheFourValuesOfTheChosenGrade) {
    Form1->ToolButton17->click();
    Form4->ComboBox2->setCurrentIndex(8);  // C60
    const double fcu = m().CONCMAT[9].FCU;
    Form4->Edit1->setText(QStringLiteral("XX"));  // never written back
    Form4->Edit2->setText(QStringLiteral("30000"));
    Form4->Edit3->setText(QStringLiteral("27.5"));
    Form4->Edit4->setText(QStringLiteral("0.002"));
    Form4->Edit5->setText(QStringLiteral("0.0033"));
    Form4->Button2->click();
    const zor::TMAT& g = m().CONCMAT[9];
    EXPECT_DOUBLE_EQ(g.EC, 30000.0);
    EXPECT_DOUBLE_EQ(g.FC, 27.5);
    EXPECT_DOUBLE_EQ(g.EPS_0, 0.002);
    EXPECT_DOUBLE_EQ(g.EPS_CU, 0.0033);
    EXPECT_EQ(g.NAME, "C60");
    // FCU has no field in the window, so Modify must leave it exactly as read before.
    EXPECT_EQ(g.FCU, fcu);
}

// Values read before the field that does not convert are already stored.
TEST_F(GuiTest, ModifyStoresFieldByFieldUntilOneFails) {
    Form1->ToolButton17->click();
    const zor::TMAT c20 = m().CONCMAT[1];
    Form4->Edit2->setText(QStringLiteral("20000"));
    Form4->Edit3->setText(QStringLiteral("10"));
    Form4->Edit4->setText(QStringLiteral("eps"));
    Form4->Button2->click();
    EXPECT_EQ(messages, QStringList{QStringLiteral("'eps' is not a valid floating point value")});
    EXPECT_DOUBLE_EQ(m().CONCMAT[1].EC, 20000.0);
    EXPECT_DOUBLE_EQ(m().CONCMAT[1].FC, 10.0);
    EXPECT_EQ(m().CONCMAT[1].EPS_0, c20.EPS_0);
    EXPECT_EQ(m().CONCMAT[1].EPS_CU, c20.EPS_CU);

    messages.clear();
    Form4->ComboBox1->setCurrentIndex(1);
    Form4->Edit2->setText(QStringLiteral("210000"));
    Form4->Edit3->setText(QStringLiteral("fy"));
    // For steel, ES is stored before Fy fails, so FY stays 460 and FY1 stays at its derived 400.
    Form4->Button2->click();
    EXPECT_EQ(messages, QStringList{QStringLiteral("'fy' is not a valid floating point value")});
    EXPECT_DOUBLE_EQ(m().STEELMAT[1].ES, 210000.0);
    EXPECT_DOUBLE_EQ(m().STEELMAT[1].FY, 460.0);
    EXPECT_DOUBLE_EQ(m().STEELMAT[1].FY1, 400.0);
    EXPECT_TRUE(w(Form4)->isVisible());
}

// E, Fc, eps_0 and eps_cu of a concrete grade and Fy of a steel grade must be positive
// numbers: any other value is refused with the value's name, and the grade keeps it as it
// was.
TEST_F(GuiTest, ModifyRefusesAGradeValueThatIsNoPositiveNumber) {
    // Each case names a type, the edit to spoil and the matching member through pointers to
    // members, so one loop covers every guarded value.
    const struct {
        int type;  // 0 concrete, 1 steel
        QLineEdit* TForm4::*edit;
        double zor::TMAT::*value;
        const char* text;
        const char* message;
    } cases[] = {
        {0, &TForm4::Edit2, &zor::TMAT::EC, "0", "E of the concrete grade \"C20\" must be greater than 0 (0)"},
        {0, &TForm4::Edit3, &zor::TMAT::FC, "-8.93333",
         "Fc of the concrete grade \"C20\" must be greater than 0 (-8.93333)"},
        {0, &TForm4::Edit4, &zor::TMAT::EPS_0, "0", "eps_0 of the concrete grade \"C20\" must be greater than 0 (0)"},
        {0, &TForm4::Edit5, &zor::TMAT::EPS_CU, "-0.0035",
         "eps_cu of the concrete grade \"C20\" must be greater than 0 (-0.0035)"},
        {1, &TForm4::Edit3, &zor::TMAT::FY, "0", "Fy of the steel grade \"STEEL1\" must be greater than 0 (0)"},
    };
    Form1->ToolButton17->click();
    for (const auto& c : cases) {
        messages.clear();
        Form4->ComboBox1->setCurrentIndex(c.type);
        // setCurrentIndex with an unchanged index emits no change signal. This call reloads every
        // field, so a refused text from the previous case cannot linger.
        Form4->ComboBox2Change();  // the grade's own values in every field
        const zor::TMAT& g = c.type == 0 ? m().CONCMAT[1] : m().STEELMAT[1];
        // FY1 is saved too, to show that a refusal does not recompute the derived strength.
        const double was = g.*c.value, fy1 = g.FY1;
        (Form4->*c.edit)->setText(QString::fromLatin1(c.text));
        Form4->Button2->click();
        EXPECT_EQ(messages, QStringList{QString::fromLatin1(c.message)});
        EXPECT_EQ(g.*c.value, was) << c.message;
        EXPECT_EQ(g.FY1, fy1) << c.message;
        EXPECT_TRUE(w(Form4)->isVisible());
    }
}

// A model file may give the grade tables other sizes than the ones made at start-up.
TEST_F(GuiTest, NameListsFollowTheGradeTablesSizes) {
    // Slot 0 is not a grade, so table slot k appears at combo index k - 1.
    m().NCONCMAT = 2;
    zor::sizeSlots(m().CONCMAT, 2);
    m().NSTEELMAT = 7;
    zor::sizeSlots(m().STEELMAT, 7);
    m().STEELMAT[6].NAME = "S355";
    m().STEELMAT[7].NAME = "S460";
    m().STEELMAT[7].FY = 460;
    Form1->ToolButton17->click();
    EXPECT_EQ(items(Form4->ComboBox2), QStringList({"C20", "C25"}));
    Form4->ComboBox1->setCurrentIndex(1);
    EXPECT_EQ(Form4->ComboBox2->count(), 7);
    EXPECT_EQ(Form4->ComboBox2->itemText(6), QStringLiteral("S460"));
    // Combo index 6 is slot 7, S460. Modify derives FY1 = 345 / 1.15 = 300.
    Form4->ComboBox2->setCurrentIndex(6);
    Form4->Edit3->setText(QStringLiteral("345"));
    Form4->Button2->click();
    EXPECT_DOUBLE_EQ(m().STEELMAT[7].FY, 345.0);
    EXPECT_DOUBLE_EQ(m().STEELMAT[7].FY1, 300.0);
}

// With no concrete grades, the window shows no grade, leaves every field blank, and Modify stays
// silent.
TEST_F(GuiTest, AnEmptyGradeTableShowsNoGradeAndModifiesNothing) {
    m().NCONCMAT = 0;
    zor::sizeSlots(m().CONCMAT, 0);
    Form1->ToolButton17->click();
    EXPECT_EQ(Form4->ComboBox2->count(), 0);
    for (QLineEdit* e : {Form4->Edit1, Form4->Edit2, Form4->Edit3, Form4->Edit4, Form4->Edit5}) {
        EXPECT_TRUE(e->text().isEmpty());
    }
    Form4->Edit2->setText(QStringLiteral("1"));
    Form4->Button2->click();
    EXPECT_TRUE(messages.isEmpty());
    // The test expects only the leading slot to remain, so Modify added no grade.
    EXPECT_EQ(m().CONCMAT.size(), 1u);
}

// The combo still points at slot 17, but only three grades remain; Modify must neither write nor
// report anything.
TEST_F(GuiTest, ModifyAfterTheTableShrankUnderTheOpenWindowWritesNothing) {
    Form1->ToolButton17->click();
    Form4->ComboBox2->setCurrentIndex(16);
    m().NCONCMAT = 3;  // a model file read meanwhile
    zor::sizeSlots(m().CONCMAT, 3);
    Form4->Button2->click();
    // A table of three grades plus its leading slot holds 4 entries; any other size would mean a
    // write past the shrunken table.
    EXPECT_EQ(m().CONCMAT.size(), 4u);
    EXPECT_TRUE(messages.isEmpty());
}

// Kinds and labels are checked before the window opens; the pixels are grabbed only once it is
// shown.
TEST_F(GuiTest, StressStrainSketchesCarryTheirLabelsAndCurves) {
    EXPECT_EQ(Form4->Image1->kind(), Sketch::Kind::Concrete);
    EXPECT_EQ(Form4->Image1->labels(), QStringList({"Stress", "Strain", "Ec", "fc", "eps_0", "eps_cu"}));
    EXPECT_EQ(Form4->Image2->kind(), Sketch::Kind::Steel);
    EXPECT_EQ(Form4->Image2->labels(), QStringList({"Stress", "Strain", "Es", "fy", "eps_0"}));
    Form1->ToolButton17->click();
    const QImage concrete = Form4->Image1->grab().toImage();
    // The concrete sketch draws its curve in blue and holds no red at all; the steel sketch's line
    // is red.
    EXPECT_GT(pixelsNear(concrete, QColor(20, 90, 200)), 100);  // the blue curve
    EXPECT_EQ(pixelsNear(concrete, QColor(200, 40, 40)), 0);
    Form4->ComboBox1->setCurrentIndex(1);
    const QImage steel = Form4->Image2->grab().toImage();
    EXPECT_GT(pixelsNear(steel, QColor(200, 40, 40)), 100);  // the red line
}

// CheckBox k is bound to DISP_FLAG[k] for k = 1..6; no box uses entry 0.
TEST_F(GuiTest, DisplayWindowBindsItsBoxesToTheLayers) {
    const char* captions[] = {"Section Polyline", "Steel Rebar", "Section Fiber Mesh", "Section Fiber Center",
                              "Steel Rebar Diameter", "Section Center"};
    EXPECT_EQ(find<QGroupBox>(w(Form5), "GroupBox1")->title(), QStringLiteral("Display Setting"));
    EXPECT_EQ(find<QPushButton>(w(Form5), "Button1")->text(), QStringLiteral("Close"));
    // Layer 4 is cleared before opening, so the boxes must mirror the flags when shown, with box 4
    // unticked.
    m().DISP_FLAG[4] = false;  // the window shows the layers as they are
    Form1->DisplaySetting1->trigger();
    ASSERT_TRUE(w(Form5)->isVisible());
    for (int k = 1; k <= 6; ++k) {
        auto* box = find<QCheckBox>(w(Form5), QStringLiteral("CheckBox%1").arg(k).toLatin1().constData());
        EXPECT_EQ(box->text(), QString::fromLatin1(captions[k - 1]));
        EXPECT_EQ(box->isChecked(), k != 4) << k;
    }

    const int repaints = drawStruCalls;
    Form5->CheckBox2->click();  // "Steel Rebar" off
    Form5->CheckBox4->click();  // "Section Fiber Center" back on
    // Entry 0 is copied from the flags themselves, since no box can change it.
    const std::vector<bool> expected = {m().DISP_FLAG[0], true, false, true, true, true, true};
    EXPECT_EQ(m().DISP_FLAG, expected);
    EXPECT_EQ(drawStruCalls, repaints);  // shows at the next repaint
    Form5->Button1->click();
    EXPECT_FALSE(w(Form5)->isVisible());
    // Reopening from the tool button keeps the boxes as they were left.
    Form1->ToolButton15->click();
    EXPECT_FALSE(Form5->CheckBox2->isChecked());
}

// Unticking "Steel Rebar" repaints nothing; the bars leave the view at its next repaint.
TEST_F(GuiTest, ALayerSwitchedOffLeavesTheViewAtTheNextRepaint) {
    // The main window must be shown for its surface to be grabbed.
    Form1->show();
    m().ZOOM = 1.0;
    Form1->ADD_SINGLE_REBAR(-60, -60, 32);
    const zor::ScreenPoint centre = zor::modelToScreen(m(), Form1->outerWidth(), Form1->outerHeight(), -60, -60);
    // At ZOOM 1 a 32 mm bar is painted with radius 16, so 8 pixels right of the centre lies inside
    // the magenta disc.
    const QPoint onBar(static_cast<int>(centre.x) + 8, static_cast<int>(centre.y));  // inside the circle, r = 16
    auto barPixel = [&] {
        return Form1->surface()->grab().toImage().convertToFormat(QImage::Format_RGB32).pixel(onBar);
    };
    const QRgb magenta = qRgb(255, 0, 255), white = qRgb(255, 255, 255);
    ASSERT_EQ(barPixel(), magenta);

    Form1->ToolButton15->click();
    const int repaints = drawStruCalls;
    Form5->CheckBox2->click();
    EXPECT_EQ(drawStruCalls, repaints);
    // ToolButton11 repaints, and only then does the bar disappear from, or return to, the view.
    Form1->ToolButton11->click();  // redraw
    EXPECT_EQ(barPixel(), white);
    Form5->CheckBox2->click();
    Form1->ToolButton11->click();
    EXPECT_EQ(barPixel(), magenta);
}

// Hiding the display window uncovers the view, which is repainted with the new layers.
TEST_F(GuiTest, HidingTheDisplayWindowRepaintsTheView) {
    Form1->show();
    Form1->ToolButton15->click();
    int repaints = drawStruCalls;
    Form5->CheckBox2->click();
    EXPECT_EQ(drawStruCalls, repaints);
    Form5->Button1->click();
    EXPECT_EQ(drawStruCalls, repaints + 1);
    // Closed from its frame as well.
    Form1->ToolButton15->click();
    repaints = drawStruCalls;
    w(Form5)->close();
    EXPECT_EQ(drawStruCalls, repaints + 1);
}

// Label2 is only required to contain the text "1.0", and the name label must match exactly.
TEST_F(GuiTest, AboutBoxShowsPictureNameAndHidesOnItsButton) {
    Form1->AboutZORSection1->trigger();
    ASSERT_TRUE(w(Form12)->isVisible());
    EXPECT_EQ(w(Form12)->windowTitle(), QStringLiteral("About ZOR-Section"));
    EXPECT_EQ(Form12->Label1->text(), QStringLiteral("ZOR Section"));
    EXPECT_TRUE(Form12->Label2->text().contains(QStringLiteral("1.0")));
    EXPECT_FALSE(Form12->Label3->text().isEmpty());
    const QImage picture = Form12->Image1->grab().toImage();
    // The picture must show both the bar colour and the curve colour, at more than 50 pixels each.
    EXPECT_GT(pixelsNear(picture, QColor(190, 0, 170)), 50);   // the bars
    EXPECT_GT(pixelsNear(picture, QColor(210, 30, 30)), 50);   // the interaction curve
    EXPECT_EQ(w(Form12)->findChildren<QPushButton*>().size(), 1);
    Form12->Button1->click();
    EXPECT_FALSE(w(Form12)->isVisible());
}

// The main window is moved first, so centring on it differs from centring on the screen.
TEST_F(GuiTest, SmallWindowsOpenCentredOnTheMainWindow) {
    Form1->show();
    Form1->move(100, 80);
    Form1->ToolButton17->click();
    Form1->ToolButton15->click();
    Form1->SpeedButton15->click();
    Form1->AboutZORSection1->trigger();
    // Form7 is the window opened by SpeedButton15.
    for (QWidget* win : std::initializer_list<QWidget*>{Form4, Form5, Form7, Form12}) {
        const QPoint d = win->frameGeometry().center() - Form1->frameGeometry().center();
        // within the window frame, which is known only once a window is shown
        EXPECT_LE(std::abs(d.x()), 3) << win->objectName().toStdString();
        EXPECT_LE(std::abs(d.y()), 3) << win->objectName().toStdString();
        EXPECT_FALSE(win->isModal());
    }
}
