/*
 * Tests the commands that act on the selected bars of a three-bar model. They cover adding evenly
 * spaced bars between the first two selected bars, replicating the selected bars by a shift,
 * shifting them, placing them at an X or a Y, and setting their diameter. Each test builds its
 * model with threeBars, runs one command and checks the bars' X, Y and DB. For refused input, each
 * test checks the error text and that NBAR is unchanged, which shows the command raised before
 * adding anything.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "model/platform_error.h"
#include "workspace/bar_editing.h"
#include "workspace/selected_bars.h"

namespace {

// Bars 1 (0,0) d16, 2 (400,0) d20, 3 (100,50) d25; the selection is given per test.
zor::Model threeBars(std::initializer_list<int> selection) {
    zor::Model m;
    zor::ADD_SINGLE_REBAR(m, 0, 0, 16);
    zor::ADD_SINGLE_REBAR(m, 400, 0, 20);
    zor::ADD_SINGLE_REBAR(m, 100, 50, 25);
    // The selection is one-based: NSEL is incremented before it is used, so the first listed bar
    // lands in SEL[1] and NSEL ends equal to the list's length.
    for (int b : selection) m.SEL[static_cast<std::size_t>(++m.NSEL)] = b;
    return m;
}

}  // namespace

TEST(SelectedBars, AddBetweenDividesTheLineIntoEqualParts) {
    zor::Model m = threeBars({1, 2});
    // Three new bars split the 400 mm from (0,0) to (400,0) into 3 + 1 = 4 steps of 100, so bars
    // 4, 5 and 6 lie at X 100, 200 and 300 with diameter 20.
    zor::addBarsBetweenSelected(m, 3, 20);
    ASSERT_EQ(m.NBAR, 6);
    for (int k = 1; k <= 3; ++k) {
        EXPECT_DOUBLE_EQ(m.BAR[3 + k].X, 100.0 * k);
        EXPECT_DOUBLE_EQ(m.BAR[3 + k].Y, 0.0);
        EXPECT_DOUBLE_EQ(m.BAR[3 + k].DB, 20.0);
    }
    EXPECT_DOUBLE_EQ(m.BAR[1].X, 0.0);  // the end bars stay
    EXPECT_DOUBLE_EQ(m.BAR[2].X, 400.0);
    EXPECT_EQ(m.NSEL, 2);               // the caller empties the selection
}

TEST(SelectedBars, AddBetweenRunsFromTheFirstSelectedToTheSecond) {
    zor::Model m = threeBars({3, 1});  // from (100,50) to (0,0): steps of (-50,-25)
    // With one new bar there are two steps of (-50,-25), so bar 4 lands halfway, at (50,25).
    zor::addBarsBetweenSelected(m, 1, 12);
    ASSERT_EQ(m.NBAR, 4);
    EXPECT_DOUBLE_EQ(m.BAR[4].X, 50.0);
    EXPECT_DOUBLE_EQ(m.BAR[4].Y, 25.0);
}

TEST(SelectedBars, AddBetweenWithNoPartsRaisesBeforeAddingAnything) {
    const struct { std::initializer_list<int> sel; const char* error; } cases[] = {
        {{1, 2}, zor::ERR_DIV_ZERO},    // 400 / 0
        {{1, 1}, zor::ERR_INVALID_OP},  // 0 / 0: the same bar twice
    };
    for (const auto& c : cases) {
        zor::Model m = threeBars(c.sel);
        try {
            // A count of -1 asks for -1 + 1 = 0 steps, so the spacing is divided by zero; NBAR is
            // checked after the catch, so the error must come before any bar is added.
            zor::addBarsBetweenSelected(m, -1, 20);
            ADD_FAILURE() << "no error";
        } catch (const zor::PlatformError& e) {
            EXPECT_EQ(e.text(), c.error);
        }
        EXPECT_EQ(m.NBAR, 3);
    }
}

// One command adds at most 10000 bars: more would only be drawn on every repaint and
// meshed into fibres (10 000 000 took 467 MB and made each repaint last a minute).
TEST(SelectedBars, AddBetweenRefusesMoreThanTenThousandNewBarsBeforeAddingAny) {
    zor::Model most = threeBars({1, 2});
    zor::addBarsBetweenSelected(most, 10000, 20);
    EXPECT_EQ(most.NBAR, 10003);
    // The last new bar is bar 10003, which lies 10000 steps of 400/10001 from bar 1.
    EXPECT_DOUBLE_EQ(most.BAR[10003].X, 400.0 * 10000 / 10001);

    for (int n : {10001, 10000000, 2147483647}) {
        zor::Model m = threeBars({1, 2});
        try {
            zor::addBarsBetweenSelected(m, n, 20);
            ADD_FAILURE() << n << " added";
        } catch (const zor::PlatformError& e) {
            EXPECT_EQ(e.text(), "At most 10000 new rebars can be added in one command; " + std::to_string(n) +
                                    " were asked for");
        }
        EXPECT_EQ(m.NBAR, 3) << n;
        // BAR holds an unused slot 0 plus bars 1 to 3, so a size of 4 shows that no slots were
        // reserved for the refused bars either.
        EXPECT_EQ(m.BAR.size(), 4u) << n;
    }
}

TEST(SelectedBars, AddBetweenWithNoBarsToAddAddsNone) {
    // Unlike -1, these counts give no zero divisor: they add nothing and raise no error.
    for (int n : {0, -2, -7}) {
        zor::Model m = threeBars({1, 2});
        zor::addBarsBetweenSelected(m, n, 20);
        EXPECT_EQ(m.NBAR, 3) << n;
    }
}

TEST(SelectedBars, ReplicateAppendsShiftedCopiesInSelectionOrder) {
    zor::Model m = threeBars({3, 1});
    // Copies are appended in selection order. Bar 3 at (100,50) d25 becomes bar 4 at (110,45), and
    // bar 1 at (0,0) d16 becomes bar 5 at (10,-5).
    zor::replicateSelectedBars(m, 10, -5);
    ASSERT_EQ(m.NBAR, 5);
    EXPECT_DOUBLE_EQ(m.BAR[4].X, 110.0);
    EXPECT_DOUBLE_EQ(m.BAR[4].Y, 45.0);
    EXPECT_DOUBLE_EQ(m.BAR[4].DB, 25.0);
    EXPECT_DOUBLE_EQ(m.BAR[5].X, 10.0);
    EXPECT_DOUBLE_EQ(m.BAR[5].Y, -5.0);
    EXPECT_DOUBLE_EQ(m.BAR[5].DB, 16.0);
    EXPECT_DOUBLE_EQ(m.BAR[3].X, 100.0);  // the originals stay
}

// A shift of 0, or one too small to move a copy off a bar at 100 mm, would stack copies
// on their bars: refused before any bar is added.
TEST(SelectedBars, ReplicateThatLeavesACopyOnItsBarIsRefused) {
    // 1e-20 is far below the spacing of doubles near 100, so 100 + 1e-20 is 100 again and that
    // copy would coincide with its bar just as a shift of 0 or -0.0 would.
    for (const auto& [dX, dY] : {std::pair{0.0, 0.0}, std::pair{-0.0, 0.0}, std::pair{1e-20, 0.0}}) {
        zor::Model m = threeBars({1, 2, 3});
        try {
            zor::replicateSelectedBars(m, dX, dY);
            ADD_FAILURE() << dX << " taken";
        } catch (const zor::PlatformError& e) {
            EXPECT_EQ(e.text(), "The copies would lie on the bars they copy: give a Transition that moves them (X-Dir "
                                "or Y-Dir other than 0 mm)");
        }
        EXPECT_EQ(m.NBAR, 3) << dX;
    }
}

// Bar 2 is never selected, so it must keep (400,0) and d20 through every command below.
TEST(SelectedBars, ShiftPlaceAndDiameterTouchOnlySelectedBars) {
    zor::Model m = threeBars({1, 3});
    zor::shiftSelectedBars(m, 5, 7);
    EXPECT_DOUBLE_EQ(m.BAR[1].X, 5.0);
    EXPECT_DOUBLE_EQ(m.BAR[1].Y, 7.0);
    EXPECT_DOUBLE_EQ(m.BAR[3].X, 105.0);
    EXPECT_DOUBLE_EQ(m.BAR[3].Y, 57.0);
    EXPECT_DOUBLE_EQ(m.BAR[2].X, 400.0);

    zor::placeSelectedBarsAtX(m, -30);  // each keeps its Y
    EXPECT_DOUBLE_EQ(m.BAR[1].X, -30.0);
    EXPECT_DOUBLE_EQ(m.BAR[1].Y, 7.0);
    EXPECT_DOUBLE_EQ(m.BAR[3].X, -30.0);
    EXPECT_DOUBLE_EQ(m.BAR[3].Y, 57.0);
    zor::placeSelectedBarsAtY(m, 12);
    EXPECT_DOUBLE_EQ(m.BAR[1].Y, 12.0);
    EXPECT_DOUBLE_EQ(m.BAR[3].Y, 12.0);
    EXPECT_DOUBLE_EQ(m.BAR[3].X, -30.0);
    EXPECT_DOUBLE_EQ(m.BAR[2].Y, 0.0);

    zor::setSelectedDiameter(m, 32);
    EXPECT_DOUBLE_EQ(m.BAR[1].DB, 32.0);
    EXPECT_DOUBLE_EQ(m.BAR[3].DB, 32.0);
    EXPECT_DOUBLE_EQ(m.BAR[2].DB, 20.0);
}
