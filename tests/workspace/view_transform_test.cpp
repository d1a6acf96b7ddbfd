#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "model/model.h"
#include "model/numbers.h"
#include "model/platform_error.h"
#include "workspace/view_transform.h"
#include "support/default_column.h"
#include "support/model_fixture.h"

using namespace zor;

namespace {

Model started() { return zor::test::startedModel(); }

void setOutline(TPOLYSHAPE& p, std::initializer_list<TPOS> pts) {
    p.PT.assign(pts);
    p.NPOINT = static_cast<int>(p.PT.size());
    p.PT.push_back({9999.0, 9999.0});  // spare slot: not part of the outline
}

// A bar at every given model point, in order.
void addBars(Model& m, std::initializer_list<TPOS> pts) {
    for (const TPOS& p : pts) {
        ++m.NBAR;
        sizeSlots(m.BAR, m.NBAR);
        m.BAR[static_cast<std::size_t>(m.NBAR)] = {p.X, p.Y, 20.0, 0, 0};
    }
}

std::vector<int> selection(const Model& m) { return {m.SEL.begin() + 1, m.SEL.begin() + 1 + m.NSEL}; }

}  // namespace

TEST(ViewFit, RectangleFillsSixtyPercentOfTheTighterSide) {
    Model m = started();
    // 400 wide, 600 high, from (100, 50): min(1271*0.6/400, 800*0.6/600) = min(1.90650, 0.8).
    setOutline(m.POLY, {{100, 50}, {500, 50}, {500, 650}, {100, 650}});
    CALC_POLY_CENTER_POINT(m);
    CALC_POLY_ZONE(m, 1271, 800);
    EXPECT_DOUBLE_EQ(m.ZOOM, 0.8);
    EXPECT_DOUBLE_EQ(m.XMIN, 100);
    EXPECT_DOUBLE_EQ(m.XMAX, 500);
    EXPECT_DOUBLE_EQ(m.YMIN, 50);
    EXPECT_DOUBLE_EQ(m.YMAX, 650);
    // The box middle is the centroid: the offsets are 0 and the outline is centred.
    EXPECT_DOUBLE_EQ(m.OFFX, 0.0);
    EXPECT_DOUBLE_EQ(m.OFFY, 0.0);
    const ScreenPoint centre = modelToScreen(m, 1271, 800, 300, 350);
    EXPECT_EQ(centre.x, 636);  // Round(635.5), half to even
    EXPECT_EQ(centre.y, 400);
    EXPECT_EQ(modelToScreen(m, 1271, 800, 100, 50).y, 400 + 240);
}

TEST(ViewFit, ConcreteOutlineWinsOverALargerSteelOutline) {
    Model m = started();
    setOutline(m.POLY, {{0, 0}, {200, 0}, {200, 100}, {0, 100}});
    setOutline(m.STEELPOLY, {{-1000, -1000}, {3000, -1000}, {3000, 50}, {-1000, 50}});
    CALC_POLY_CENTER_POINT(m);
    CALC_POLY_ZONE(m, 1000, 800);
    EXPECT_DOUBLE_EQ(m.XMAX, 200);
    EXPECT_DOUBLE_EQ(m.YMIN, 0);
    EXPECT_DOUBLE_EQ(m.ZOOM, 3.0);  // min(600/200, 480/100)

    // Steel alone is fitted when there is no concrete outline; the offsets bring its box
    // middle (1000, -475) to the view centre while the centre is the steel centroid.
    m.POLY.NPOINT = 0;
    CALC_POLY_CENTER_POINT(m);
    CALC_POLY_ZONE(m, 1000, 800);
    EXPECT_DOUBLE_EQ(m.XMIN, -1000);
    EXPECT_DOUBLE_EQ(m.OFFX, 1000 - m.STEELPOLY.CX);
    EXPECT_DOUBLE_EQ(m.OFFY, -475 - m.STEELPOLY.CY);
    const ScreenPoint mid = modelToScreen(m, 1000, 800, 1000, -475);
    EXPECT_EQ(mid.x, 500);
    EXPECT_EQ(mid.y, 400);
}

TEST(ViewFit, NoOutlineChangesNothing) {
    Model m = started();
    m.ZOOM = 2.5;
    m.OFFX = 7;
    m.XMAX = 3;
    CALC_POLY_ZONE(m, 1000, 800);
    EXPECT_DOUBLE_EQ(m.ZOOM, 2.5);
    EXPECT_DOUBLE_EQ(m.OFFX, 7);
    EXPECT_DOUBLE_EQ(m.XMAX, 3);
}

TEST(ViewFit, ZeroExtentFailsAfterTheOffsetsAreSet) {
    Model m = started();
    setOutline(m.POLY, {{5, 0}, {5, 10}, {5, 20}});
    m.POLY.CX = 1;
    m.POLY.CY = 2;
    m.ZOOM = 1.5;
    try {
        CALC_POLY_ZONE(m, 1000, 800);
        FAIL() << "no error";
    } catch (const PlatformError& e) {
        EXPECT_EQ(e.text(), ERR_DIV_ZERO);
    }
    EXPECT_DOUBLE_EQ(m.XMIN, 5);
    EXPECT_DOUBLE_EQ(m.YMAX, 20);
    EXPECT_DOUBLE_EQ(m.OFFX, 4);
    EXPECT_DOUBLE_EQ(m.OFFY, 8);
    EXPECT_DOUBLE_EQ(m.ZOOM, 1.5);
}

TEST(ScreenTransform, HalvesRoundToEven) {
    Model m = started();
    m.ZOOM = 1.0;
    // W = 5, H = 7: the centre (2.5, 3.5).
    const struct { double x, y; long long sx, sy; } cases[] = {
        {0, 0, 2, 4},     // 2.5 -> 2, 3.5 -> 4
        {1, 0, 4, 4},     // 3.5 -> 4
        {-1, 1, 2, 2},    // 1.5 -> 2, 2.5 -> 2
        {0.25, -0.5, 3, 4},  // 2.75 -> 3, 4.0
    };
    for (const auto& c : cases) {
        const ScreenPoint p = sectionToScreen(m, 5, 7, c.x, c.y);
        EXPECT_EQ(p.x, c.sx) << c.x;
        EXPECT_EQ(p.y, c.sy) << c.y;
    }
    // The model transform is the same after taking off the section centre.
    m.CENX = 100;
    m.CENY = -50;
    const ScreenPoint p = modelToScreen(m, 5, 7, 101, -50);
    EXPECT_EQ(p.x, 4);
    EXPECT_EQ(p.y, 4);
    EXPECT_EQ(barRadius(m, 1.0), 0);  // 0.5 -> 0
    EXPECT_EQ(barRadius(m, 3.0), 2);  // 1.5 -> 2
    EXPECT_EQ(barRadius(m, 5.0), 2);  // 2.5 -> 2
    m.ZOOM = 1.5;
    EXPECT_EQ(barRadius(m, 20.0), 15);
}

TEST(ScreenTransform, InverseLandsOnTheClickedPixel) {
    Model m = started();
    m.ZOOM = 0.8;
    m.CENX = 300;
    m.CENY = 350;
    m.OFFX = 12.5;
    m.OFFY = -3.25;
    for (int X : {0, 17, 635, 636, 1270}) {
        for (int Y : {0, 399, 400, 799}) {
            const TPOS p = screenToModel(m, 1271, 800, X, Y);
            const ScreenPoint s = modelToScreen(m, 1271, 800, p.X, p.Y);
            EXPECT_EQ(s.x, X);
            EXPECT_EQ(s.y, Y);
        }
    }
}

TEST(ScreenTransform, InverseFailsWhileZoomIsZero) {
    Model m = started();
    try {
        screenToModel(m, 1271, 800, 100, 100);
        FAIL() << "no error";
    } catch (const PlatformError& e) {
        EXPECT_EQ(e.text(), ERR_DIV_ZERO);
    }
}

TEST(CursorReadout, WholeMillimetresFromTheSectionCentre) {
    Model m = started();
    long long mx = 0, my = 0;
    EXPECT_FALSE(cursorPosition(m, 1000, 800, 10, 10, mx, my));  // ZOOM 0: no position
    // The pixel (512, 404) shows the point 12.6 mm right of and 3.4 mm below the centre.
    m.ZOOM = 1.0;
    m.OFFX = 0.6;
    m.OFFY = 0.6;
    m.CENX = 1000;  // the read-out is measured from the centre, not the model origin
    ASSERT_TRUE(cursorPosition(m, 1000, 800, 512, 404, mx, my));
    EXPECT_EQ(mx, 13);
    EXPECT_EQ(my, -3);
}

TEST(Zoom, StepsKeepTheViewCentreAndReturn) {
    Model m = started();
    m.ZOOM = 0.8;
    m.OFFX = 10;
    m.OFFY = -20;
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(zoomIn(m, 1000, 800));
    EXPECT_NEAR(m.ZOOM, 0.8 * 1.331, 1e-12);
    for (int i = 0; i < 3; ++i) zoomOut(m);
    EXPECT_NEAR(m.ZOOM, 0.8, 1e-14);
    EXPECT_EQ(m.OFFX, 10);
    EXPECT_EQ(m.OFFY, -20);
    m.ZOOM = 0;
    zoomIn(m, 1000, 800);
    zoomOut(m);
    EXPECT_EQ(m.ZOOM, 0.0);
}

// The largest screen coordinate of anything the view draws.
long double farthestPixel(const Model& m, int W, int H) {
    long double far = 0;
    auto see = [&](ScreenPoint p) { far = std::max({far, std::fabs(static_cast<long double>(p.x)), std::fabs(static_cast<long double>(p.y))}); };
    for (const TPOLYSHAPE* poly : {&m.POLY, &m.STEELPOLY, &m.REBARPOLY})
        for (int k = 0; k < poly->NPOINT; ++k) see(modelToScreen(m, W, H, poly->PT[static_cast<std::size_t>(k)].X, poly->PT[static_cast<std::size_t>(k)].Y));
    for (int i = 1; i <= m.NBAR; ++i) {
        const TBAR& b = m.BAR[static_cast<std::size_t>(i)];
        const ScreenPoint p = modelToScreen(m, W, H, b.X, b.Y);
        const long long r = barRadius(m, b.DB);
        see({p.x + r, p.y + r});
        see({p.x - r, p.y - r});
    }
    for (int i = 1; i <= m.NFIB; ++i) {
        const TFIB& f = m.FIB[static_cast<std::size_t>(i)];
        see(sectionToScreen(m, W, H, f.X, f.Y));
        for (int k = 1; k <= 4; ++k) see(sectionToScreen(m, W, H, f.POS[static_cast<std::size_t>(k)].X, f.POS[static_cast<std::size_t>(k)].Y));
    }
    see(sectionToScreen(m, W, H, 0, 0));
    return far;
}

// Zooming in stops while every screen coordinate can still be rounded and drawn: far
// beyond any use, yet before the repaint would fail.
TEST(Zoom, StopsBeforeScreenCoordinatesLeaveTheDrawableRange) {
    Model m = zor::test::meshedDefaultColumn(100);
    CALC_POLY_ZONE(m, 1000, 800);
    m.OFFX = 123.4;  // off the centre: the far side of the section comes first
    int steps = 0;
    while (zoomIn(m, 1000, 800)) ASSERT_LT(++steps, 1000);
    EXPECT_GT(steps, 100);
    const double stopped = m.ZOOM;
    EXPECT_FALSE(zoomIn(m, 1000, 800));
    EXPECT_EQ(m.ZOOM, stopped);
    EXPECT_LE(farthestPixel(m, 1000, 800), PIXEL_LIMIT);
    EXPECT_GT(farthestPixel(m, 1000, 800) * 1.1L, PIXEL_LIMIT / 2);
    zoomOut(m);
    EXPECT_TRUE(zoomIn(m, 1000, 800));

    // A view panned far from the section stops sooner: its centre cross is drawn too.
    m.OFFX = 1e7;
    EXPECT_FALSE(zoomIn(m, 1000, 800));
    // An empty model stops as well, before ZOOM overflows.
    Model empty = started();
    empty.ZOOM = 1;
    steps = 0;
    while (zoomIn(empty, 1000, 800)) ASSERT_LT(++steps, 1000);
    EXPECT_LE(farthestPixel(empty, 1000, 800), PIXEL_LIMIT);
}

TEST(Pan, SectionFollowsTheCursor) {
    Model m = started();
    panView(m, 30, 40);  // ZOOM 0: nothing
    EXPECT_EQ(m.OFFX, 0.0);
    m.ZOOM = 2.0;
    const ScreenPoint before = modelToScreen(m, 1000, 800, 50, 60);
    panView(m, 30, -40);
    EXPECT_DOUBLE_EQ(m.OFFX, -15);
    EXPECT_DOUBLE_EQ(m.OFFY, -20);
    const ScreenPoint after = modelToScreen(m, 1000, 800, 50, 60);
    EXPECT_EQ(after.x - before.x, 30);
    EXPECT_EQ(after.y - before.y, -40);
}

namespace {

// Bars whose screen points (ZOOM 1, W = H = 200, centre (100, 100)) are at x = 100 + X,
// y = 100 - Y.
Model bandFixture() {
    Model m = started();
    m.ZOOM = 1.0;
    addBars(m, {{-50, 50},    // 1: (50, 50), the band's top-left corner
                {0, 0},       // 2: (100, 100), inside
                {50, 0},      // 3: (150, 100), on the right edge
                {0, -50},     // 4: (100, 150), on the bottom edge
                {49, -49},    // 5: (149, 149), the last pixel inside
                {-51, 0}});   // 6: (49, 100), left of the band
    return m;
}

}  // namespace

TEST(RubberBand, LeftAndTopEdgesBelongToTheBandRightAndBottomDoNot) {
    for (const auto& corners : {std::array<int, 4>{50, 50, 150, 150}, std::array<int, 4>{150, 150, 50, 50},
                                std::array<int, 4>{150, 50, 50, 150}}) {
        Model m = bandFixture();
        selectBarsInBand(m, 200, 200, corners[0], corners[1], corners[2], corners[3]);
        EXPECT_EQ(selection(m), (std::vector<int>{1, 2, 5})) << corners[0] << "," << corners[1];
    }
}

TEST(RubberBand, RepeatedBandsAppendEachBarOnceInOrderOfFirstSelection) {
    Model m = bandFixture();
    selectBarsInBand(m, 200, 200, 160, 160, 90, 90);  // bars 2, 3, 4, 5, by number
    selectBarsInBand(m, 200, 200, 0, 0, 151, 151);    // adds 1 and 6
    selectBarsInBand(m, 200, 200, 0, 0, 200, 200);    // nothing new
    EXPECT_EQ(selection(m), (std::vector<int>{2, 3, 4, 5, 1, 6}));
}

TEST(RubberBand, BandWithoutAreaOrOverNoBarSelectsNothing) {
    Model m = bandFixture();
    m.NSEL = 1;
    m.SEL[1] = 6;
    selectBarsInBand(m, 200, 200, 100, 100, 100, 100);  // a click right on bar 2
    selectBarsInBand(m, 200, 200, 50, 50, 150, 50);     // no height
    selectBarsInBand(m, 200, 200, 160, 0, 200, 40);     // over no bar
    EXPECT_EQ(selection(m), (std::vector<int>{6}));
}

TEST(RubberBand, FullSelectionStopsGrowingAndKeepsWhatItHolds) {
    Model m = started();
    m.ZOOM = 1.0;
    for (int i = 0; i < SEL_CAPACITY + 2; ++i) addBars(m, {{0, 0}});
    for (int k = 1; k < SEL_CAPACITY; ++k) m.SEL[static_cast<std::size_t>(k)] = k + 2;  // bars 3 .. 10001
    m.NSEL = SEL_CAPACITY - 1;
    selectBarsInBand(m, 200, 200, 0, 0, 200, 200);
    ASSERT_EQ(m.NSEL, SEL_CAPACITY);
    EXPECT_EQ(m.SEL[SEL_CAPACITY], 1);  // the first bar not yet selected fills the last place
    EXPECT_EQ(m.SEL[1], 3);
    EXPECT_EQ(m.SEL[SEL_CAPACITY - 1], SEL_CAPACITY + 1);
}
