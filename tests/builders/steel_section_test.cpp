// The structural-steel outlines, against vertex lists worked out by hand from the
// window's default dimensions, and what a steel build leaves alone.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "builders/legend_tiles.h"
#include "builders/steel_section.h"
#include "builders/typical_section.h"
#include "model/grades.h"

using namespace zor;

namespace {

// Plain expected vertex; the helpers compare its x and y with the X and Y of each TPOS.
struct P {
    double x, y;
};

// Starts from FormCreateDefaults on a fresh Model so that no case sees what another built; the
// shape passed is the one the input already carries.
Model steel(const SteelSectionInput& in) {
    Model m;
    FormCreateDefaults(m);
    FORM_STEEL_SECTION(m, in.shape, in);
    return m;
}

// The count is asserted first, and PT must hold exactly one slot past NPOINT, so the loop never
// reads beyond PT; each vertex is then checked within 5e-5, enough for hand values rounded to four
// decimals.
void expectVertices(const TPOLYSHAPE& poly, const std::vector<P>& expected) {
    ASSERT_EQ(poly.NPOINT, static_cast<int>(expected.size()));
    ASSERT_EQ(poly.PT.size(), expected.size() + 1);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(poly.PT[i].X, expected[i].x, 5e-5) << "vertex " << i;
        EXPECT_NEAR(poly.PT[i].Y, expected[i].y, 5e-5) << "vertex " << i;
    }
}

// Twice the signed area, by the shoelace formula.
double doubleArea(const TPOLYSHAPE& poly) {
    double a = 0;
    for (int i = 0; i < poly.NPOINT; ++i) {
        const TPOS& p = poly.PT[static_cast<std::size_t>(i)];
        // The modulo closes the polygon from the last vertex back to vertex 0 and never touches
        // the spare slot PT[NPOINT]; the sum comes out positive for a counter-clockwise outline.
        const TPOS& q = poly.PT[static_cast<std::size_t>((i + 1) % poly.NPOINT)];
        a += p.X * q.Y - q.X * p.Y;
    }
    return a;
}

}  // namespace

// Traced for shape 1: the outer box runs x ±250, y ±350 from W 500 and D 700, and the hole ±200 by
// ±300 after 50 comes off each side; vertex 4 repeats as vertex 9 to make the cut into and out of
// the hole. Shape 9 puts its flanges at y ±500 and ±460 and its web faces at x ±20.
TEST(SteelOutlines, StraightShapesVertexByVertex) {
    struct Case {
        int shape;
        std::vector<P> vertices;
    };
    // Defaults: rectangle 1000 x 1000; D 700, W 500, T 50, t 50; general I D 1000,
    // flanges 800 x 40, web 40.
    const Case cases[] = {
        {0, {{-500, -500}, {0, -500}, {500, -500}, {500, 0}, {500, 500}, {0, 500}, {-500, 500}, {-500, 0}}},
        {1,
         {{-250, -350}, {250, -350}, {250, 350}, {-250, 350}, {-250, -300},
          {-200, -300}, {-200, 300}, {200, 300}, {200, -300}, {-250, -300}}},
        {3,
         {{-250, -350}, {250, -350}, {250, -300}, {25, -300}, {25, 300}, {250, 300},
          {250, 350}, {-250, 350}, {-250, 300}, {-25, 300}, {-25, -300}, {-250, -300}}},
        {4, {{-25, -350}, {25, -350}, {25, 300}, {250, 300}, {250, 350}, {-250, 350}, {-250, 300}, {-25, 300}}},
        {5, {{-250, -350}, {250, -350}, {250, -300}, {-200, -300}, {-200, 300}, {250, 300}, {250, 350}, {-250, 350}}},
        {6, {{-250, -350}, {250, -350}, {250, -300}, {-200, -300}, {-200, 350}, {-250, 350}}},
        {7,
         {{-25, -350}, {25, -350}, {25, -25}, {250, -25}, {250, 25}, {25, 25},
          {25, 350}, {-25, 350}, {-25, 25}, {-250, 25}, {-250, -25}, {-25, -25}}},
        {9,
         {{-400, -500}, {400, -500}, {400, -460}, {20, -460}, {20, 460}, {400, 460},
          {400, 500}, {-400, 500}, {-400, 460}, {-20, 460}, {-20, -460}, {-400, -460}}},
    };
    // SCOPED_TRACE tags every failure inside with the shape number, since the helper's own
    // messages give only the vertex index.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        expectVertices(steel(steelSectionDefaults(c.shape)).STEELPOLY, c.vertices);
    }
}

// With B 1000 and H 400 the vertices span x ±200 and y ±500, so in this build H sets the extent in
// x and B the extent in y.
TEST(SteelOutlines, RectangleTakesTheFirstRowAsItsDepth) {
    SteelSectionInput in = steelSectionDefaults(0);
    in.B = 1000;
    in.H = 400;
    const Model m = steel(in);
    expectVertices(m.STEELPOLY, {{-200, -500}, {0, -500}, {200, -500}, {200, 0}, {200, 500}, {0, 500}, {-200, 500}, {-200, 0}});
}

// Only t differs, 10 against the default 50, yet all twelve vertices must match exactly; with T 50
// the web faces sit at ±25 in both builds.
TEST(SteelOutlines, ISectionWebIgnoresTheWebThickness) {
    SteelSectionInput in = steelSectionDefaults(3);
    in.t = 10;
    const Model thin = steel(in);
    const Model normal = steel(steelSectionDefaults(3));
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(thin.STEELPOLY.PT[static_cast<std::size_t>(i)].X, normal.STEELPOLY.PT[static_cast<std::size_t>(i)].X);
        EXPECT_EQ(thin.STEELPOLY.PT[static_cast<std::size_t>(i)].Y, normal.STEELPOLY.PT[static_cast<std::size_t>(i)].Y);
    }
}

TEST(SteelOutlines, HollowRectangleEnclosesTheWallOnly) {
    const Model m = steel(steelSectionDefaults(1));
    // 500 x 700 less the 400 x 600 hole; the cut goes out and back and adds nothing.
    EXPECT_NEAR(std::fabs(doubleArea(m.STEELPOLY)) / 2, 110000.0, 1e-6);
    // The ring is symmetric about both axes, so its centroid lands on the origin to rounding.
    EXPECT_NEAR(m.STEELPOLY.CX, 0.0, 1e-9);
    EXPECT_NEAR(m.STEELPOLY.CY, 0.0, 1e-9);
}

TEST(SteelOutlines, CircleAndTube) {
    const Model c = steel(steelSectionDefaults(2));  // D 800, from 0 degrees every 15
    // Vertex k lies at 15k degrees on radius 400: vertex 6 at 90 degrees gives (0, 400) and vertex
    // 12 at 180 gives (-400, 0).
    ASSERT_EQ(c.STEELPOLY.NPOINT, 24);
    const auto& pc = c.STEELPOLY.PT;
    EXPECT_NEAR(pc[0].X, 400, 1e-9);
    EXPECT_NEAR(pc[6].Y, 400, 1e-9);
    EXPECT_NEAR(pc[12].X, -400, 1e-9);
    EXPECT_NEAR(pc[24].X, 400, 1e-9);  // the loop's 360 degrees lands in the spare slot
    EXPECT_NEAR(pc[24].Y, 0, 1e-9);

    const Model t = steel(steelSectionDefaults(8));  // D 1000, T 50
    // Two rings of 25 points, each ending on its start: vertices 0 to 24 lie on radius 500 at 180
    // + 15k degrees, counter-clockwise, and vertices 25 to 49 on radius 450 at 180 - 15(k - 25)
    // degrees, clockwise, so the shoelace sum takes the hole away.
    ASSERT_EQ(t.STEELPOLY.NPOINT, 50);
    const auto& pt = t.STEELPOLY.PT;
    const std::pair<int, P> some[] = {{0, {-500, 0}},  {6, {0, -500}}, {12, {500, 0}}, {24, {-500, 0}},
                                      {25, {-450, 0}}, {31, {0, 450}}, {37, {450, 0}}, {49, {-450, 0}}};
    for (const auto& [i, p] : some) {
        EXPECT_NEAR(pt[static_cast<std::size_t>(i)].X, p.x, 1e-9) << i;
        EXPECT_NEAR(pt[static_cast<std::size_t>(i)].Y, p.y, 1e-9) << i;
    }
    // Outer ring less inner ring: pi/4 * (1000^2 - 900^2) in 24-gon terms.
    const double ring24 = 0.5 * 24 * std::sin(2 * M_PI / 24);
    EXPECT_NEAR(doubleArea(t.STEELPOLY) / 2, ring24 * (500.0 * 500 - 450.0 * 450), 1e-6);
}

TEST(SteelOutlines, UnsymmetricCentroids) {
    // T: flange 500 x 50 at y = 325, web 50 x 650 at y = -25.
    EXPECT_NEAR(steel(steelSectionDefaults(4)).STEELPOLY.CY, 127.1739, 5e-5);
    // The angle's bottom leg, 500 x 50 centred at (0, -325), and its upright, 50 x 650 centred at
    // (-225, 25), give CX = 32500 * -225 / 57500 and CY = (25000 * -325 + 32500 * 25) / 57500,
    // both -127.1739.
    const Model angle = steel(steelSectionDefaults(6));
    EXPECT_NEAR(angle.STEELPOLY.CX, -127.1739, 5e-5);
    EXPECT_NEAR(angle.STEELPOLY.CY, -127.1739, 5e-5);
}

TEST(SteelOutlines, AloneTheSteelCentroidIsTheSectionCentre) {
    const Model m = steel(steelSectionDefaults(4));
    // Exact equality: with no concrete outline, the section centre must equal the steel centroid
    // to the last bit.
    EXPECT_EQ(m.CENX, m.STEELPOLY.CX);
    EXPECT_EQ(m.CENY, m.STEELPOLY.CY);
}

TEST(SteelOutlines, AddsToAConcreteSectionAndReplacesOnlyTheEarlierSteel) {
    Model m;
    FormCreateDefaults(m);
    buildTypicalSection(m, typicalSectionDefaults(4));  // concrete T, centroid y 177.78
    // Kept before any steel is added, to show below that steel leaves the concrete centroid as the
    // section centre.
    const double cy = m.CENY;
    FORM_STEEL_SECTION(m, 3, steelSectionDefaults(3));
    // A second steel build after the I: the T's 8 vertices and centroid replace the I's 12, while
    // the concrete outline, its 8 bars and its layout polygon stay.
    FORM_STEEL_SECTION(m, 4, steelSectionDefaults(4));
    EXPECT_EQ(m.STEELPOLY.NPOINT, 8);
    EXPECT_NEAR(m.STEELPOLY.CY, 127.1739, 5e-5);
    EXPECT_EQ(m.POLY.NPOINT, 8);
    EXPECT_EQ(m.NBAR, 8);
    EXPECT_EQ(m.REBARPOLY.NPOINT, 8);
    EXPECT_EQ(m.CENX, 0.0);
    EXPECT_EQ(m.CENY, cy);
}

TEST(LegendTiles, RoundedPitch) {
    struct Case {
        int k, left, right;
    };
    // Tile widths differ between entries (223 at k 0, 222 at k 3), so no fixed integer step yields
    // all four pairs of edges.
    const Case cases[] = {{0, -1, 222}, {3, 668, 890}, {9, 2005, 2228}, {14, 3119, 3342}};
    for (const Case& c : cases) {
        EXPECT_EQ(legendTile(c.k).left, c.left) << c.k;
        EXPECT_EQ(legendTile(c.k).right, c.right) << c.k;
    }
    // The last tile of each legend must end inside that legend's width.
    EXPECT_LT(legendTile(TYPICAL_SHAPES - 1).right, TYPICAL_LEGEND_WIDTH);
    EXPECT_LT(legendTile(STEEL_SHAPES - 1).right, STEEL_LEGEND_WIDTH);
}
