/*
 * Drives the diameter window (Form6), the move and replicate window (Form7) and the add-along-line
 * window (Form11) on a three-bar model. Windows are opened as the main window opens them (speed
 * buttons, menu actions, Ctrl+B) or by their own Show. Fields are filled with setText and buttons
 * clicked, so each handler reads its text only when its button is pressed. After each action the
 * tests check the bars, the selection, the window's visibility, the repaint counter and the
 * fixture's message list. Fields keep their texts between showings, so cases that type refusable
 * text put convertible values back afterwards.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <functional>

#include "app/section_surface.h"
#include "support/gui_fixture.h"
#include "workspace/bar_editing.h"
#include "workspace/ui/bar_diameter_window.h"
#include "workspace/ui/bars_along_line_window.h"
#include "workspace/ui/move_bars_window.h"

using zor::test::GuiTest;

namespace {

// Upcasts, so that windows of different types can share one braced list or one struct field.
QWidget* w(TForm6* f) { return f; }
QWidget* w(TForm7* f) { return f; }
QWidget* w(TForm11* f) { return f; }

// Only X, Y and DB are compared; RS and RE are left out of every bar check here.
struct BarSnapshot {
    double x, y, db;
    bool operator==(const BarSnapshot&) const = default;
};

// gtest finds this through argument lookup, so a failed comparison prints bars as (x, y, dDB)
// instead of raw bytes.
void PrintTo(const BarSnapshot& b, std::ostream* os) { *os << "(" << b.x << ", " << b.y << ", d" << b.db << ")"; }

}  // namespace

class BarWindows : public GuiTest {
protected:
    // Bars 1 (0,0) d16, 2 (400,0) d20, 3 (100,-50) d25; bars 3 and 1 selected, in that order.
    void SetUp() override {
        GuiTest::SetUp();
        resetBars();
    }

    // Used by SetUp and by cases that need the starting bars back. NBAR = 0 makes ADD_SINGLE_REBAR
    // start again at place 1. The order 3, 1 makes bar 3 the first selected bar, the one the
    // windows read their initial values from.
    void resetBars() {
        m().NBAR = 0;
        Form1->ADD_SINGLE_REBAR(0, 0, 16);
        Form1->ADD_SINGLE_REBAR(400, 0, 20);
        Form1->ADD_SINGLE_REBAR(100, -50, 25);
        select({3, 1});
    }

    void select(std::initializer_list<int> bars) {
        m().NSEL = 0;
        for (int b : bars) m().SEL[static_cast<std::size_t>(++m().NSEL)] = b;
    }

    std::vector<BarSnapshot> bars() {
        std::vector<BarSnapshot> out;
        for (int i = 1; i <= m().NBAR; ++i) out.push_back({m().BAR[i].X, m().BAR[i].Y, m().BAR[i].DB});
        return out;
    }

    // The texts are set directly, without key events, since the handlers read them only when a
    // button is clicked.
    void click(QWidget* window, const char* button) { find<QPushButton>(window, button)->click(); }
    void type(QWidget* window, const char* edit, const char* text) {
        find<QLineEdit>(window, edit)->setText(QString::fromLatin1(text));
    }
};

// Group boxes carry their caption in the title property and other widgets in text, so each
// component is read from whichever it has.
TEST_F(BarWindows, ComponentsAndTheirTexts) {
    const struct { QWidget* window; const char* name; const char* text; } components[] = {
        {w(Form6), "GroupBox1", "Rebar Properties"}, {w(Form6), "Label1", "Rebar Diameter (mm)"},
        {w(Form6), "Button1", "Assign"},             {w(Form6), "Button2", "Close"},
        {w(Form7), "GroupBox3", "Co-ordinate"},      {w(Form7), "GroupBox1", "Transition"},
        {w(Form7), "GroupBox2", "Move to Co-ordinate"}, {w(Form7), "Button4", "Move to X"},
        {w(Form7), "Button5", "Move to Y"},          {w(Form7), "Button1", "Move"},
        {w(Form7), "Button3", "Replicate"},          {w(Form7), "Button2", "Close"},
        {w(Form11), "GroupBox1", "Add New Rebar"},   {w(Form11), "Label1", "Number of New Rebars"},
        {w(Form11), "Label2", "Rebar Diameter(mm)"}, {w(Form11), "Button1", "Add Rebar"},
        {w(Form11), "Button2", "Close"},
    };
    for (const auto& c : components) {
        QObject* o = c.window->findChild<QObject*>(QString::fromLatin1(c.name));
        ASSERT_NE(o, nullptr) << c.name;
        const QString text = o->property("title").isValid() ? o->property("title").toString()
                                                            : o->property("text").toString();
        EXPECT_EQ(text, QString::fromLatin1(c.text)) << c.window->objectName().toStdString() << " " << c.name;
    }
    // All six move fields start at 0. Edit5 and Edit6 show the first selected bar's X and Y, as
    // the next test shows, and are disabled.
    for (const char* edit : {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6"}) {
        EXPECT_EQ(find<QLineEdit>(w(Form7), edit)->text(), QStringLiteral("0")) << edit;
    }
    EXPECT_FALSE(Form7->Edit5->isEnabled());
    EXPECT_FALSE(Form7->Edit6->isEnabled());
    // Three new bars of 20 mm: these defaults give the four-part division checked in
    // AddRebarWithTheDefaults.
    EXPECT_EQ(Form11->Edit1->text(), QStringLiteral("3"));
    EXPECT_EQ(Form11->Edit2->text(), QStringLiteral("20"));
    for (auto [label, edit] : {std::pair{Form7->Label1, Form7->Edit1}, {Form7->Label4, Form7->Edit4},
                               {Form7->Label5, Form7->Edit5}}) {
        EXPECT_EQ(label->buddy(), edit);
    }
    // Label2 reads Y-Dir and Label3 X-Dir; both are checked as they stand.
    EXPECT_EQ(Form7->Label2->text(), QStringLiteral("Y-Dir(mm)"));
    EXPECT_EQ(Form7->Label3->text(), QStringLiteral("X-Dir(mm)"));
}

// Bar 3 is the first selected bar, so the diameter shows 25.00 with two decimals and the
// coordinates 100.000 and -50.000 with three.
TEST_F(BarWindows, ShowingFillsFromTheFirstSelectedBarOnlyWhenItOpens) {
    Form1->SpeedButton9->click();
    Form1->SpeedButton15->click();
    EXPECT_EQ(Form6->Edit1->text(), QStringLiteral("25.00"));
    EXPECT_EQ(Form7->Edit5->text(), QStringLiteral("100.000"));
    EXPECT_EQ(Form7->Edit6->text(), QStringLiteral("-50.000"));

    select({2});  // already open: showing again brings them forward without filling anew
    Form1->SpeedButton9->click();
    Form1->SpeedButton15->click();
    EXPECT_EQ(Form6->Edit1->text(), QStringLiteral("25.00"));
    EXPECT_EQ(Form7->Edit5->text(), QStringLiteral("100.000"));

    // After Close, the next showing fills again, now from bar 2: d20 at (400, 0).
    Form6->Close();
    Form7->Close();
    Form1->SpeedButton9->click();
    Form1->SpeedButton15->click();
    EXPECT_EQ(Form6->Edit1->text(), QStringLiteral("20.00"));
    EXPECT_EQ(Form7->Edit5->text(), QStringLiteral("400.000"));
    EXPECT_EQ(Form7->Edit6->text(), QStringLiteral("0.000"));
}

// With no selected bar there is no coordinate to show, so both fields are left empty and no
// message is raised.
TEST_F(BarWindows, MoveWindowOpensWithoutSelectionWithEmptyCoordinates) {
    m().NSEL = 0;
    Form1->MoveReplicateRebars1->trigger();
    ASSERT_TRUE(w(Form7)->isVisible());
    EXPECT_TRUE(Form7->Edit5->text().isEmpty());
    EXPECT_TRUE(Form7->Edit6->text().isEmpty());
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(BarWindows, CtrlBOpensTheDiameterWindowOnlyWithASelection) {
    // A window shortcut reaches only a shown, active window, so both are set before the key is
    // sent.
    Form1->show();
    QApplication::setActiveWindow(Form1);
    m().NSEL = 0;
    QTest::keyClick(Form1, Qt::Key_B, Qt::ControlModifier);
    EXPECT_FALSE(w(Form6)->isVisible());
    select({2});
    QTest::keyClick(Form1, Qt::Key_B, Qt::ControlModifier);
    EXPECT_TRUE(w(Form6)->isVisible());
    EXPECT_EQ(Form6->Edit1->text(), QStringLiteral("20.00"));
}

// With a comma separator, showing writes bar 3's X as 100,000, and Move parses "2,5" the same way:
// X goes from 100 to 102.5, with Edit2 still 0.
TEST_F(BarWindows, NumbersFollowTheUsersDecimalSeparator) {
    zor::ScopedDecimalSeparator comma(',');
    Form1->SpeedButton15->click();
    EXPECT_EQ(Form7->Edit5->text(), QStringLiteral("100,000"));
    type(w(Form7), "Edit1", "2,5");
    click(w(Form7), "Button1");
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_DOUBLE_EQ(m().BAR[3].X, 102.5);
}

// What each button leaves behind: the selection, the window and the repaint. No event
// is processed meanwhile, so the view's counters show what the repaint saw.
TEST_F(BarWindows, EndingsOfEveryButton) {
    struct Case {
        const char* what;
        QWidget* window;
        std::function<void()> show;
        const char* button;
        int selected;        // NSEL when the button is pressed
        int selectedAfter;
        // open is whether the window is still visible after the click; repaints is how much
        // drawStruCalls grew.
        bool open;
        int repaints;
        const char* selectedWhenRepainted;  // the view's count of selected bars
    };
    auto show6 = [] { Form6->Show(); };
    auto show7 = [] { Form7->Show(); };
    // Replicate refuses copies that would land on their own bars, so a shift is typed first. The
    // 10 then stays in Edit1 for the later Form7 cases.
    auto show7shifted = [this] {
        Form7->Show();
        type(w(Form7), "Edit1", "10");  // copies that move off their bars
    };
    auto show11 = [] { Form11->Show(); };
    // Add Rebar acts only with exactly two selected bars; with one or three it closes the window
    // without a change or a repaint. Move with nothing selected stays open, while Replicate with
    // nothing selected closes and repaints.
    const Case cases[] = {
        {"Assign", w(Form6), show6, "Button1", 2, 0, false, 1, "2"},
        {"Assign, selection emptied meanwhile", w(Form6), show6, "Button1", 0, 0, false, 1, "0"},
        {"Move", w(Form7), show7, "Button1", 2, 0, false, 1, "0"},
        {"Move to X", w(Form7), show7, "Button4", 2, 0, false, 1, "0"},
        {"Move to Y", w(Form7), show7, "Button5", 2, 0, false, 1, "0"},
        {"Move, nothing selected", w(Form7), show7, "Button1", 0, 0, true, 0, "-"},
        {"Move to X, nothing selected", w(Form7), show7, "Button4", 0, 0, true, 0, "-"},
        {"Move to Y, nothing selected", w(Form7), show7, "Button5", 0, 0, true, 0, "-"},
        {"Replicate", w(Form7), show7shifted, "Button3", 2, 0, false, 1, "0"},
        {"Replicate, nothing selected", w(Form7), show7, "Button3", 0, 0, false, 1, "0"},
        {"Add Rebar, two selected", w(Form11), show11, "Button1", 2, 0, false, 1, "0"},
        {"Add Rebar, one selected", w(Form11), show11, "Button1", 1, 1, false, 0, "-"},
        {"Add Rebar, three selected", w(Form11), show11, "Button1", 3, 3, false, 0, "-"},
        {"Close 6", w(Form6), show6, "Button2", 2, 2, false, 0, "-"},
        {"Close 7", w(Form7), show7, "Button2", 2, 2, false, 0, "-"},
        {"Close 11", w(Form11), show11, "Button2", 2, 2, false, 0, "-"},
    };
    for (const Case& c : cases) {
        // Three bars are selected before Show, so the windows fill from bar 3. NSEL is then cut to
        // the case's count, so the click sees the first entries only: {3, 1} for two, {3} for one.
        select({3, 1, 2});
        c.show();
        m().NSEL = c.selected;
        const int before = drawStruCalls;
        // A repaint writes its selected-bar count into panel 9, so a "-" still there afterwards
        // means no repaint happened.
        Form1->StatusBar1->setPanelText(9, QStringLiteral("-"));
        click(c.window, c.button);
        EXPECT_EQ(m().NSEL, c.selectedAfter) << c.what;
        EXPECT_EQ(c.window->isVisible(), c.open) << c.what;
        EXPECT_EQ(drawStruCalls - before, c.repaints) << c.what;
        // "Assign" empties the selection after the repaint, the others before it
        EXPECT_EQ(Form1->StatusBar1->panelText(9), QString::fromLatin1(c.selectedWhenRepainted)) << c.what;
        // Hidden so that every case starts with its window closed.
        c.window->hide();
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

// Selection {3, 1}: bars 1 and 3 take 32 mm, while bar 2, not selected, keeps 20.
TEST_F(BarWindows, AssignGivesEverySelectedBarTheDiameter) {
    Form1->SpeedButton9->click();
    type(w(Form6), "Edit1", "32");
    click(w(Form6), "Button1");
    const std::vector<BarSnapshot> expected = {{0, 0, 32}, {400, 0, 20}, {100, -50, 32}};
    EXPECT_EQ(bars(), expected);
}

// "Assign" paints the view before it empties the selection: the changed bars stay drawn
// as selected until the next repaint.
TEST_F(BarWindows, AssignPaintsTheChangedBarsAsSelected) {
    // Records NSEL at every paint event the surface receives and returns false, so the paint still
    // happens.
    struct SelectionAtPaint : QObject {
        std::vector<int> seen;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) seen.push_back(zor::ui::model().NSEL);
            return false;
        }
    } paints;
    Form1->show();
    // A window that is not exposed receives no paint events, and the filter would then record
    // nothing.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
    Form1->surface()->installEventFilter(&paints);
    Form1->SpeedButton9->click();
    type(w(Form6), "Edit1", "32");
    click(w(Form6), "Button1");
    // Exactly one paint, made while both bars were still selected.
    EXPECT_EQ(paints.seen, std::vector<int>{2});
    EXPECT_EQ(m().NSEL, 0);
    Form1->surface()->removeEventFilter(&paints);
}

TEST_F(BarWindows, AssignWithTheSelectionEmptiedChangesNoBarAndReadsNoText) {
    Form1->SpeedButton9->click();
    const auto before = bars();
    type(w(Form6), "Edit1", "abc");
    // "abc" would raise a conversion message if it were read. None appears, so with NSEL 0 the
    // handler never reads the field.
    m().NSEL = 0;  // a right click in the view meanwhile
    click(w(Form6), "Button1");
    EXPECT_EQ(bars(), before);
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(BarWindows, MoveShiftsAndMoveToPlacesTheSelectedBars) {
    // Both fields of each pair are typed 10 and -5. Move adds them to bars 1 and 3, Move to X sets
    // X from Edit3, and Move to Y sets Y from Edit4; bar 2 is not selected and never changes.
    const struct {
        const char* button;
        const char* edit1;
        const char* edit2;
        std::vector<BarSnapshot> expected;
    } cases[] = {
        {"Button1", "Edit1", "Edit2", {{10, -5, 16}, {400, 0, 20}, {110, -55, 25}}},  // dX 10, dY -5
        {"Button4", "Edit3", "Edit4", {{10, 0, 16}, {400, 0, 20}, {10, -50, 25}}},   // X := 10, Y kept
        {"Button5", "Edit3", "Edit4", {{0, -5, 16}, {400, 0, 20}, {100, -5, 25}}},   // Y := -5, X kept
    };
    for (const auto& c : cases) {
        // Each case starts from the original bars and selection, because the previous case moved
        // the bars and emptied the selection.
        resetBars();
        Form1->SpeedButton15->click();
        type(w(Form7), c.edit1, "10");
        type(w(Form7), c.edit2, "-5");
        click(w(Form7), c.button);
        EXPECT_EQ(bars(), c.expected) << c.button;
        EXPECT_FALSE(w(Form7)->isVisible()) << c.button;
    }
}

// The edits still hold their initial 0, so Move shifts by (0, 0), yet it empties the selection and
// closes the window as usual.
TEST_F(BarWindows, MoveByZeroKeepsTheBarsButStillEnds) {
    Form1->SpeedButton15->click();
    const auto before = bars();
    click(w(Form7), "Button1");
    EXPECT_EQ(bars(), before);
    EXPECT_EQ(m().NSEL, 0);
    EXPECT_FALSE(w(Form7)->isVisible());
}

// Selection {3, 1} with shift (0, 100): bar 3's copy (100, 50, 25) comes first, then bar 1's copy
// (0, 100, 16), both after the existing three bars.
TEST_F(BarWindows, ReplicateAppendsShiftedCopiesInSelectionOrder) {
    Form1->SpeedButton15->click();
    type(w(Form7), "Edit1", "0");
    type(w(Form7), "Edit2", "100");
    click(w(Form7), "Button3");
    const std::vector<BarSnapshot> expected = {{0, 0, 16}, {400, 0, 20}, {100, -50, 25}, {100, 50, 25}, {0, 100, 16}};
    EXPECT_EQ(bars(), expected);
}

// A field that does not convert, a diameter that is no bar's, a replicate that would put
// copies on their bars or too many new bars stops the handler before any bar changes:
// the selection stays, the window stays open and nothing is repainted.
TEST_F(BarWindows, AFieldThatDoesNotConvertOrIsRefusedChangesNothing) {
    const struct {
        QWidget* window;
        const char* button;
        std::vector<std::pair<const char*, const char*>> fields;
        const char* message;
    } cases[] = {
        {w(Form6), "Button1", {{"Edit1", "x"}}, "'x' is not a valid floating point value"},
        {w(Form7), "Button1", {{"Edit1", "1"}, {"Edit2", "y"}}, "'y' is not a valid floating point value"},
        {w(Form7), "Button3", {{"Edit1", "1"}, {"Edit2", "1O"}}, "'1O' is not a valid floating point value"},
        {w(Form7), "Button4", {{"Edit3", ""}}, "'' is not a valid floating point value"},
        {w(Form7), "Button5", {{"Edit4", "5mm"}}, "'5mm' is not a valid floating point value"},
        {w(Form11), "Button1", {{"Edit2", "d20"}}, "'d20' is not a valid floating point value"},
        {w(Form11), "Button1", {{"Edit1", "2.5"}}, "'2.5' is not a valid integer value"},
        // the diameter is read before the number of bars
        {w(Form11), "Button1", {{"Edit1", "n"}, {"Edit2", "d"}}, "'d' is not a valid floating point value"},
        {w(Form6), "Button1", {{"Edit1", "-32"}}, "A bar diameter must be greater than 0 and at most 1000000 mm (-32 mm)"},
        {w(Form6), "Button1", {{"Edit1", "0"}}, "A bar diameter must be greater than 0 and at most 1000000 mm (0 mm)"},
        {w(Form6), "Button1", {{"Edit1", "1e308"}},
         "A bar diameter must be greater than 0 and at most 1000000 mm (1e+308 mm)"},
        {w(Form11), "Button1", {{"Edit2", "-20"}}, "A bar diameter must be greater than 0 and at most 1000000 mm (-20 mm)"},
        {w(Form7), "Button3", {{"Edit1", "0"}, {"Edit2", "-0"}},
         "The copies would lie on the bars they copy: give a Transition that moves them (X-Dir or Y-Dir other than 0 mm)"},
        {w(Form11), "Button1", {{"Edit1", "10001"}},
         "At most 10000 new rebars can be added in one command; 10001 were asked for"},
        {w(Form11), "Button1", {{"Edit1", "2147483647"}},
         "At most 10000 new rebars can be added in one command; 2147483647 were asked for"},
    };
    // "-0" converts to a zero shift, so with Edit1 at 0 the copies would lie on their bars.
    // 2147483647 is the largest int and still converts, so the count limit refuses it, not the
    // conversion. 1e308 converts but passes the diameter limit and is printed as 1e+308.
    for (const auto& c : cases) {
        select({3, 1});
        const auto before = bars();
        const int repaints = drawStruCalls;
        messages.clear();
        // Show comes before the selection changes, so Form6 and Form7 fill from bar 3; Form11 then
        // gets bars 1 and 2, the two bars it needs.
        static_cast<zor::ui::SecondaryWindow*>(c.window)->Show();
        if (c.window == w(Form11)) select({1, 2});
        const int selected = m().NSEL;
        for (const auto& [edit, text] : c.fields) type(c.window, edit, text);
        click(c.window, c.button);
        const std::string what = c.window->objectName().toStdString() + " " + c.button;
        // Exactly one message is expected, and it names the first field that fails in reading
        // order.
        EXPECT_EQ(messages, QStringList{QString::fromLatin1(c.message)}) << what;
        EXPECT_EQ(bars(), before) << what;
        EXPECT_EQ(m().NSEL, selected) << what;
        EXPECT_TRUE(c.window->isVisible()) << what;
        EXPECT_EQ(drawStruCalls, repaints) << what;
        c.window->hide();
        // Every field touched is reset to "3", a value each of these fields accepts, so no refused
        // text carries into the next case.
        for (const auto& [edit, text] : c.fields) type(c.window, edit, "3");
    }
}

// The defaults are 3 bars of 20 mm between (0, 0) and (400, 0). The line is cut into 3 + 1 = 4
// parts of 100, giving bars at X 100, 200 and 300, appended after bar 3.
TEST_F(BarWindows, AddRebarWithTheDefaultsDividesTheLineIntoFourParts) {
    select({1, 2});  // (0,0) and (400,0)
    Form1->AddAlongLineRebar1->trigger();
    ASSERT_TRUE(w(Form11)->isVisible());
    click(w(Form11), "Button1");
    const std::vector<BarSnapshot> expected = {{0, 0, 16}, {400, 0, 20}, {100, -50, 25},
                                               {100, 0, 20}, {200, 0, 20}, {300, 0, 20}};
    EXPECT_EQ(bars(), expected);
    EXPECT_EQ(m().NSEL, 0);
    EXPECT_FALSE(w(Form11)->isVisible());
}

// With -1 bars the part count is -1 + 1 = 0. The division by it is reported, and the command stops
// before any change, keeping the window open.
TEST_F(BarWindows, AddRebarWithMinusOneStopsOnTheDivision) {
    select({1, 2});
    Form1->SpeedButton16->click();
    type(w(Form11), "Edit1", "-1");
    const int repaints = drawStruCalls;
    click(w(Form11), "Button1");
    EXPECT_EQ(messages, QStringList{QStringLiteral("Floating point division by zero")});
    EXPECT_EQ(m().NBAR, 3);
    EXPECT_EQ(m().NSEL, 2);
    EXPECT_TRUE(w(Form11)->isVisible());
    EXPECT_EQ(drawStruCalls, repaints);
}

// With 0 the part count is 1 and with -3 it is -2, so no division by zero occurs and no bar is
// added. The command still ends as usual: selection emptied, window closed, one repaint.
TEST_F(BarWindows, AddRebarWithNoBarsToAddStillEnds) {
    for (const char* n : {"0", "-3"}) {
        select({1, 2});
        Form1->SpeedButton16->click();
        type(w(Form11), "Edit1", n);
        const int repaints = drawStruCalls;
        click(w(Form11), "Button1");
        EXPECT_EQ(m().NBAR, 3) << n;
        EXPECT_EQ(m().NSEL, 0) << n;
        EXPECT_FALSE(w(Form11)->isVisible()) << n;
        EXPECT_EQ(drawStruCalls, repaints + 1) << n;
    }
    EXPECT_TRUE(messages.isEmpty());
}

// Closing keeps the typed texts, so Form11's count and Form7's Edit3 come back as typed when the
// windows are shown again.
TEST_F(BarWindows, TypedTextsStayFromOneShowingToTheNext) {
    select({1, 2});
    Form1->SpeedButton16->click();
    type(w(Form11), "Edit1", "5");
    click(w(Form11), "Button2");
    Form1->SpeedButton15->click();
    type(w(Form7), "Edit3", "77");
    click(w(Form7), "Button2");
    select({1, 2});
    Form1->SpeedButton16->click();
    Form1->SpeedButton15->click();
    EXPECT_EQ(Form11->Edit1->text(), QStringLiteral("5"));
    EXPECT_EQ(Form7->Edit3->text(), QStringLiteral("77"));
}

// The bar commands keep to the number of bars a model holds (what is saved must open
// again): a command that would pass it is refused before it adds a bar, the selection
// stays, the window stays open.
TEST_F(BarWindows, BarCommandsStopAtTheBarsAModelHolds) {
    // The model limit. Each case starts one command short of it, and that command would take the
    // count to L + 1.
    constexpr int L = 1000000;
    // Replicate copies two bars from L - 1, the along-line command adds three to L - 2, and a
    // mouse click adds one to L; each would end at 1000001, the number in the message.
    const struct {
        const char* what;
        int barsBefore;
        std::function<void()> run;
    } cases[] = {
        {"replicate two", L - 1, [this] { Form1->SpeedButton15->click(); type(w(Form7), "Edit2", "100"); click(w(Form7), "Button3"); }},
        {"three along a line", L - 2, [this] {
             select({1, 2});
             Form1->AddAlongLineRebar1->trigger();
             type(w(Form11), "Edit1", "3");
             click(w(Form11), "Button1");
         }},
        {"one with the mouse", L, [this] {
             // Shown, so the surface receives the mouse click.
             Form1->show();
             m().ZOOM = 1;
             Form1->SpeedButton11->click();
             QTest::mouseClick(Form1->surface(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 200));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        resetBars();
        // Places 1 to 3 keep the bars from resetBars; resize only appends filler bars up to place
        // barsBefore.
        m().BAR.resize(static_cast<std::size_t>(c.barsBefore) + 1, zor::TBAR{1e7, 1e7, 16});  // far off the screen
        m().NBAR = c.barsBefore;
        messages.clear();
        c.run();
        // Refused before any bar is added: the count, the list length, bar 3 and the two selected
        // bars are all as they were set up.
        EXPECT_EQ(messages, QStringList{QStringLiteral("A model holds at most 1000000 rebars, not 1000001")});
        EXPECT_EQ(m().NBAR, c.barsBefore);
        EXPECT_EQ(m().BAR.size(), static_cast<std::size_t>(c.barsBefore) + 1);
        EXPECT_EQ(m().BAR[3].X, 100);
        EXPECT_EQ(m().NSEL, 2);
        // Hidden so that the next case opens its window anew.
        for (QWidget* window : {w(Form7), w(Form11)}) window->hide();
    }
}
