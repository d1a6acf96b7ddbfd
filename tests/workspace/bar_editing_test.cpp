#include <gtest/gtest.h>

#include <sys/resource.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <new>
#include <random>
#include <vector>

#include "model/model.h"
#include "workspace/bar_editing.h"
#include "workspace/selected_bars.h"

using namespace zor;

namespace {

Model withBars(std::initializer_list<TBAR> bars) {
    Model m;
    FormCreateDefaults(m);
    m.BAR.assign(1, TBAR{});
    for (const TBAR& b : bars) m.BAR.push_back(b);
    m.NBAR = static_cast<int>(bars.size());
    return m;
}

void select(Model& m, std::initializer_list<int> bars) {
    m.NSEL = 0;
    for (int i : bars) m.SEL[static_cast<std::size_t>(++m.NSEL)] = i;
}

// The bars 1 .. NBAR as (X, Y, DB).
std::vector<std::array<double, 3>> bars(const Model& m) {
    std::vector<std::array<double, 3>> out;
    for (int i = 1; i <= m.NBAR; ++i) {
        const TBAR& b = m.BAR[static_cast<std::size_t>(i)];
        out.push_back({b.X, b.Y, b.DB});
    }
    return out;
}

using Bars = std::vector<std::array<double, 3>>;

// The rule as stated: a bar stays when no bar kept before it has exactly its X and Y.
Bars removeRepeatsLiterally(const Model& m) {
    Bars kept;
    for (int i = 1; i <= m.NBAR; ++i) {
        const TBAR& b = m.BAR[static_cast<std::size_t>(i)];
        bool repeat = false;
        for (const auto& k : kept) repeat = repeat || (k[0] == b.X && k[1] == b.Y);
        if (!repeat) kept.push_back({b.X, b.Y, b.DB});
    }
    return kept;
}

}  // namespace

TEST(BarList, AddAppendsAFreshLastBarAndLeavesTheSelection) {
    Model m = withBars({{1, 2, 16, 7, 8}});
    select(m, {1});
    ADD_SINGLE_REBAR(m, -3.5, 4.25, 20);
    ASSERT_EQ(m.NBAR, 2);
    EXPECT_EQ(m.BAR.size(), 3u);
    const TBAR& b = m.BAR[2];
    EXPECT_EQ(b.X, -3.5);
    EXPECT_EQ(b.Y, 4.25);
    EXPECT_EQ(b.DB, 20);
    EXPECT_EQ(b.RS, 0);
    EXPECT_EQ(b.RE, 0);
    EXPECT_EQ(m.NSEL, 1);
}

#if defined(__SANITIZE_ADDRESS__)
#define ZOR_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZOR_ADDRESS_SANITIZER 1
#endif
#endif

namespace {

// Lets the process map at most `margin` bytes more than it has mapped now.
void limitAddressSpace(long margin) {
    long pages = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld", &pages) != 1) pages = 0;
        std::fclose(f);
    }
    const rlim_t limit = static_cast<rlim_t>(pages) * 4096 + static_cast<rlim_t>(margin);
    const rlimit r{limit, limit};
    if (pages == 0 || setrlimit(RLIMIT_AS, &r) != 0) std::_Exit(3);
}

// Runs `command` on close to the most bars a model holds (1 and 2 selected) whose list has
// `spare` free slots, in a process that cannot map another 16 MB: exits 0 when the command
// ran out of memory and left count and list as they were, 1 when it left them otherwise,
// 2 when it did not run out of memory.
[[noreturn]] void runOutOfMemory(int spare, const std::function<void(Model&)>& command) {
    constexpr int bars = MODEL_LIST_LIMIT - 8;
    Model m;
    m.BAR.reserve(static_cast<std::size_t>(bars) + 1 + static_cast<std::size_t>(spare));
    m.BAR.resize(static_cast<std::size_t>(bars) + 1, TBAR{1, 2, 16, 0, 0});
    m.NBAR = bars;
    select(m, {1, 2});
    m.BAR[2].X = 400;
    limitAddressSpace(16L << 20);
    try {
        command(m);
    } catch (const std::bad_alloc&) {
        std::_Exit(m.NBAR == bars && m.BAR.size() == static_cast<std::size_t>(bars) + 1 ? 0 : 1);
    }
    std::_Exit(2);
}

}  // namespace

// A command that runs out of memory while the bar list grows leaves the bars as they were:
// the count never runs ahead of its list, and bars added in one command are made room
// for before the first of them is added.
TEST(BarListDeathTest, RunningOutOfMemoryLeavesCountAndListAsTheyWere) {
#ifdef ZOR_ADDRESS_SANITIZER
    GTEST_SKIP() << "the address sanitizer's allocator ends the process instead of throwing";
#endif
    const struct {
        const char* what;
        int spare;
        std::function<void(Model&)> command;
    } cases[] = {
        {"one bar, no room", 0, [](Model& m) { ADD_SINGLE_REBAR(m, 5, 5, 20); }},
        {"three between two, room for one", 1, [](Model& m) { addBarsBetweenSelected(m, 3, 20); }},
        {"two copies, room for one", 1, [](Model& m) { replicateSelectedBars(m, 0, 100); }},
    };
    for (const auto& c : cases) {
        EXPECT_EXIT(runOutOfMemory(c.spare, c.command), ::testing::ExitedWithCode(0), "") << c.what;
    }
}

TEST(BarList, DeleteSingleMovesTheLastBarIntoThePlace) {
    Model m = withBars({{0, 0, 16}, {5, 5, 20}, {0, 0, 25}, {9, 9, 32, 4, 6}});
    DELETE_SINGLE_BAR(m, 0, 0);  // the first of the two bars on (0, 0) goes
    EXPECT_EQ(bars(m), (Bars{{9, 9, 32}, {5, 5, 20}, {0, 0, 25}}));
    EXPECT_EQ(m.BAR[1].RS, 4);  // every field moves with the bar
    EXPECT_EQ(m.BAR.size(), 4u);
    DELETE_SINGLE_BAR(m, 5, 5.000001);  // no bar there
    EXPECT_EQ(m.NBAR, 3);
    DELETE_SINGLE_BAR(m, 0, 0);  // the last bar simply disappears
    EXPECT_EQ(bars(m), (Bars{{9, 9, 32}, {5, 5, 20}}));
}

TEST(BarList, DeleteSelectedLeavesExactlyTheUnselectedBars) {
    const struct {
        std::initializer_list<int> selected;
        Bars left;
    } cases[] = {
        {{4, 1}, {{3, 0, 20}, {2, 0, 20}}},  // with the last bar: bar 4 moves into place 1 first
        {{2, 4, 3, 1}, {}},
        {{1}, {{4, 0, 20}, {2, 0, 20}, {3, 0, 20}}},
    };
    for (const auto& c : cases) {
        Model m = withBars({{1, 0, 20}, {2, 0, 20}, {3, 0, 20}, {4, 0, 20}});
        select(m, c.selected);
        DELETE_REBARS(m);
        EXPECT_EQ(m.NSEL, 0);
        EXPECT_EQ(m.NBAR, 4 - static_cast<int>(c.selected.size()));
        EXPECT_EQ(bars(m), c.left);
    }
}

TEST(BarList, RemoveRepeatsKeepsTheFirstOfEachPointWithItsDiameter) {
    Model m = withBars({{0, 0, 16, 1, 1}, {1e-12, 0, 20, 2, 2}, {0, 0, 25, 3, 3}, {7, 7, 32, 4, 4},
                        {-0.0, 0, 40, 5, 5}, {0, 1e-300, 12, 6, 6}});
    REMOVE_REP_REBAR(m);
    EXPECT_EQ(bars(m), (Bars{{0, 0, 16}, {1e-12, 0, 20}, {7, 7, 32}, {0, 1e-300, 12}}));
    EXPECT_EQ(m.BAR.size(), 5u);
    // RS and RE stay with the place, not with the bar.
    EXPECT_EQ(m.BAR[3].RS, 3);
    EXPECT_EQ(m.BAR[4].RE, 4);
}

TEST(BarList, RemoveRepeatsMatchesThePairwiseRule) {
    std::mt19937 random(17);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (int round = 0; round < 50; ++round) {
        Model m = withBars({});
        const int n = static_cast<int>(random() % 60);
        for (int i = 0; i < n; ++i) {
            // Few distinct coordinates, so that many bars repeat; now and then a NaN,
            // which equals nothing, or a negative zero, which equals zero.
            double x = static_cast<double>(random() % 4) * 0.5, y = static_cast<double>(random() % 3);
            if (random() % 15 == 0) x = nan;
            if (random() % 15 == 0) y = -0.0;
            ADD_SINGLE_REBAR(m, x, y, static_cast<double>(i + 1));  // the diameter numbers the bar
        }
        const Bars expected = removeRepeatsLiterally(m);
        REMOVE_REP_REBAR(m);
        const Bars got = bars(m);
        ASSERT_EQ(got.size(), expected.size()) << round;
        for (std::size_t k = 0; k < got.size(); ++k) EXPECT_EQ(got[k][2], expected[k][2]) << round << " " << k;
    }
}

TEST(BarList, AlignGivesTheSelectedBarsTheFirstSelectedBarsCoordinate) {
    Model m = withBars({{0, 0, 16}, {10, 5, 20}, {20, -5, 25}, {30, 8, 32}});
    select(m, {3, 2});
    EXPECT_TRUE(alignSelectionAlongX(m));
    EXPECT_EQ(bars(m), (Bars{{0, 0, 16}, {10, -5, 20}, {20, -5, 25}, {30, 8, 32}}));
    EXPECT_EQ(m.NSEL, 0);
    select(m, {4, 1});
    EXPECT_TRUE(alignSelectionAlongY(m));
    EXPECT_EQ(bars(m), (Bars{{30, 0, 16}, {10, -5, 20}, {20, -5, 25}, {30, 8, 32}}));
    // One selected bar: nothing moves, the selection still empties.
    select(m, {2});
    EXPECT_TRUE(alignSelectionAlongX(m));
    EXPECT_EQ(m.NSEL, 0);
    EXPECT_EQ(m.BAR[2].Y, -5);
    // None selected: nothing at all.
    EXPECT_FALSE(alignSelectionAlongX(m));
    EXPECT_FALSE(alignSelectionAlongY(m));
}

TEST(BarList, RedistributeSpacesTheInnerBarsEvenlyWith25mmBars) {
    Model m = withBars({{0, 0, 16}, {100, 0, 20}, {13, 40, 32}, {77, -3, 12}, {300, 30, 16}});
    select(m, {1, 3, 4, 5});  // from (0, 0) to (300, 30): inner bars 3 and 4
    EXPECT_TRUE(redistributeSelectionAlongLine(m));
    EXPECT_EQ(m.NSEL, 0);
    // The end bars keep their data; the new bars come after all others.
    EXPECT_EQ(bars(m), (Bars{{0, 0, 16}, {100, 0, 20}, {300, 30, 16}, {100, 10, 25}, {200, 20, 25}}));

    Model three = withBars({{0, 0, 16}, {5, 5, 20}, {10, 20, 16}});
    select(three, {1, 2, 3});
    EXPECT_TRUE(redistributeSelectionAlongLine(three));
    EXPECT_EQ(bars(three), (Bars{{0, 0, 16}, {10, 20, 16}, {5, 10, 25}}));

    // Both ends on one point: every new bar lies there.
    Model same = withBars({{4, 4, 16}, {0, 0, 20}, {1, 1, 20}, {4, 4, 16}});
    select(same, {1, 2, 3, 4});
    EXPECT_TRUE(redistributeSelectionAlongLine(same));
    EXPECT_EQ(bars(same), (Bars{{4, 4, 16}, {4, 4, 16}, {4, 4, 25}, {4, 4, 25}}));
}

TEST(BarList, RedistributeNeedsThreeSelectedBars) {
    for (std::initializer_list<int> selected : {std::initializer_list<int>{}, {1}, {1, 2}}) {
        Model m = withBars({{0, 0, 16}, {5, 5, 20}, {10, 20, 16}});
        select(m, selected);
        EXPECT_FALSE(redistributeSelectionAlongLine(m));
        EXPECT_EQ(m.NBAR, 3);
        EXPECT_EQ(m.NSEL, static_cast<int>(selected.size()));
    }
}

TEST(SectionEditing, DeleteSteelSectionTakesTheMeshAndKeepsConcreteAndBars) {
    Model m = withBars({{0, 0, 16}});
    m.POLY.PT = {{0, 0}, {1, 0}, {1, 1}, {}};
    m.POLY.NPOINT = 3;
    m.STEELPOLY.NPOINT = 4;
    m.REBARPOLY.NPOINT = 3;
    m.NFIB = m.NCFIB = m.NGNODE = m.NLNODE = m.NKNODE = m.NSNODE = m.NMNODE = m.NSHELL = 9;
    m.ZOOM = 2;
    select(m, {1});
    deleteSteelSection(m);
    for (int count : {m.NFIB, m.NCFIB, m.NGNODE, m.NLNODE, m.NKNODE, m.NSNODE, m.NMNODE, m.NSHELL,
                      m.STEELPOLY.NPOINT, m.NSEL})
        EXPECT_EQ(count, 0);
    EXPECT_EQ(m.POLY.NPOINT, 3);
    EXPECT_EQ(m.REBARPOLY.NPOINT, 3);
    EXPECT_EQ(m.NBAR, 1);
    EXPECT_EQ(m.ZOOM, 2);
}
