/*
 * Checks the bar commands reached from the main window's menu items, tool buttons and speed
 * buttons against a four-bar model. Each command is judged by the bar coordinates, the selection
 * count, the repaint counter and the messages it leaves. Confirmation questions are answered from
 * a queued list, so both the refused and the accepted path of the delete-section commands run
 * without a dialog.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QToolButton>
#include <vector>

#include "support/gui_fixture.h"

using zor::test::GuiTest;

class BarCommandsTest : public GuiTest {
protected:
    // Four bars on a slant line, bar i at (10 i, i).
    void SetUp() override {
        GuiTest::SetUp();
        // Every bar has diameter 16, so only X = 10 i and Y = i tell the bars apart, and each case
        // below can read its moves from the coordinates alone.
        for (int i = 1; i <= 4; ++i) Form1->ADD_SINGLE_REBAR(10.0 * i, i, 16);
    }

    // Writes the selection 1-based in the given order, and the order matters: the first selected
    // bar supplies the coordinate for the align commands.
    void select(std::initializer_list<int> bars) {
        m().NSEL = 0;
        for (int i : bars) m().SEL[static_cast<std::size_t>(++m().NSEL)] = i;
    }

    std::vector<double> xs() {
        std::vector<double> out;
        for (int i = 1; i <= m().NBAR; ++i) out.push_back(m().BAR[static_cast<std::size_t>(i)].X);
        return out;
    }
    std::vector<double> ys() {
        std::vector<double> out;
        for (int i = 1; i <= m().NBAR; ++i) out.push_back(m().BAR[static_cast<std::size_t>(i)].Y);
        return out;
    }
};

// SpeedButton14 needs three selected bars, so none, one or two leave everything untouched; the
// other three buttons are tried only with nothing selected.
TEST_F(BarCommandsTest, UnmetConditionsDoNothingAtAll) {
    const struct {
        const char* button;
        std::initializer_list<int> selected;
    } cases[] = {
        {"SpeedButton10", {}}, {"SpeedButton12", {}}, {"SpeedButton13", {}},
        {"SpeedButton14", {}}, {"SpeedButton14", {3}}, {"SpeedButton14", {4, 2}},
    };
    for (const auto& c : cases) {
        select(c.selected);
        const std::vector<double> x = xs(), y = ys();
        const int calls = drawStruCalls;
        find<QToolButton>(Form1, c.button)->click();
        EXPECT_EQ(xs(), x) << c.button;
        EXPECT_EQ(ys(), y) << c.button;
        // The selection is not emptied either, unlike after a command that ran.
        EXPECT_EQ(m().NSEL, static_cast<int>(c.selected.size())) << c.button;
        EXPECT_EQ(drawStruCalls, calls) << c.button;
    }
    EXPECT_TRUE(messages.isEmpty());
}

// With {3, 2} selected, deleting 3 moves bar 4 into place 3, then deleting 2 moves that same bar
// into place 2, leaving (10, 1) and (40, 4). With {1, 2, 3}, bar 2 is dropped, bar 4 fills its
// place, and a new bar is appended halfway between bars 1 and 3, at (20, 2).
TEST_F(BarCommandsTest, EachCommandChangesTheBarsEmptiesTheSelectionAndRepaints) {
    // Each is given the way a user would: a menu item, a tool button, the speed button.
    const struct {
        const char* name;
        std::vector<double> x, y;
    } cases[] = {
        {"DeleteSelectedRebar1", {10, 40}, {1, 4}},                  // bars 3 and 2 deleted
        {"AligningRebarsalongX1", {10, 20, 30, 40}, {1, 3, 3, 4}},   // Y of bar 3
        {"ToolButton30", {10, 30, 30, 40}, {1, 2, 3, 4}},            // X of bar 3
        {"SpeedButton14", {10, 40, 30, 20}, {1, 4, 3, 2}},          // bar 2 replaced at the middle
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case rebuilds the four bars, because the previous case changed them.
        m().NBAR = 0;
        for (int i = 1; i <= 4; ++i) Form1->ADD_SINGLE_REBAR(10.0 * i, i, 16);
        if (std::string(c.name) == "SpeedButton14") select({1, 2, 3});
        else select({3, 2});
        const int calls = drawStruCalls;
        // Menu items are QActions and the buttons are QToolButtons; a name that matches no action
        // is taken as a button.
        if (QAction* item = Form1->findChild<QAction*>(QString::fromLatin1(c.name))) item->trigger();
        else find<QToolButton>(Form1, c.name)->click();
        EXPECT_EQ(xs(), c.x);
        EXPECT_EQ(ys(), c.y);
        EXPECT_EQ(m().NSEL, 0);
        EXPECT_EQ(drawStruCalls, calls + 1);
    }
    // Only the last case's model remains, and its fourth bar is the appended midpoint bar, which
    // takes 25 rather than its neighbours' 16.
    EXPECT_EQ(m().BAR[4].DB, 25);  // the redistributed bar
}

TEST_F(BarCommandsTest, DeleteAllSectionAsksFirst) {
    select({1});
    m().ZOOM = 3;
    const int calls = drawStruCalls;
    // The queued reply refuses the question, so the bars, the selection and the zoom must survive
    // untouched.
    answers = {false};
    Form1->DeleteAllSection1->trigger();
    EXPECT_EQ(questions, QStringList{QStringLiteral("Are You Sure to delete Section??")});
    EXPECT_EQ(m().NBAR, 4);
    EXPECT_EQ(m().NSEL, 1);
    EXPECT_EQ(drawStruCalls, calls);

    answers = {true};
    // The tool button asks the same question, so two are recorded; accepted, it empties bars and
    // selection and resets ZOOM from 3 to 1.
    find<QToolButton>(Form1, "ToolButton18")->click();
    EXPECT_EQ(questions.size(), 2);
    EXPECT_EQ(m().NBAR, 0);
    EXPECT_EQ(m().NSEL, 0);
    EXPECT_EQ(m().ZOOM, 1.0);
    EXPECT_EQ(drawStruCalls, calls + 1);
}

TEST_F(BarCommandsTest, DeleteSteelSectionAsksFirstAndTakesTheMesh) {
    m().STEELPOLY.PT = {{0, 0}, {1, 0}, {1, 1}, {}};
    m().STEELPOLY.NPOINT = 3;
    m().NFIB = 12;
    m().NSHELL = 10;
    select({2});
    const int calls = drawStruCalls;
    answers = {false};
    // Refused: the steel outline, the fibre count and the selection stay.
    find<QToolButton>(Form1, "ToolButton21")->click();
    EXPECT_EQ(questions, QStringList{QStringLiteral("Are You Sure to delete Steel Section??")});
    EXPECT_EQ(m().STEELPOLY.NPOINT, 3);
    EXPECT_EQ(m().NFIB, 12);
    EXPECT_EQ(m().NSEL, 1);
    EXPECT_EQ(drawStruCalls, calls);

    answers = {true};
    // Accepted: the steel outline, fibre and shell counts and the selection drop to zero, while
    // the four bars stay.
    Form1->DeleteSteelSection1->trigger();
    EXPECT_EQ(m().STEELPOLY.NPOINT, 0);
    EXPECT_EQ(m().NFIB, 0);
    EXPECT_EQ(m().NSHELL, 0);
    EXPECT_EQ(m().NSEL, 0);
    EXPECT_EQ(m().NBAR, 4);
    EXPECT_EQ(drawStruCalls, calls + 1);
}
