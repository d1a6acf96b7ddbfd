// What follows the mesh as the user works: the mark that the section has changed since it
// was meshed (the status bar, one box at the first run), the "Section Properties" fields
// and the analysis window's curves once the fibres are replaced, and the grades and mesh
// size the reports name. Every command is given through the windows.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>

#include "builders/ui/steel_section_window.h"
#include "builders/ui/typical_section_window.h"
#include "exchange/dxf_texts.h"
#include "exchange/ui/drawing_window.h"
#include "exchange/ui/tables_window.h"
#include "reports/ui/analysis_window.h"
#include "reports/ui/canvas_image.h"
#include "reports/ui/load_window.h"
#include "reports/ui/program_printer.h"
#include "workspace/ui/bar_diameter_window.h"
#include "workspace/ui/bars_along_line_window.h"
#include "workspace/ui/material_window.h"
#include "workspace/ui/move_bars_window.h"
#include "workspace/view_fixture.h"

namespace {

// The box of the first run after a change, naming what changed.
QString outOfDate(const char* changed) {
    return QString::fromLatin1(changed) + QStringLiteral(": these results are for the mesh as it was. Mesh it again "
                                                        "(Fiber Section Mesh) to include the changes.");
}
const QString OUT_OF_DATE = outOfDate("The section has changed since it was meshed");
const QString GRADES_CHANGED = outOfDate("The grades have changed since the section was meshed");
const QString BOTH_CHANGED = outOfDate("The section and its grades have changed since it was meshed");

class MeshState;

// One action of the user, named for the test's messages; it answers the boxes and
// dialogs it meets through the fixture. A change names the box that tells it.
struct Step {
    const char* name;
    std::function<void(MeshState& t)> act;
    QString told = OUT_OF_DATE;
};
std::ostream& operator<<(std::ostream& os, const Step& s) { return os << s.name; }

std::string testName(const char* text) {
    std::string name;
    for (char c : std::string(text)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

// The default column built by the typical-section window and meshed at 100 mm, with
// curves of few steps and one load combination; the printer writes PDF files.
class MeshState : public zor::test::ViewTest {
public:
    void SetUp() override {
        ViewTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        QPrinter& printer = zor::ui::programPrinter();
        printer.setOutputFileName(dir.filePath(QStringLiteral("report.pdf")));
        nextSaveFile = printer.outputFileName();
        printer.setResolution(1200);
        Form1->SpeedButton1->click();
        Form2->Button1->click();
        ASSERT_EQ(m().NBAR, 12);
        mesh();
        m().NPM = 6;
        m().NMM = 6;
        m().FORCE = {zor::TFORCE{}, zor::TFORCE{-1000, 100, 50, "LC1", 0}};
        m().NFORCE = 1;
        ASSERT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
    }
    void TearDown() override {
        for (const QString& path : openedDocuments) QFile::remove(path);
        ViewTest::TearDown();
    }

    void mesh(const char* size = "100") {
        Form1->Edit1->setText(QString::fromLatin1(size));
        Form1->SpeedButton3->click();
    }
    QString meshState() { return Form1->StatusBar1->panelText(TForm1::MESH_STATE_PANEL); }
    QStringList properties() {
        QStringList texts;
        for (QLineEdit* e : {Form1->Edit2, Form1->Edit3, Form1->Edit5, Form1->Edit4, Form1->Edit6}) texts << e->text();
        return texts;
    }
    bool chartIsBlank() {
        const QImage img = Form3->Image1->grab().toImage().convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixel(x, y) != qRgb(255, 255, 255)) return false;
        return true;
    }
    QString path(const char* name) { return dir.filePath(QString::fromLatin1(name)); }
    void writeFile(const char* name, const std::string& bytes) {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    // A drawing of a 400 x 600 outline and one bar, which the DXF and CAD imports read.
    void writeDrawing() {
        writeFile("column.dxf", zor::test::drawing(zor::test::lwpolyline("POLY", zor::test::RECT) +
                                                   zor::test::circle2000("REBAR", 50, 50, 12.5)));
        nextOpenFile = path("column.dxf");
    }
    // The CAD import with nothing picked: the bars go, the outline and its mesh stay.
    void importNothingFromCad() {
        writeDrawing();
        QTimer::singleShot(0, [] { zor::ui::cadDrawingWindow()->DoneButton->click(); });
        Form1->SpeedButton17->click();
    }
    // The model as it stands saved to a file, which `Open` then reads.
    void saveModel() {
        nextSaveFile = path("column.sec");
        Form1->ToolButton3->click();
        nextOpenFile = nextSaveFile;
    }

    QTemporaryDir dir;
    using GuiTest::answers;
    using GuiTest::messages;
};

// The selection is the user's pick of bars; picking them by band is the mouse tools' test.
void select(std::initializer_list<int> bars) {
    int k = 0;
    for (int b : bars) zor::ui::model().SEL[static_cast<std::size_t>(++k)] = b;
    zor::ui::model().NSEL = k;
}

// "Move Rebars" on bar 1: one field typed, then one of the window's buttons.
void moveBarOne(QLineEdit* TForm7::*field, const char* text, QPushButton* TForm7::*button) {
    select({1});
    Form1->SpeedButton15->click();
    (Form7->*field)->setText(QString::fromLatin1(text));
    (Form7->*button)->click();
}

void clickNode(int index) {
    Form1->ShowTable1->trigger();
    const QRect r = Form14->TreeView1->visualItemRect(Form14->node(index));
    QTest::mouseClick(Form14->TreeView1->viewport(), Qt::LeftButton, {}, r.center());
}

// Every command that changes what a mesh made now would be.
const Step kChanges[] = {
    {"add a bar with the mouse",
     [](MeshState&) {
         Form1->SpeedButton11->click();
         const zor::ScreenPoint p =
             zor::modelToScreen(zor::ui::model(), Form1->outerWidth(), Form1->outerHeight(), 0, 0);
         QTest::mouseClick(Form1->surface(), Qt::LeftButton, Qt::NoModifier,
                           QPoint(static_cast<int>(p.x), static_cast<int>(p.y)));
     }},
    {"delete the selected bars", [](MeshState&) { select({1}); Form1->DeleteSelectedRebar1->trigger(); }},
    {"align along X", [](MeshState&) { select({1, 5, 9}); Form1->SpeedButton12->click(); }},
    {"align along Y", [](MeshState&) { select({1, 5, 9}); Form1->SpeedButton13->click(); }},
    {"align along a direction", [](MeshState&) { select({1, 2, 3}); Form1->SpeedButton14->click(); }},
    {"move", [](MeshState&) { moveBarOne(&TForm7::Edit1, "10", &TForm7::Button1); }},
    {"replicate", [](MeshState&) { moveBarOne(&TForm7::Edit1, "10", &TForm7::Button3); }},
    {"move to X", [](MeshState&) { moveBarOne(&TForm7::Edit3, "5", &TForm7::Button4); }},
    {"move to Y", [](MeshState&) { moveBarOne(&TForm7::Edit4, "5", &TForm7::Button5); }},
    {"assign a diameter",
     [](MeshState&) {
         select({1});
         Form1->SpeedButton9->click();
         Form6->Edit1->setText("32");
         Form6->Button1->click();
     }},
    {"add bars along a line", [](MeshState&) { select({1, 2}); Form1->SpeedButton16->click(); Form11->Button1->click(); }},
    {"build a steel section into it", [](MeshState&) { Form1->SpeedButton4->click(); Form13->Button1->click(); }},
    {"pick another concrete grade", [](MeshState&) { Form1->ComboBox2->setCurrentIndex(3); }, GRADES_CHANGED},
    {"pick another rebar grade", [](MeshState&) { Form1->ComboBox3->setCurrentIndex(1); }, GRADES_CHANGED},
    {"change the meshed concrete grade",
     [](MeshState&) { Form1->ToolButton17->click(); Form4->Edit3->setText("30"); Form4->Button2->click(); },
     GRADES_CHANGED},
    {"change the meshed steel grade",
     [](MeshState&) {
         Form1->ToolButton17->click();
         Form4->ComboBox1->setCurrentIndex(1);
         Form4->Edit3->setText("600");
         Form4->Button2->click();
     },
     GRADES_CHANGED},
    {"delete a bar and pick another concrete grade",
     [](MeshState&) {
         select({1});
         Form1->DeleteSelectedRebar1->trigger();
         Form1->ComboBox2->setCurrentIndex(3);
     },
     BOTH_CHANGED},
    {"import bars from a CAD drawing, keeping the outline", [](MeshState& t) { t.importNothingFromCad(); }},
};

class SectionChanges : public MeshState, public ::testing::WithParamInterface<Step> {};

// The mark shows at once and stays; the first run says it in one box, which names what
// changed, the next ones do not; the runs still use the mesh as it was; meshing again ends it.
TEST_P(SectionChanges, MarkTheMeshOutOfDateUntilItIsMeshedAgain) {
    ASSERT_EQ(meshState(), QString());
    const std::vector<zor::TFIB> fibres(m().FIB.begin(), m().FIB.begin() + m().NFIB + 1);
    GetParam().act(*this);
    EXPECT_EQ(meshState(), QStringLiteral("Mesh out of date"));
    messages.clear();
    Form1->SpeedButton2->click();
    Form3->Button3->click();
    EXPECT_EQ(messages, QStringList{GetParam().told});
    Form3->Button4->click();
    Form1->ToolButton8->click();
    Form9->Button4->click();
    EXPECT_EQ(messages, QStringList{GetParam().told});
    EXPECT_EQ(meshState(), QStringLiteral("Mesh out of date"));
    ASSERT_EQ(static_cast<std::size_t>(m().NFIB) + 1, fibres.size());  // the runs used the mesh as it was
    EXPECT_EQ(m().FIB[1].FC, fibres[1].FC);

    mesh();
    EXPECT_EQ(meshState(), QString());
    messages.clear();
    clickNode(4);  // the fibre table, which a section without bars can show too
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryCommand, SectionChanges, ::testing::ValuesIn(kChanges), 
                         [](const auto& info) { return testName(info.param.name); });

// Commands that leave what a mesh would be as it was.
const Step kNoChanges[] = {
    {"pick another steel grade without a steel section", [](MeshState&) { Form1->ComboBox1->setCurrentIndex(2); }},
    {"move by nothing", [](MeshState&) { moveBarOne(&TForm7::Edit1, "0", &TForm7::Button1); }},
    {"align one bar", [](MeshState&) { select({1}); Form1->SpeedButton12->click(); }},
    {"change a grade not meshed with",
     [](MeshState&) {
         Form1->ToolButton17->click();
         Form4->ComboBox2->setCurrentIndex(3);
         Form4->Edit3->setText("30");
         Form4->Button2->click();
     }},
    {"pick a grade and pick back", [](MeshState&) { Form1->ComboBox2->setCurrentIndex(3); Form1->ComboBox2->setCurrentIndex(0); }},
    {"type another mesh size", [](MeshState&) { Form1->Edit1->setText("50"); }},
    {"fit the view", [](MeshState&) { Form1->ToolButton7->click(); }},
};

class UnchangedSections : public MeshState, public ::testing::WithParamInterface<Step> {};

TEST_P(UnchangedSections, KeepTheMeshUpToDate) {
    GetParam().act(*this);
    EXPECT_EQ(meshState(), QString());
    Form1->SpeedButton2->click();
    Form3->Button3->click();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryCommand, UnchangedSections, ::testing::ValuesIn(kNoChanges), 
                         [](const auto& info) { return testName(info.param.name); });

// Each run, report and table of the fibres' results says it when it is the first since the
// change, and only then.
const Step kRuns[] = {
    {"P-M", [](MeshState&) { Form1->SpeedButton2->click(); Form3->Button3->click(); }},
    {"Myy-Mzz", [](MeshState&) { Form1->SpeedButton2->click(); Form3->Button4->click(); }},
    {"Check Member", [](MeshState&) { Form1->ToolButton8->click(); Form9->Button4->click(); }},
    {"figure report", [](MeshState&) { Form3->Button1->click(); }},
    {"text report", [](MeshState&) { Form3->Button7->click(); }},
    {"section data", [](MeshState&) { Form3->Button5->click(); }},
    {"fibre table", [](MeshState&) { clickNode(4); }},
    {"P-M table", [](MeshState&) { clickNode(10); }},
    {"Myy-Mzz table", [](MeshState&) { clickNode(13); }},
    {"all tables to Excel", [](MeshState&) { Form1->ShowTable1->trigger(); Form14->Button1->click(); }},
};

class ResultRuns : public MeshState, public ::testing::WithParamInterface<Step> {};

TEST_P(ResultRuns, SayOnceThatTheMeshIsOutOfDate) {
    select({1});
    Form1->DeleteSelectedRebar1->trigger();
    messages.clear();
    GetParam().act(*this);
    EXPECT_EQ(messages, QStringList{OUT_OF_DATE});
    GetParam().act(*this);
    EXPECT_EQ(messages, QStringList{OUT_OF_DATE});
}

INSTANTIATE_TEST_SUITE_P(EveryRun, ResultRuns, ::testing::ValuesIn(kRuns), 
                         [](const auto& info) { return testName(info.param.name); });

// What ends the mark besides meshing again: the mesh goes, and with it what it was made of.
TEST_F(MeshState, DeleteAllMeshNewAndOpenEndTheMark) {
    saveModel();
    const Step enders[] = {
        {"Delete All Mesh", [](MeshState&) { Form1->SpeedButton6->click(); }},
        {"New", [](MeshState&) { Form1->ToolButton1->click(); }},
        {"Open", [](MeshState&) { Form1->ToolButton2->click(); }},
    };
    for (const Step& s : enders) {
        Form1->ToolButton2->click();
        mesh();
        Form1->ComboBox2->setCurrentIndex(4);
        ASSERT_EQ(meshState(), QStringLiteral("Mesh out of date")) << s.name;
        s.act(*this);
        EXPECT_EQ(meshState(), QString()) << s.name;
        EXPECT_FALSE(zor::meshOutOfDate(m())) << s.name;
        Form1->ComboBox2->setCurrentIndex(0);
        EXPECT_EQ(meshState(), QString()) << s.name;  // no mesh, nothing out of date
    }
}

// The reports name the grades and the mesh size that the fibres were meshed with, not the
// pickers and the "Mesh Size" field as they stand when printing, nor a grade changed since.
TEST_F(MeshState, ReportsNameTheGradesAndTheSizeOfTheMesh) {
    mesh("50");
    const zor::TMAT c20 = m().CONCMAT[1], steel1 = m().STEELMAT[1];
    Form1->SpeedButton2->click();
    Form3->Button3->click();
    Form1->ComboBox2->setCurrentIndex(8);  // C60
    Form1->ComboBox3->setCurrentIndex(2);
    Form1->ComboBox1->setCurrentIndex(3);
    Form1->Edit1->setText("10");
    Form1->ToolButton17->click();  // C20 made stronger after the mesh
    Form4->Edit3->setText("30");
    Form4->Button2->click();
    ASSERT_EQ(m().CONCMAT[1].FC, 30);

    auto value = [](const char* label, const char* format, double v) {
        return zor::Format("%-20s", {std::string(label)}) + zor::Format(format, {v});
    };
    Form3->Button1->click();
    const std::vector<std::string> materials(Form3->PMM_DATA.begin() + 2, Form3->PMM_DATA.begin() + 15);
    EXPECT_EQ(materials, (std::vector<std::string>{
                             "Concrete            C20", value("Elastic Modulus", "%0.0f", c20.EC),
                             value("Yield Stress fc", "%0.3f", c20.FC), value("Strain eps_0", "%0.5f", c20.EPS_0),
                             value("Strain eps_cu", "%0.5f", c20.EPS_CU), "", "Rebar material      STEEL1",
                             value("Elastic Modulus", "%0.2f", steel1.ES), value("Yield Stress fy", "%0.0f", steel1.FY), "",
                             "Steel material      STEEL1", value("Elastic Modulus", "%0.2f", steel1.ES),
                             value("Yield Stress fy", "%0.0f", steel1.FY)}));
    Form3->Button5->click();
    const std::vector<std::string> summary(Form3->PMM_DATA.begin() + 3, Form3->PMM_DATA.begin() + 7);
    EXPECT_EQ(summary, (std::vector<std::string>{"  Concrete          C20", "  Rebar          STEEL1",
                                                 "  Steel          STEEL1", "  MeshSize           50"}));
}

// Commands that replace or empty the fibre section leave no results of the old fibres on
// the screen: "Section Properties" shows the mesh that exists (nothing without one), and the
// analysis window's memo and chart are emptied.
struct Replacement {
    Step step;
    bool meshStays;
};
std::ostream& operator<<(std::ostream& os, const Replacement& r) { return os << r.step.name; }

class FibreReplacements : public MeshState, public ::testing::WithParamInterface<Replacement> {};

TEST_P(FibreReplacements, EmptyThePanelsOfTheOldFibres) {
    const QStringList meshed = properties();
    ASSERT_EQ(meshed, QStringList({"800000", "5888", "0", "0.74", "0.00"}));
    Form1->SpeedButton2->click();
    Form3->Button3->click();
    ASSERT_FALSE(Form3->Memo1->toPlainText().isEmpty());
    ASSERT_FALSE(chartIsBlank());

    GetParam().step.act(*this);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(properties(), GetParam().meshStays ? meshed : QStringList(5, QString()));
    EXPECT_TRUE(Form3->Memo1->toPlainText().isEmpty());
    EXPECT_TRUE(chartIsBlank());
    EXPECT_GT(m().PM_P.size(), 1u);  // the curve arrays stay
}

INSTANTIATE_TEST_SUITE_P(
    EveryCommand, FibreReplacements,
    ::testing::Values(
        Replacement{{"mesh", [](MeshState& t) { t.mesh("200"); }}, true},
        Replacement{{"DeleteAllMesh", [](MeshState&) { Form1->SpeedButton6->click(); }}, false},
        Replacement{{"New", [](MeshState&) { Form1->ToolButton1->click(); }}, false},
        Replacement{{"Open",
                     [](MeshState& t) {
                         t.saveModel();
                         Form1->ToolButton2->click();
                     }},
                    false},
        Replacement{{"TypicalBuilder", [](MeshState&) { Form1->SpeedButton1->click(); Form2->Button1->click(); }}, false},
        Replacement{{"SteelBuilder", [](MeshState&) { Form1->SpeedButton4->click(); Form13->Button1->click(); }}, true},
        Replacement{{"DxfImport",
                     [](MeshState& t) {
                         t.writeDrawing();
                         Form1->SpeedButton18->click();
                     }},
                    false},
        Replacement{{"CadImport", [](MeshState& t) { t.importNothingFromCad(); }}, true},
        Replacement{{"DeleteAllSection",
                     [](MeshState& t) {
                         t.answers.push_back(true);
                         Form1->SpeedButton5->click();
                     }},
                    false},
        Replacement{{"DeleteSteelSection",
                     [](MeshState& t) {
                         t.answers.push_back(true);
                         Form1->SpeedButton7->click();
                     }},
                    false}),
    [](const auto& info) { return std::string(info.param.step.name); });

}  // namespace
