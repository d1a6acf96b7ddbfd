// The two section builder windows, driven by object name as a user would.
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <vector>

#include "builders/legend_tiles.h"
#include "builders/ui/legend_pictures.h"
#include "builders/ui/steel_section_window.h"
#include "builders/ui/typical_section_window.h"
#include "support/gui_fixture.h"
#include "support/section_compare.h"

using zor::test::GuiTest;

namespace {

struct RowText {
    const char* label;
    const char* text;
    bool shown;
};

// Fixture helpers that find a window's widgets by object name with the GuiTest find helper, and
// act on them the way a user would.
class BuilderWindowTest : public GuiTest {
protected:
    QLineEdit* edit(QWidget* w, const char* name) { return find<QLineEdit>(w, name); }
    QLabel* label(QWidget* w, const char* name) { return find<QLabel>(w, name); }

    // Sets the index directly rather than opening the list. Qt emits currentIndexChanged only when
    // the index actually changes, so choosing the shape already shown triggers no relabelling.
    void choose(QWidget* w, int item) { find<QComboBox>(w, "ComboBox1")->setCurrentIndex(item); }
    // setText emits textChanged but not textEdited. The Latin-1 conversion means the test strings
    // must stay within Latin-1.
    void type(QWidget* w, const char* name, const char* text) { edit(w, name)->setText(QString::fromLatin1(text)); }
    // A real left click through QTest, so the build runs through the button's clicked signal just
    // as it does for a user.
    void gen(QWidget* w) { QTest::mouseClick(find<QPushButton>(w, "Button1"), Qt::LeftButton); }

    // The seven dimension rows: label text, edit text and whether the edit is shown.
    void expectRows(QWidget* w, const std::vector<RowText>& rows) {
        // Always checks all seven rows, KLabel1 to KLabel7 and KEdit1 to KEdit7. Every row past
        // the end of the list must have an empty label, read "0" and be hidden. For example, the
        // circle case lists two rows, so rows three to seven must each be blank, "0" and hidden.
        for (int i = 0; i < 7; ++i) {
            // Object names are 1-based: when i is 0 they are "KLabel1" and "KEdit1".
            const QByteArray l = "KLabel" + QByteArray::number(i + 1), e = "KEdit" + QByteArray::number(i + 1);
            const RowText want = i < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(i)] : RowText{"", "0", false};
            EXPECT_EQ(label(w, l.constData())->text().toStdString(), want.label) << "row " << i + 1;
            EXPECT_EQ(edit(w, e.constData())->text().toStdString(), want.text) << "row " << i + 1;
            // isHidden reflects only the edit's own hide flag. isVisible would also need every
            // ancestor to be shown, so this check works whether or not the window is on screen.
            EXPECT_EQ(!edit(w, e.constData())->isHidden(), want.shown) << "row " << i + 1;
        }
    }

    // Opens the typical window, picks the shape and builds. Any message fails the test, with every
    // message joined by "; ". In gtest, a fatal assertion in a helper returns only from the
    // helper, not from the calling test.
    void buildConcrete(int shape) {
        Form1->SpeedButton1->click();
        choose(Form2, shape);
        gen(Form2);
        ASSERT_TRUE(messages.isEmpty()) << messages.join(QStringLiteral("; ")).toStdString();
    }
};

}  // namespace

// Each of the six commands must show its builder window. Both windows are hidden before every
// command, so a window left open by an earlier case cannot make a later case pass.
TEST_F(BuilderWindowTest, MenuToolAndSpeedButtonsOpenTheBuilders) {
    struct Case {
        std::function<void()> command;
        QWidget* window;
    };
    // The menu action, the tool button and the speed button are checked for each builder: Form2
    // opens from the typical-section commands, Form13 from the steel ones.
    const Case cases[] = {
        {[] { Form1->BuildTypicalSection1->trigger(); }, Form2},
        {[] { Form1->ToolButton13->click(); }, Form2},
        {[] { Form1->SpeedButton1->click(); }, Form2},
        {[] { Form1->BuildSteelSection1->trigger(); }, Form13},
        {[] { Form1->ToolButton24->click(); }, Form13},
        {[] { Form1->SpeedButton4->click(); }, Form13},
    };
    for (const Case& c : cases) {
        Form2->hide();
        Form13->hide();
        c.command();
        EXPECT_TRUE(c.window->isVisible()) << c.window->windowTitle().toStdString();
    }
}

// ---- typical sections --------------------------------------------------------------------

TEST_F(BuilderWindowTest, TypicalRelabelsAndDefaultsPerShape) {
    // bars says whether GroupBox2, the group holding the bar rows, is shown for the shape. In the
    // table only shapes 0 and 2 show it.
    struct Case {
        int shape;
        std::vector<RowText> rows;
        bool bars;
    };
    // Shape 2 shows that a row can keep its text while hidden: row two still reads "1000" but has
    // no label and its edit is hidden.
    const Case cases[] = {
        {0, {{"Section Dim B", "800", true}, {"Section Dim H", "1000", true}}, true},
        {2, {{"Section Dia D(mm)", "800", true}, {"", "1000", false}}, true},
        {4,
         {{"Overall depth(D)", "1000", true}, {"Flange width(W)", "1000", true},
          {"Flange thickness(T)", "200", true}, {"Web thickness(t)", "200", true}},
         false},
        {7, {{"Depth(D)", "1000", true}, {"Top width(Wt)", "600", true}, {"Bottom thickness(Wb)", "400", true}}, false},
        {9,
         {{"Overall depth(D)", "2000", true}, {"Flange width Top(Wt)", "1200", true},
          {"Flange width Bot(Wb)", "1600", true}, {"Flange thick Top(Tt)", "200", true},
          {"Flange thick Bot(Tb)", "200", true}, {"Web thick(t)", "200", true}},
         false},
        {11,
         {{"Overall depth(D)", "1000", true}, {"Flange width(W)", "1000", true}, {"Flange thick(T)", "200", true},
          {"Web thick Top(tt)", "400", true}, {"Web thick Bot(tb)", "300", true}},
         false},
        {12,
         {{"Overall depth(D)", "1000", true}, {"Flange width Top(Wt)", "1000", true},
          {"Flange width Bot(Wb)", "800", true}, {"Flange thick Top(Tt)", "200", true},
          {"Flange thick Bot(Tb)", "150", true}, {"Web thick Top(tt)", "300", true},
          {"Web thick Bot(tb)", "250", true}},
         false},
        {13, {{"Depth(D)", "1200", true}, {"Width(W)", "600", true}}, false},
        {14,
         {{"Depth(D)", "1600", true}, {"Depth flat(d)", "1400", true}, {"Width(W)", "1000", true},
          {"Width flat(w)", "800", true}},
         false},
    };
    Form1->SpeedButton1->click();
    // The window stays open while the shapes change one after another, so each choice must relabel
    // everything the previous shape set.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        choose(Form2, c.shape);
        expectRows(Form2, c.rows);
        EXPECT_EQ(!find<QGroupBox>(Form2, "GroupBox2")->isHidden(), c.bars);
    }
}

// The bar row labels follow the shape. The circle (shape 2) names only a main row, sets Edit5 to
// "12", hides Edit7 to Edit9 and keeps Edit4 to Edit6 and Edit10 to Edit12 shown.
TEST_F(BuilderWindowTest, TypicalBarRowsPerShape) {
    Form1->SpeedButton1->click();
    choose(Form2, 1);
    EXPECT_EQ(label(Form2, "Label5")->text(), QStringLiteral("Top Rebar"));
    EXPECT_EQ(label(Form2, "Label6")->text(), QStringLiteral("Bot Rebar"));
    EXPECT_EQ(label(Form2, "Label7")->text(), QStringLiteral("Side Rebar"));

    choose(Form2, 2);
    EXPECT_EQ(label(Form2, "Label5")->text(), QStringLiteral("Main Rebar"));
    EXPECT_EQ(label(Form2, "Label6")->text(), QString());
    EXPECT_EQ(label(Form2, "Label7")->text(), QString());
    EXPECT_EQ(edit(Form2, "Edit5")->text(), QStringLiteral("12"));
    for (const char* name : {"Edit7", "Edit8", "Edit9"}) EXPECT_TRUE(edit(Form2, name)->isHidden()) << name;
    for (const char* name : {"Edit4", "Edit5", "Edit6", "Edit10", "Edit11", "Edit12"})
        EXPECT_FALSE(edit(Form2, name)->isHidden()) << name;

    // Back to the column: its labels, its Number defaults, the second row shown again.
    type(Form2, "Edit6", "32");
    // Going back to shape 0 resets the dimension rows and the bar Number edits (Edit5 and Edit8 to
    // "2") and shows Edit8 again. Edit6, which was typed just before, keeps "32".
    choose(Form2, 0);
    EXPECT_EQ(label(Form2, "Label5")->text(), QStringLiteral("X-Dir Rebar"));
    EXPECT_EQ(label(Form2, "Label7")->text(), QStringLiteral("Corner Rebar"));
    EXPECT_EQ(edit(Form2, "KEdit1")->text(), QStringLiteral("800"));
    EXPECT_EQ(edit(Form2, "KEdit2")->text(), QStringLiteral("1000"));
    EXPECT_EQ(edit(Form2, "Edit5")->text(), QStringLiteral("2"));
    EXPECT_EQ(edit(Form2, "Edit8")->text(), QStringLiteral("2"));
    EXPECT_FALSE(edit(Form2, "Edit8")->isHidden());
    EXPECT_EQ(edit(Form2, "Edit6")->text(), QStringLiteral("32")) << "bar edits keep what was typed";
}

// Button2 hides the window. Showing it again puts the defaults back, so the typed 1500 in KEdit1
// is replaced by 800.
TEST_F(BuilderWindowTest, TypicalShowingPutsTheDefaultsBack) {
    Form1->SpeedButton1->click();
    ASSERT_TRUE(Form2->isVisible());
    type(Form2, "KEdit1", "1500");
    QTest::mouseClick(find<QPushButton>(Form2, "Button2"), Qt::LeftButton);
    EXPECT_FALSE(Form2->isVisible());
    Form1->SpeedButton1->click();
    EXPECT_EQ(edit(Form2, "KEdit1")->text(), QStringLiteral("800"));
}

// Builds with whatever shape the window opens on, then checks the model and that the window was
// hidden.
TEST_F(BuilderWindowTest, TypicalGenSectionBuildsFitsRepaintsAndHides) {
    Form1->SpeedButton1->click();
    // The draw count is read before the build, so the increase counts only this build's repaint.
    const int draws = drawStruCalls;
    gen(Form2);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_FALSE(Form2->isVisible());
    EXPECT_EQ(m().POLY.NPOINT, 8);
    EXPECT_EQ(m().REBARPOLY.NPOINT, 8);
    EXPECT_EQ(m().NBAR, 12);
    // 400 is half of the default 800 in KEdit1, and YMIN -500 is minus half of the default 1000 in
    // KEdit2.
    EXPECT_DOUBLE_EQ(m().XMAX, 400.0);  // fitted to the new outline
    EXPECT_DOUBLE_EQ(m().YMIN, -500.0);
    EXPECT_GT(drawStruCalls, draws);

    // A second build replaces everything, the steel outline included.
    m().STEELPOLY.NPOINT = 4;
    // A non-empty steel outline is planted, with PT sized to hold its points, so the next concrete
    // build is seen to reset it to zero points.
    m().STEELPOLY.PT.resize(5);
    // Shape 12 gives a 12-point outline. Its centroid height is checked to within 5e-5.
    buildConcrete(12);
    EXPECT_EQ(m().POLY.NPOINT, 12);
    EXPECT_EQ(m().NBAR, 12);
    EXPECT_EQ(m().STEELPOLY.NPOINT, 0);
    EXPECT_NEAR(m().CENY, 52.7151, 5e-5);
}

// While comma is in scope, the user's decimal separator is ','. So "40,5" in Edit3 reads as 40.5,
// and the first layout point's X is -400 + 40.5 = -359.5, measured in from the left edge of the
// 800-wide default.
TEST_F(BuilderWindowTest, TypicalBuildUsesTheUsersDecimalSeparator) {
    zor::ScopedDecimalSeparator comma(',');
    Form1->SpeedButton1->click();
    type(Form2, "Edit3", "40,5");
    gen(Form2);
    ASSERT_TRUE(messages.isEmpty()) << messages.join(QStringLiteral("; ")).toStdString();
    EXPECT_DOUBLE_EQ(m().REBARPOLY.PT[0].X, -359.5);
}

// A field that does not convert stops the build before anything changes: the section on
// the screen, its mesh, the selection and the view stay as they were.
TEST_F(BuilderWindowTest, TypicalConversionFailuresLeaveTheSectionAsItWas) {
    // Each case gives the shape, the edit to spoil, the text to type and the single message the
    // build must report.
    struct Case {
        int shape;
        const char* editName;
        const char* text;
        const char* message;
    };
    // The messages show which edits convert as integers (Edit13 and Edit10) and which as floating
    // point values (all the others in the table).
    const Case cases[] = {
        {0, "Edit13", "24.5", "'24.5' is not a valid integer value"},
        {2, "Edit9", "abc", "'abc' is not a valid floating point value"},  // hidden for the circle, still read
        {1, "KEdit2", "1e", "'1e' is not a valid floating point value"},
        {0, "Edit10", "1.5", "'1.5' is not a valid integer value"},
        {6, "KEdit3", "", "'' is not a valid floating point value"},
        {10, "Edit3", "3 5", "'3 5' is not a valid floating point value"},
        {3, "Edit14", "x25", "'x25' is not a valid floating point value"},  // read after the outline's rows
    };
    // The baseline is the channel (shape 5), meshed through SpeedButton3, with a one-item
    // selection. sameSection later compares against this.
    buildConcrete(5);
    Form1->SpeedButton3->click();  // mesh the channel
    ASSERT_TRUE(messages.isEmpty()) << messages.join(QStringLiteral("; ")).toStdString();
    m().NSEL = 1;
    m().SEL[1] = 2;
    const zor::Model before = m();
    // A non-zero fibre count proves the mesh exists, so an unchanged model after a refusal means
    // the mesh survived.
    ASSERT_GT(before.NFIB, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.editName);
        Form1->SpeedButton1->click();
        choose(Form2, c.shape);
        // Each case reopens the window, which restores the dimension defaults, so only the one
        // edit typed here differs from the defaults.
        type(Form2, c.editName, c.text);
        gen(Form2);
        ASSERT_EQ(messages.size(), 1);
        EXPECT_EQ(messages[0].toStdString(), c.message);
        EXPECT_TRUE(Form2->isVisible()) << "the window stays open";
        EXPECT_TRUE(zor::test::sameSection(m(), before));
        Form2->Close();
        // Some edits keep typed text across showing the window, as the bar edits do. So the bad
        // text is overwritten with "1" before the next case, and each case fails only on its own
        // edit.
        type(Form2, c.editName, "1");
        messages.clear();
    }
}

// Edit13 is read only by shapes 0 to 2. With 7 in Edit13 the circle outline has 24 points. Shape 4
// builds even with "24.5", which shape 0 refuses as a non-integer.
TEST_F(BuilderWindowTest, CircleMeshNumberIsReadOnlyByShapesZeroToTwo) {
    Form1->SpeedButton1->click();
    choose(Form2, 2);
    type(Form2, "Edit13", "7");
    gen(Form2);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(m().POLY.NPOINT, 24);
    EXPECT_EQ(m().NBAR, 12);

    Form1->SpeedButton1->click();
    choose(Form2, 4);
    type(Form2, "Edit13", "24.5");
    gen(Form2);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(m().POLY.NPOINT, 8);
}

// A negative count in Edit8 is refused with one message. The channel's 8 points and 8 bars stay,
// and the window stays open.
TEST_F(BuilderWindowTest, NegativeBarCountIsRefusedBeforeTheModelIsCleared) {
    buildConcrete(5);
    Form1->SpeedButton1->click();
    choose(Form2, 0);
    type(Form2, "Edit8", "-1");
    gen(Form2);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], QStringLiteral("The rows and numbers of bars must not be negative"));
    EXPECT_EQ(m().POLY.NPOINT, 8) << "the channel is still there";
    EXPECT_EQ(m().NBAR, 8);
    EXPECT_TRUE(Form2->isVisible());
}

// More bars than a model holds (what is saved must open again) are refused before the
// list is made or the model cleared, however many the rows and numbers ask for.
TEST_F(BuilderWindowTest, MoreBarsThanAModelHoldsAreRefusedBeforeTheModelIsCleared) {
    // Each case sets the rows, the bars per row and the count the message must name. With Edit7 at
    // 0, both counts equal 2 × rows × perRow + 4: 2 × 1000 × 500 + 4 = 1000004, and 2 × 50000 ×
    // 50000 + 4 = 5000000004. The second is beyond a 32-bit int, so the count must not wrap before
    // it is compared or shown.
    const struct {
        const char *rows, *perRow, *count;
    } cases[] = {{"1000", "500", "1000004"}, {"50000", "50000", "5000000004"}};
    buildConcrete(5);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        Form1->SpeedButton1->click();
        choose(Form2, 0);
        type(Form2, "Edit4", c.rows);
        type(Form2, "Edit5", c.perRow);
        type(Form2, "Edit7", "0");
        gen(Form2);
        // The whole message list is compared, so this must be the only message.
        EXPECT_EQ(messages, QStringList{QStringLiteral("A model holds at most 1000000 rebars, not %1").arg(QString::fromLatin1(c.count))});
        EXPECT_EQ(m().POLY.NPOINT, 8) << "the channel is still there";
        EXPECT_EQ(m().NBAR, 8);
        EXPECT_TRUE(Form2->isVisible());
        Form2->Close();
        messages.clear();
    }
}

// The diameter edit differs by shape: Edit6 for shapes 0 and 2, Edit11 for shape 1, Edit14 for
// shape 3. The channel is rebuilt for each case. Afterwards "25" is typed back, so the negative
// value does not carry into the next case.
TEST_F(BuilderWindowTest, NegativeBarDiameterIsRefusedBeforeTheModelIsCleared) {
    const struct {
        int shape;
        const char* edit;
    } cases[] = {{0, "Edit6"}, {1, "Edit11"}, {2, "Edit6"}, {3, "Edit14"}};
    for (const auto& c : cases) {
        buildConcrete(5);
        Form1->SpeedButton1->click();
        choose(Form2, c.shape);
        type(Form2, c.edit, "-25");
        gen(Form2);
        ASSERT_EQ(messages.size(), 1) << c.edit;
        // The message names the allowed range, above 0 and up to 1000000 mm, together with the
        // refused value.
        EXPECT_EQ(messages[0], QStringLiteral("A bar diameter must be greater than 0 and at most 1000000 mm (-25 mm)"));
        EXPECT_EQ(m().POLY.NPOINT, 8) << "the channel is still there";
        EXPECT_EQ(m().NBAR, 8);
        EXPECT_TRUE(Form2->isVisible());
        type(Form2, c.edit, "25");
        Form2->Close();
        messages.clear();
    }
}

TEST_F(BuilderWindowTest, LegendTileFollowsTheChosenShape) {
    Form1->SpeedButton1->click();
    // A QRect made from two points includes both corners: x runs from -1 to 221, a width of 223,
    // and the height is 172.
    EXPECT_EQ(Form2->legendSource(), QRect(QPoint(-1, 0), QPoint(221, 171))) << "tile 0: -1 to 222";
    choose(Form2, 14);
    // The tile for shape 14 is 3342 - 3119 = 223 columns wide, the same width as tile 0.
    EXPECT_EQ(Form2->legendSource(), QRect(3119, 0, 3342 - 3119, 172));
    const QPixmap shown = find<QLabel>(Form2, "Image1")->pixmap();
    EXPECT_EQ(shown.size(), QSize(222, 172));
    // The label shows exactly the tile cut for the chosen shape, and it differs from the
    // neighbouring tile.
    EXPECT_EQ(shown.toImage(), zor::ui::cutLegendTile(Form2->legendStrip(), 14).toImage());
    EXPECT_NE(shown.toImage(), zor::ui::cutLegendTile(Form2->legendStrip(), 13).toImage());

    Form1->SpeedButton4->click();
    choose(Form13, 9);
    EXPECT_EQ(Form13->legendSource(), QRect(2005, 0, 2228 - 2005, 172));
    // The steel strip is 2263 wide and the typical strip 3343, both 172 tall.
    EXPECT_EQ(Form13->legendStrip().size(), QSize(2263, 172));
    EXPECT_EQ(Form2->legendStrip().size(), QSize(3343, 172));
}

// Each picture sits inside its own tile: the columns where two tiles meet stay blank.
TEST_F(BuilderWindowTest, LegendPicturesStayInsideTheirTiles) {
    for (const QImage& strip : {Form2->legendStrip(), Form13->legendStrip()}) {
        // The strip is identified by its width: 3343 columns means the typical strip with 15
        // tiles, anything else the steel strip with 10.
        const int tiles = strip.width() == 3343 ? 15 : 10;
        for (int k = 0; k < tiles; ++k) {
            const int edge = zor::legendTile(k).right;
            int inked = 0;
            // Scans four columns around each tile's right edge. Any pixel that is not pure white
            // counts as ink. The upper bound stops the last tile's scan at the strip's last
            // column.
            for (int x = edge - 2; x <= edge + 1 && x < strip.width(); ++x)
                for (int y = 0; y < strip.height(); ++y) inked += strip.pixel(x, y) != qRgb(255, 255, 255);
            EXPECT_EQ(inked, 0) << "tile " << k;
        }
    }
}

// ---- steel sections ----------------------------------------------------------------------

TEST_F(BuilderWindowTest, SteelRelabelsAndDefaultsPerShape) {
    struct Case {
        int shape;
        std::vector<RowText> rows;
    };
    // Shapes 1 and 7 share the same four flanged rows and defaults.
    const std::vector<RowText> flanged = {{"Overall depth(D)", "700", true}, {"Flange width(W)", "500", true},
                                          {"Flange thickness(T)", "50", true}, {"Web thickness(t)", "50", true}};
    const Case cases[] = {
        {0, {{"Section Dim B", "1000", true}, {"Section Dim H", "1000", true}}},
        {1, flanged},
        {2, {{"Section Dia D(mm)", "800", true}}},
        {7, flanged},
        {8, {{"Depth(D)", "1000", true}, {"Thick(T)", "50", true}}},
        {9,
         {{"Overall depth(D)", "1000", true}, {"Flange width Top(Wt)", "800", true},
          {"Flange width Bot(Wb)", "800", true}, {"Flange thick Top(Tt)", "40", true},
          {"Flange thick Bot(Tb)", "40", true}, {"Web thick(t)", "40", true}}},
    };
    Form1->SpeedButton4->click();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        choose(Form13, c.shape);
        expectRows(Form13, c.rows);
    }
    // As with the typical window, Button2 hides the steel window and showing it again restores
    // KEdit1 to 1000.
    type(Form13, "KEdit1", "1234");
    QTest::mouseClick(find<QPushButton>(Form13, "Button2"), Qt::LeftButton);
    EXPECT_FALSE(Form13->isVisible()) << "Close hides the steel window too";
    Form1->SpeedButton4->click();
    EXPECT_EQ(edit(Form13, "KEdit1")->text(), QStringLiteral("1000"));
}

// A steel build adds only the steel outline: the concrete outline, the bars, the centroid and the
// view limits stay. The centroid is compared exactly, so it must be left untouched, not
// recomputed.
TEST_F(BuilderWindowTest, SteelBuildAddsToTheConcreteSection) {
    buildConcrete(0);
    const double cenx = m().CENX, ceny = m().CENY;
    Form1->SpeedButton4->click();
    choose(Form13, 4);
    gen(Form13);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_FALSE(Form13->isVisible());
    EXPECT_EQ(m().STEELPOLY.NPOINT, 8);
    EXPECT_NEAR(m().STEELPOLY.CY, 127.1739, 5e-5);
    EXPECT_EQ(m().POLY.NPOINT, 8);
    EXPECT_EQ(m().NBAR, 12);
    EXPECT_EQ(m().CENX, cenx);
    EXPECT_EQ(m().CENY, ceny);
    EXPECT_DOUBLE_EQ(m().XMAX, 400.0) << "still fitted to the concrete outline";

    // Building again keeps only the second steel outline.
    Form1->SpeedButton4->click();
    // The second steel build replaces the first: 12 points, not 8 + 12.
    choose(Form13, 7);
    gen(Form13);
    EXPECT_EQ(m().STEELPOLY.NPOINT, 12);
    EXPECT_EQ(m().NBAR, 12);
}

TEST_F(BuilderWindowTest, SteelAloneFitsTheViewAndCentresOnTheSteel) {
    Form1->SpeedButton4->click();
    choose(Form13, 6);
    gen(Form13);
    // Both centre coordinates are checked to within 5e-5 of the same value.
    EXPECT_NEAR(m().CENX, -127.1739, 5e-5);
    EXPECT_NEAR(m().CENY, -127.1739, 5e-5);
    EXPECT_DOUBLE_EQ(m().XMAX, 250.0);
    EXPECT_DOUBLE_EQ(m().YMIN, -350.0);
}

TEST_F(BuilderWindowTest, SteelConversionFailureChangesNothing) {
    buildConcrete(1);
    Form1->SpeedButton4->click();
    choose(Form13, 8);
    // "5O" ends in the letter O and must fail to convert. Shape 8 has only two dimension rows, so
    // the hidden KEdit3 is never converted and its text adds no second message.
    type(Form13, "KEdit2", "5O");
    type(Form13, "KEdit3", "not read: hidden");
    gen(Form13);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], QStringLiteral("'5O' is not a valid floating point value"));
    EXPECT_TRUE(Form13->isVisible());
    // The concrete shape 1 built earlier keeps its 8 points and 6 bars, and no steel outline
    // appears.
    EXPECT_EQ(m().STEELPOLY.NPOINT, 0);
    EXPECT_EQ(m().POLY.NPOINT, 8);
    EXPECT_EQ(m().NBAR, 6);
}

// A steel outline that would enclose nothing or cross itself is refused naming the
// dimension, and the section stays as it was (an earlier steel outline included).
TEST_F(BuilderWindowTest, SteelOutlineWithoutAreaOrCrossingItselfIsRefusedAndChangesNothing) {
    buildConcrete(0);
    Form1->SpeedButton4->click();
    choose(Form13, 3);
    gen(Form13);  // the default I section
    ASSERT_TRUE(messages.isEmpty()) << messages.join(QStringLiteral("; ")).toStdString();
    const zor::Model before = m();
    const struct {
        int shape;
        const char* edit;
        const char* text;
        const char* message;
    } cases[] = {
        {0, "KEdit1", "0", "Section Dim B = 0 must be greater than 0"},  // a rectangle without depth
        // Flanges 400 thick in a depth of 700 would overlap, the outline folded over itself.
        {3, "KEdit3", "400", "Flange thickness(T) = 400 must be less than half of Overall depth(D) = 700"},
    };
    for (const auto& c : cases) {
        // Messages are cleared before each case, so each case's list holds only its own refusal.
        messages.clear();
        Form1->SpeedButton4->click();
        choose(Form13, c.shape);
        type(Form13, c.edit, c.text);
        gen(Form13);
        EXPECT_EQ(messages, QStringList{QString::fromLatin1(c.message)});
        EXPECT_TRUE(Form13->isVisible());
        EXPECT_TRUE(zor::test::sameSection(m(), before));
    }
}

// Both windows are always grabbed and each grab must match its window's size. The PNG files are
// written only when ZOR_SCREENSHOT_DIR is set and not empty; qgetenv returns an empty array when
// it is unset.
TEST_F(BuilderWindowTest, BuilderScreenshots) {
    const QByteArray dir = qgetenv("ZOR_SCREENSHOT_DIR");
    Form1->SpeedButton1->click();
    const QPixmap typical = Form2->grab();
    Form1->SpeedButton4->click();
    choose(Form13, 3);
    const QPixmap steel = Form13->grab();
    EXPECT_EQ(typical.size(), Form2->size());
    EXPECT_EQ(steel.size(), Form13->size());
    if (dir.isEmpty()) return;
    const QDir out(QString::fromLocal8Bit(dir));
    typical.save(out.filePath(QStringLiteral("typical_section_window.png")));
    steel.save(out.filePath(QStringLiteral("steel_section_window.png")));
    Form2->legendStrip().save(out.filePath(QStringLiteral("typical_legend_strip.png")));
    Form13->legendStrip().save(out.filePath(QStringLiteral("steel_legend_strip.png")));
}
