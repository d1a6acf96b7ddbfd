// The typical concrete sections: outlines, bar layout polygons and bars, checked against
// vertex lists worked out by hand from the window's default dimensions (d1 = 35).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

#include "builders/typical_section.h"
#include "model/grades.h"
#include "model/platform_error.h"

using namespace zor;

namespace {

// Expected point as a plain x, y pair for the brace lists below.
struct P {
    double x, y;
};

// Each build starts from FormCreateDefaults on a fresh Model, so no case inherits the spare slot
// or the bars of another.
Model built(const TypicalSectionInput& in) {
    Model m;
    FormCreateDefaults(m);
    buildTypicalSection(m, in);
    return m;
}

// Shorthand for building the given shape with the window's default dimensions.
Model built(int shape) { return built(typicalSectionDefaults(shape)); }

// Asserts the count and exactly one spare slot past NPOINT before the loop, so the loop stays
// inside PT; vertices compare within 5e-5, which covers hand values rounded to four decimals.
void expectOutline(const TPOLYSHAPE& poly, const std::vector<P>& expected, const char* what) {
    ASSERT_EQ(poly.NPOINT, static_cast<int>(expected.size())) << what;
    ASSERT_EQ(poly.PT.size(), expected.size() + 1) << what << ": one spare slot";
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(poly.PT[i].X, expected[i].x, 5e-5) << what << " vertex " << i;
        EXPECT_NEAR(poly.PT[i].Y, expected[i].y, 5e-5) << what << " vertex " << i;
    }
}

// Checks a single vertex, for shapes with arcs where only a few vertices are worked by hand; the
// caller has already asserted that PT is long enough for i.
void expectVertex(const TPOLYSHAPE& poly, int i, P p, const char* what) {
    EXPECT_NEAR(poly.PT[static_cast<std::size_t>(i)].X, p.x, 5e-5) << what << " vertex " << i;
    EXPECT_NEAR(poly.PT[static_cast<std::size_t>(i)].Y, p.y, 5e-5) << what << " vertex " << i;
}

// BAR is 1-based: slot 0 is unused, so its size is the bar count plus one and expected[i] is
// compared with BAR[i + 1]. A db of 0 or less skips the diameter check, for tests whose bars mix
// diameters. The 5e-4 tolerance suits values written to three decimals, such as 121.667.
void expectBars(const Model& m, const std::vector<P>& expected, double db) {
    ASSERT_EQ(m.NBAR, static_cast<int>(expected.size()));
    ASSERT_EQ(m.BAR.size(), expected.size() + 1);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(m.BAR[i + 1].X, expected[i].x, 5e-4) << "bar " << i + 1;
        EXPECT_NEAR(m.BAR[i + 1].Y, expected[i].y, 5e-4) << "bar " << i + 1;
        if (db > 0) {
            EXPECT_DOUBLE_EQ(m.BAR[i + 1].DB, db) << "bar " << i + 1;
        }
    }
}

// Straight-sided shapes: outline and bar layout polygon, every vertex.
struct StraightCase {
    int shape;
    // Both vertex lists are in drawing order, starting at index 0.
    std::vector<P> outline;
    std::vector<P> rebar;
};

// Built once on the first call and shared by reference. With d1 35 the layout polygon lies 35
// inside each horizontal and upright face, e.g. 400 - 35 = 365 and 500 - 35 = 465 for the
// rectangle.
const std::vector<StraightCase>& straightCases() {
    static const std::vector<StraightCase> cases = {
        // B 800, H 1000: clockwise outline, counter-clockwise layout polygon
        {0,
         {{-400, -500}, {-400, 0}, {-400, 500}, {0, 500}, {400, 500}, {400, 0}, {400, -500}, {0, -500}},
         {{-365, -465}, {0, -465}, {365, -465}, {365, 0}, {365, 465}, {0, 465}, {-365, 465}, {-365, 0}}},
        {1,
         {{-400, -500}, {-400, 0}, {-400, 500}, {0, 500}, {400, 500}, {400, 0}, {400, -500}, {0, -500}},
         {{-365, -465}, {0, -465}, {365, -465}, {365, 0}, {365, 465}, {0, 465}, {-365, 465}, {-365, 0}}},
        // I: D 1000, W 1000, T 200; the web faces at +-T/2
        {3,
         {{-500, -500}, {500, -500}, {500, -300}, {100, -300}, {100, 300}, {500, 300},
          {500, 500}, {-500, 500}, {-500, 300}, {-100, 300}, {-100, -300}, {-500, -300}},
         {{-465, -465}, {465, -465}, {465, -335}, {65, -335}, {65, 335}, {465, 335},
          {465, 465}, {-465, 465}, {-465, 335}, {-65, 335}, {-65, -335}, {-465, -335}}},
        // T: web t = 200
        {4,
         {{-100, -500}, {100, -500}, {100, 300}, {500, 300}, {500, 500}, {-500, 500}, {-500, 300}, {-100, 300}},
         {{-65, -465}, {65, -465}, {65, 335}, {465, 335}, {465, 465}, {-465, 465}, {-465, 335}, {-65, 335}}},
        // channel
        {5,
         {{-500, -500}, {500, -500}, {500, -300}, {-300, -300}, {-300, 300}, {500, 300}, {500, 500}, {-500, 500}},
         {{-465, -465}, {465, -465}, {465, -335}, {-335, -335}, {-335, 335}, {465, 335}, {465, 465}, {-465, 465}}},
        // angle
        {6,
         {{-500, -500}, {500, -500}, {500, -300}, {-300, -300}, {-300, 500}, {-500, 500}},
         {{-465, -465}, {465, -465}, {465, -335}, {-335, -335}, {-335, 465}, {-465, 465}}},
        // taper: D 1000, Wt 600, Wb 400; sloping-side mid-points at +-(600 + 400)/4
        {7,
         {{-200, -500}, {0, -500}, {200, -500}, {250, 0}, {300, 500}, {0, 500}, {-300, 500}, {-250, 0}},
         {{-165, -465}, {0, -465}, {165, -465}, {215, 0}, {265, 465}, {0, 465}, {-265, 465}, {-215, 0}}},
        // general I: D 2000, Wt 1200, Wb 1600, Tt 200, Tb 200, t 200
        {9,
         {{-800, -1000}, {800, -1000}, {800, -800}, {100, -800}, {100, 800}, {600, 800},
          {600, 1000}, {-600, 1000}, {-600, 800}, {-100, 800}, {-100, -800}, {-800, -800}},
         {{-765, -965}, {765, -965}, {765, -835}, {65, -835}, {65, 835}, {565, 835},
          {565, 965}, {-565, 965}, {-565, 835}, {-65, 835}, {-65, -835}, {-765, -835}}},
        // taper T: D 1000, W 1000, T 200, tt 400, tb 300
        {10,
         {{-150, -500}, {150, -500}, {200, 300}, {500, 300}, {500, 500}, {-500, 500}, {-500, 300}, {-200, 300}},
         {{-115, -465}, {115, -465}, {165, 335}, {465, 335}, {465, 465}, {-465, 465}, {-465, 335}, {-165, 335}}},
        // taper angle: the upright leg 300 wide above the bottom leg, 400 at the top
        {11,
         {{-500, -500}, {500, -500}, {500, -300}, {-200, -300}, {-100, 500}, {-500, 500}},
         {{-465, -465}, {465, -465}, {465, -335}, {-235, -335}, {-135, 465}, {-465, 465}}},
        // taper I: D 1000, Wt 1000, Wb 800, Tt 200, Tb 150, tt 300, tb 250
        {12,
         {{-400, -500}, {400, -500}, {400, -350}, {125, -350}, {150, 300}, {500, 300},
          {500, 500}, {-500, 500}, {-500, 300}, {-150, 300}, {-125, -350}, {-400, -350}},
         {{-365, -465}, {365, -465}, {365, -385}, {90, -385}, {115, 335}, {465, 335},
          {465, 465}, {-465, 465}, {-465, 335}, {-115, 335}, {-90, -385}, {-365, -385}}},
    };
    return cases;
}

// Shapes with arcs: vertex count, a few vertices by hand, and what the spare slot holds.
struct ArcCase {
    int shape;
    int outlineCount;
    // Index and point pairs: only these vertices are compared, the rest only through the count.
    std::vector<std::pair<int, P>> outline;
    int rebarCount;
    std::vector<std::pair<int, P>> rebar;
};

// Vertex 0 of the D 800 circle, at 15 degrees on radius 400.
const double c15 = 400 * std::cos(15 * M_PI / 180), s15 = 400 * std::sin(15 * M_PI / 180);

// Traced for shape 14: the first corner arc turns about (-400, -700) with semi-axes (1000 - 800) /
// 2 = 100 and (1600 - 1400) / 2 = 100, so vertex 3, at 225 degrees, is (-400 - 100 cos 45, -700 -
// 100 sin 45) = (-470.7107, -770.7107); the layout arc of radius 65 gives vertex 2 at (-445.9619,
// -745.9619).
const std::vector<ArcCase>& arcCases() {
    static const std::vector<ArcCase> cases = {
        // circle D 800: vertex k at 15(k + 1) degrees; layout ring of radius 365 every 30
        {2, 24, {{0, {c15, s15}}, {5, {0, 400}}, {11, {-400, 0}}, {17, {0, -400}}, {23, {400, 0}}},
         12, {{0, {365, 0}}, {1, {316.0993, 182.5}}, {3, {0, 365}}, {6, {-365, 0}}, {9, {0, -365}}, {12, {365, 0}}}},
        // ellipse D 1000, W 600: vertex k at 15k degrees, the loop's vertex 24 in the spare slot
        {8, 24, {{0, {300, 0}}, {2, {259.8076, 250}}, {6, {0, 500}}, {12, {-300, 0}}, {18, {0, -500}}, {24, {300, 0}}},
         12, {{0, {265, 0}}, {1, {229.4967, 232.5}}, {3, {0, 465}}, {12, {265, 0}}}},
        // recto-circular D 1200, W 600: half circles of radius 300 about y = -300 and 300
        {13, 26, {{0, {-300, -300}}, {6, {0, -600}}, {12, {300, -300}}, {13, {300, 300}}, {19, {0, 600}}, {25, {-300, 300}}},
         14, {{0, {-265, -300}}, {3, {0, -565}}, {6, {265, -300}}, {7, {265, 300}}, {10, {0, 565}}, {13, {-265, 300}}}},
        // recto-circular ellipse D 1600, d 1400, W 1000, w 800: corner semi-axes 100 x 100
        {14, 28,
         {{0, {-500, -700}}, {3, {-470.7107, -770.7107}}, {6, {-400, -800}}, {7, {400, -800}}, {13, {500, -700}},
          {14, {500, 700}}, {20, {400, 800}}, {21, {-400, 800}}, {27, {-500, 700}}},
         20,
         {{0, {-465, -700}}, {2, {-445.9619, -745.9619}}, {4, {-400, -765}}, {5, {400, -765}}, {9, {465, -700}},
          {10, {465, 700}}, {14, {400, 765}}, {15, {-400, 765}}, {19, {-465, 700}}}},
    };
    return cases;
}

}  // namespace

// Both polygons of every straight shape are compared in full, the outline before the layout
// polygon.
TEST(TypicalOutlines, StraightShapesVertexByVertex) {
    for (const StraightCase& c : straightCases()) {
        SCOPED_TRACE(c.shape);
        const Model m = built(c.shape);
        expectOutline(m.POLY, c.outline, "outline");
        expectOutline(m.REBARPOLY, c.rebar, "bar layout polygon");
    }
}

TEST(TypicalOutlines, ShapesWithArcs) {
    for (const ArcCase& c : arcCases()) {
        SCOPED_TRACE(c.shape);
        const Model m = built(c.shape);
        ASSERT_EQ(m.POLY.NPOINT, c.outlineCount);
        // The spare slot must exist for the shapes with arcs too, whether or not the builder
        // writes it.
        ASSERT_EQ(m.POLY.PT.size(), static_cast<std::size_t>(c.outlineCount) + 1);
        for (const auto& [i, p] : c.outline) expectVertex(m.POLY, i, p, "outline");
        ASSERT_EQ(m.REBARPOLY.NPOINT, c.rebarCount);
        ASSERT_EQ(m.REBARPOLY.PT.size(), static_cast<std::size_t>(c.rebarCount) + 1);
        for (const auto& [i, p] : c.rebar) expectVertex(m.REBARPOLY, i, p, "bar layout polygon");
    }
}

TEST(TypicalOutlines, CentroidsAndSectionCentre) {
    struct Case {
        int shape;
        double cx, cy;
    };
    // Unsymmetric shapes worked out by areas: e.g. the T has a 1000 x 200 flange at
    // y = 400 and a 200 x 800 web at y = -100: (200000*400 - 160000*100) / 360000.
    const Case cases[] = {{0, 0, 0},         {1, 0, 0},           {2, 0, 0},
                          {3, 0, 0},         {4, 0, 177.7778},    {5, -92.3077, 0},
                          {6, -177.7778, -177.7778},               {7, 0, 33.3333},
                          {8, 0, 0},         {9, 0, -81.8182},    {10, 0, 119.4444},
                          {11, -188.8889, -97.2222},               {12, 0, 52.7151},
                          {13, 0, 0},        {14, 0, 0}};
    // Shape 9 traced the same way: a 1600 x 200 bottom flange at y = -900, a 1200 x 200 top flange
    // at y = 900 and a 200 x 1600 web at 0 give CY = (240000 * 900 - 320000 * 900) / 880000 =
    // -81.8182.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        const Model m = built(c.shape);
        EXPECT_NEAR(m.POLY.CX, c.cx, 5e-5);
        EXPECT_NEAR(m.POLY.CY, c.cy, 5e-5);
        // With concrete alone, the section centre must equal the outline centroid exactly.
        EXPECT_EQ(m.CENX, m.POLY.CX);
        EXPECT_EQ(m.CENY, m.POLY.CY);
    }
}

TEST(TypicalOutlines, RectangleAfterUnsymmetricShapePutsTheCentreBackAtTheOrigin) {
    Model m;
    FormCreateDefaults(m);
    buildTypicalSection(m, typicalSectionDefaults(6));
    // Precondition: the angle must move the centre off the origin, or the checks below would prove
    // nothing.
    ASSERT_NE(m.CENX, 0.0);
    buildTypicalSection(m, typicalSectionDefaults(0));
    // Exact zeros show that the rectangle writes its centroid and the centre outright, with
    // nothing left over from the angle.
    EXPECT_EQ(m.POLY.CX, 0.0);
    EXPECT_EQ(m.POLY.CY, 0.0);
    EXPECT_EQ(m.CENX, 0.0);
    EXPECT_EQ(m.CENY, 0.0);
}

TEST(TypicalOutlines, SpareSlotKeepsWhatItHeldUnlessTheShapeWritesIt) {
    Model m;
    FormCreateDefaults(m);
    buildTypicalSection(m, typicalSectionDefaults(8));  // writes (300, 0) into slot 24
    buildTypicalSection(m, typicalSectionDefaults(2));  // 24 vertices, the spare not written
    ASSERT_EQ(m.POLY.NPOINT, 24);
    // The circle's own last vertex is (400, 0), so 300 here can only be what the ellipse left.
    EXPECT_NEAR(m.POLY.PT[24].X, 300.0, 1e-9);
    EXPECT_NEAR(m.POLY.PT[24].Y, 0.0, 1e-9);
}

TEST(TypicalOutlines, DegenerateDimensionsGiveCoincidentVertices) {
    TypicalSectionInput r = typicalSectionDefaults(13);
    // D equal to W leaves the straight sides with zero length, so the two half circles meet.
    r.D = r.W = 600;  // no straight sides
    Model m = built(r);
    // Vertex 13 is compared with vertex 12 of the same build, so the check needs no hand-worked
    // arc coordinates.
    expectVertex(m.POLY, 13, {m.POLY.PT[12].X, m.POLY.PT[12].Y}, "vertex 13 on vertex 12");
    expectVertex(m.POLY, 25, {m.POLY.PT[0].X, m.POLY.PT[0].Y}, "vertex 25 on vertex 0");
    // Coincident vertices are kept: the bar count stays at the 14 of the defaults.
    EXPECT_EQ(m.NBAR, 14);

    TypicalSectionInput e = typicalSectionDefaults(14);
    e.w = 0;  // no flat top and bottom
    m = built(e);
    expectVertex(m.POLY, 7, {m.POLY.PT[6].X, m.POLY.PT[6].Y}, "vertex 7 on vertex 6");
    expectVertex(m.POLY, 21, {m.POLY.PT[20].X, m.POLY.PT[20].Y}, "vertex 21 on vertex 20");
}

TEST(TypicalOutlines, ISectionWebFollowsTheFlangeThickness) {
    TypicalSectionInput in = typicalSectionDefaults(3);
    in.t = 50;
    const Model m = built(in);
    // t is 50, yet the web faces stay at ±100, half of the default T 200.
    EXPECT_DOUBLE_EQ(m.POLY.PT[3].X, 100.0);
    EXPECT_DOUBLE_EQ(m.POLY.PT[9].X, -100.0);
}

TEST(TypicalOutlines, OutlineRoutineLeavesUnknownShapesAlone) {
    Model m;
    FormCreateDefaults(m);
    buildTypicalSection(m, typicalSectionDefaults(7));
    // Shape 15 lies beyond 0 to 14; the taper's 8 vertices and centre must survive. CENY 33.3333
    // is the trapezoid's: 1000 (400 + 2 * 600) / (3 * 1000) = 533.33 above the bottom face at
    // -500.
    FORM_FIBER_SECTION(m, 15, typicalSectionDefaults(7));
    EXPECT_EQ(m.POLY.NPOINT, 8);
    EXPECT_NEAR(m.CENY, 33.3333, 5e-5);
}

// ---- bars ----------------------------------------------------------------------------

TEST(TypicalBars, ColumnDefaults) {
    const Model m = built(0);
    // Defaults: two bars a face between corners, at x = -365 + 730 j / 3 (±121.667) and y = -465 +
    // 930 j / 3 (±155); the face bars come first and the four corners last, counter-clockwise from
    // bottom left.
    expectBars(m,
               {{-121.667, 465}, {-121.667, -465}, {121.667, 465}, {121.667, -465}, {-365, 155}, {365, -155},
                {-365, -155}, {365, 155}, {-365, -465}, {365, -465}, {365, 465}, {-365, 465}},
               25.0);
}

TEST(TypicalBars, ColumnRowsStepInwardAndCornersCarryTheAreaOfN3Bars) {
    TypicalSectionInput in = typicalSectionDefaults(0);
    in.R1 = 2;
    in.N1 = 3;  // x = -365 + j * 730 / 4
    in.R2 = 2;
    in.N2 = 1;  // one bar at mid-height of each side, second row 25 further in
    in.N3 = 4;
    in.DB2 = 16;
    const Model m = built(in);
    expectBars(m,
               {{-182.5, 465}, {-182.5, -465}, {0, 465}, {0, -465}, {182.5, 465}, {182.5, -465},
                {-182.5, 440}, {-182.5, -440}, {0, 440}, {0, -440}, {182.5, 440}, {182.5, -440},
                {-365, 0}, {365, 0}, {-340, 0}, {340, 0},
                {-365, -465}, {365, -465}, {365, 465}, {-365, 465}},
               0);
    // Row bars carry DB1 25; bar 13, the first bar on a side, carries DB2 16. The second rows step
    // 25 inward: 465 to 440 and 365 to 340.
    EXPECT_DOUBLE_EQ(m.BAR[1].DB, 25.0);
    EXPECT_DOUBLE_EQ(m.BAR[13].DB, 16.0);
    // Four bars of 25 folded into one corner bar of equal area have diameter 25 * sqrt(4) = 50.
    for (int i = 17; i <= 20; ++i) EXPECT_DOUBLE_EQ(m.BAR[static_cast<std::size_t>(i)].DB, 50.0) << i;
}

TEST(TypicalBars, ColumnWithoutRowsHasOnlyItsCorners) {
    TypicalSectionInput in = typicalSectionDefaults(0);
    in.R1 = 0;
    in.N2 = 0;
    const Model m = built(in);
    // With no rows and N2 0, only the four corners remain, still of diameter 25.
    expectBars(m, {{-365, -465}, {365, -465}, {365, 465}, {-365, 465}}, 25.0);
}

TEST(TypicalBars, BeamDefaults) {
    const Model m = built(1);
    // Beam defaults: the bottom corners, the top corners, then one bar at mid-height of each side.
    expectBars(m, {{-365, -465}, {365, -465}, {-365, 465}, {365, 465}, {-365, 0}, {365, 0}}, 25.0);
}

TEST(TypicalBars, BeamRowsSpanCornerToCornerAndALoneBarSitsMidRow) {
    TypicalSectionInput in = typicalSectionDefaults(1);
    in.R1 = 2;
    in.N1 = 3;
    in.N2 = 1;
    in.N3 = 2;  // y = -465 + m * 930 / 3
    const Model m = built(in);
    // Each of the two bottom rows spans corner to corner: x = -365 + 730 j / 2 gives -365, 0, 365,
    // the second row 25 higher. N2 1 puts a lone top bar at x 0; N3 2 puts side bars at y = -465 +
    // 930 m / 3 = ±155.
    expectBars(m,
               {{-365, -465}, {0, -465}, {365, -465}, {-365, -440}, {0, -440}, {365, -440},
                {0, 465},
                {-365, -155}, {365, -155}, {-365, 155}, {365, 155}},
               25.0);
}

TEST(TypicalBars, CircleRingsOrderedByAngleThenInward) {
    TypicalSectionInput in = typicalSectionDefaults(2);  // 1 row of 12 bars of 25
    Model m = built(in);
    ASSERT_EQ(m.NBAR, 12);
    for (int j = 1; j <= 12; ++j) {
        // Bar j lies at 30j degrees, so bar 12 closes the ring at 360 degrees on (365, 0).
        const double a = 30.0 * j * M_PI / 180;
        EXPECT_NEAR(m.BAR[static_cast<std::size_t>(j)].X, 365 * std::cos(a), 1e-9) << j;
        EXPECT_NEAR(m.BAR[static_cast<std::size_t>(j)].Y, 365 * std::sin(a), 1e-9) << j;
        EXPECT_EQ(m.BAR[static_cast<std::size_t>(j)].DB, 25.0);
    }

    in.R1 = 2;  // an inner ring of radius 340 right after each outer bar
    m = built(in);
    ASSERT_EQ(m.NBAR, 24);
    // Bar 2 shares bar 1's 30 degrees on radius 340: 340 cos 30 = 294.4486 and 340 sin 30 = 170.
    const std::pair<int, P> some[] = {{1, {316.0993, 182.5}}, {2, {294.4486, 170}}, {23, {365, 0}}, {24, {340, 0}}};
    for (const auto& [i, p] : some) {
        EXPECT_NEAR(m.BAR[static_cast<std::size_t>(i)].X, p.x, 5e-5) << i;
        EXPECT_NEAR(m.BAR[static_cast<std::size_t>(i)].Y, p.y, 5e-5) << i;
    }
}

TEST(TypicalBars, OneBarOfTheTypicalDiameterPerLayoutVertex) {
    // counts[shape - 3] is the layout vertex count of shapes 3 to 14, the same counts as in the
    // outline cases above.
    const int counts[] = {12, 8, 8, 6, 8, 12, 12, 8, 6, 12, 14, 20};
    for (int shape = 3; shape <= 14; ++shape) {
        SCOPED_TRACE(shape);
        TypicalSectionInput in = typicalSectionDefaults(shape);
        in.DBT = 32;
        const Model m = built(in);
        ASSERT_EQ(m.REBARPOLY.NPOINT, counts[shape - 3]);
        ASSERT_EQ(m.NBAR, m.REBARPOLY.NPOINT);
        for (int i = 0; i < m.NBAR; ++i) {
            const TBAR& b = m.BAR[static_cast<std::size_t>(i) + 1];
            // Bar i + 1 must sit exactly on layout vertex i, with diameter DBT.
            EXPECT_EQ(b.X, m.REBARPOLY.PT[static_cast<std::size_t>(i)].X);
            EXPECT_EQ(b.Y, m.REBARPOLY.PT[static_cast<std::size_t>(i)].Y);
            EXPECT_EQ(b.DB, 32.0);
        }
    }
}

// A negative count or diameter that the chosen shape uses is refused before the model is
// cleared: the channel built before stays.
struct RefusedBarInput {
    std::string name;
    int shape;
    // Sets the one field under test to its refused value.
    std::function<void(TypicalSectionInput&)> set;
    std::string message;
};

// Lets gtest print a case by its name rather than by its bytes.
void PrintTo(const RefusedBarInput& c, std::ostream* os) { *os << c.name; }

// The pointer to member lets one helper serve int counts and double diameters: the field's type
// picks the expected message, and the name, such as shape0_R1, becomes the test's suffix.
template <typename T>
RefusedBarInput refused(int shape, const char* field, T TypicalSectionInput::*member, T value) {
    const std::string message = std::is_same_v<T, int> ? "The rows and numbers of bars must not be negative"
                                                       : "A bar diameter must be greater than 0 and at most 1000000 mm (-25 mm)";
    return {"shape" + std::to_string(shape) + "_" + field, shape,
            [member, value](TypicalSectionInput& in) { in.*member = value; }, message};
}

class TypicalBarsRefused : public ::testing::TestWithParam<RefusedBarInput> {};

TEST_P(TypicalBarsRefused, BeforeAnythingChanges) {
    const RefusedBarInput& c = GetParam();
    // A channel of 8 vertices and 8 bars stands first, so a refusal that came after the model was
    // cleared would show other counts.
    Model m = built(5);
    TypicalSectionInput in = typicalSectionDefaults(c.shape);
    c.set(in);
    try {
        // Any exception other than PlatformError escapes the try and fails the test.
        buildTypicalSection(m, in);
        ADD_FAILURE() << "shape " << c.shape << " built with " << c.name;
    } catch (const PlatformError& e) {
        EXPECT_EQ(e.text(), c.message);
    }
    EXPECT_EQ(m.POLY.NPOINT, 8) << "the channel is still there";
    EXPECT_EQ(m.NBAR, 8);
}

using In = TypicalSectionInput;
// The names serve as test suffixes, so each shape and field pair may appear once.
INSTANTIATE_TEST_SUITE_P(
    TypicalBars, TypicalBarsRefused,
    ::testing::Values(refused(0, "R1", &In::R1, -2), refused(0, "N2", &In::N2, -2), refused(0, "N3", &In::N3, -2),
                      refused(1, "R2", &In::R2, -2), refused(1, "N1", &In::N1, -2), refused(2, "N1", &In::N1, -2),
                      refused(0, "DB1", &In::DB1, -25.0), refused(0, "DB2", &In::DB2, -25.0),
                      refused(0, "DB3", &In::DB3, -25.0), refused(1, "DB3", &In::DB3, -25.0),
                      refused(2, "DB1", &In::DB1, -25.0), refused(3, "DBT", &In::DBT, -25.0),
                      refused(14, "DBT", &In::DBT, -25.0)),
    [](const auto& info) { return info.param.name; });

// Counts and diameters a shape does not use are not its business; 0 is a diameter.
TEST(TypicalBars, CountsAndDiametersTheShapeDoesNotUseAreNotChecked) {
    TypicalSectionInput circle = typicalSectionDefaults(2);
    circle.N2 = -1;
    circle.N3 = -1;
    // The circle's 12 bars come out whatever N2 and N3 hold.
    EXPECT_EQ(built(circle).NBAR, 12);
    circle = typicalSectionDefaults(2);
    circle.DB2 = circle.DB3 = circle.DBT = -1;
    EXPECT_EQ(built(circle).NBAR, 12);
    TypicalSectionInput tee = typicalSectionDefaults(4);
    tee.DBT = 16;
    tee.DB1 = -1;
    // The tee's bars take DBT 16; its negative DB1 is never checked.
    EXPECT_EQ(built(tee).BAR[1].DB, 16.0);
}
