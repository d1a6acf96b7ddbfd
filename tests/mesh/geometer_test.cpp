/*
 * Checks the planar predicates: point-in-polygon as inside, outside or on an edge, the
 * cross-product sign, and the segment touch and cross tests. A table of polygons and points goes
 * through both PointInPolygon and PolygonLocator, and each case from square_centre on is repeated
 * scaled by 1000 and shifted. A seeded random search then compares the banded and remembering
 * locators with the plain walk on polygons whose vertices may repeat and whose edges may cross.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "mesh/geometer.h"

using namespace zor;

namespace {

using Poly = std::vector<TGPointF>;

const Poly square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
// Its side vertices (0,5) and (10,5) lie on the horizontal ray from points at y = 5, and its
// bottom vertex (5,0) on the ray from y = 0, so the crossing count must handle a ray through a
// vertex.
const Poly diamond = {{5, 0}, {10, 5}, {5, 10}, {0, 5}};
// A step whose horizontal edge (10,5)-(20,5) lies along rays at y = 5.
const Poly step = {{0, 0}, {10, 0}, {10, 5}, {20, 5}, {20, 10}, {0, 10}};
const Poly squareWithRepeat = {{0, 0}, {10, 0}, {10, 0}, {10, 10}, {0, 10}};

// Maps each vertex to (x*k+dx, y*k+dy); with positive k every point keeps its side of each edge,
// so the expected result stays the same.
Poly scaled(const Poly& p, double k, double dx, double dy) {
    Poly out;
    for (const TGPointF& q : p) out.push_back({q.x * k + dx, q.y * k + dy});
    return out;
}

// n is the vertex count handed to the predicates and may be less than polygon.size(); vertices
// past it must be ignored.
struct PipCase {
    std::string name;
    Poly polygon;
    int n;
    TGPointF point;
    int expected;
};

void PrintTo(const PipCase& c, std::ostream* os) { *os << c.name; }

std::vector<PipCase> pipCases() {
    std::vector<PipCase> cases = {
        {"no_vertices", square, 0, {5, 5}, PIP_OUTSIDE},
        {"one_vertex_itself", {{3, 4}}, 1, {3, 4}, PIP_ON_EDGE},
        {"one_vertex_elsewhere", {{3, 4}}, 1, {3, 5}, PIP_OUTSIDE},
        {"square_centre", square, 4, {5, 5}, PIP_INSIDE},
        {"square_right_edge", square, 4, {10, 5}, PIP_ON_EDGE},
        {"square_bottom_edge", square, 4, {5, 0}, PIP_ON_EDGE},
        {"square_closing_edge", square, 4, {0, 5}, PIP_ON_EDGE},
        {"square_vertex", square, 4, {10, 10}, PIP_ON_EDGE},
        {"square_outside", square, 4, {15, 5}, PIP_OUTSIDE},
        {"list_longer_than_n", {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {100, 100}}, 4, {50, 50}, PIP_OUTSIDE},
        {"diamond_ray_through_far_vertex", diamond, 4, {2, 5}, PIP_INSIDE},
        {"diamond_ray_through_both_side_vertices", diamond, 4, {-1, 5}, PIP_OUTSIDE},
        {"diamond_ray_grazing_bottom_vertex", diamond, 4, {-1, 0}, PIP_OUTSIDE},
        {"ray_along_horizontal_edge_inside", step, 6, {2, 5}, PIP_INSIDE},
        {"ray_along_horizontal_edge_outside", step, 6, {-1, 5}, PIP_OUTSIDE},
        {"on_horizontal_edge", step, 6, {12, 5}, PIP_ON_EDGE},
        {"zero_length_edge_inside", squareWithRepeat, 5, {5, 5}, PIP_INSIDE},
        {"zero_length_edge_at_repeat", squareWithRepeat, 5, {10, 0}, PIP_ON_EDGE},
        {"zero_length_edge_on_the_ray", squareWithRepeat, 5, {-5, 0}, PIP_OUTSIDE},
        {"zero_length_edge_outside", squareWithRepeat, 5, {15, 0}, PIP_OUTSIDE},
    };
    // Coordinates in the thousands: the crossing products exceed the Double range.
    const std::size_t small = cases.size();
    // Starts at 3 to skip the cases with no vertex or one vertex. For example, square_centre
    // becomes the square from (25000,-40000) to (35000,-30000) with the point (30000,-35000).
    for (std::size_t i = 3; i < small; ++i) {
        PipCase big = cases[i];
        big.name += "_large";
        big.polygon = scaled(big.polygon, 1000, 25000, -40000);
        big.point = {big.point.x * 1000 + 25000, big.point.y * 1000 - 40000};
        cases.push_back(big);
    }
    return cases;
}

}  // namespace

class PointInPolygonTable : public ::testing::TestWithParam<PipCase> {};

TEST_P(PointInPolygonTable, ResultAndLocatorAgree) {
    const PipCase& c = GetParam();
    EXPECT_EQ(PointInPolygon(c.polygon, c.n, c.point), c.expected);
    EXPECT_EQ(PolygonLocator(c.polygon, c.n).locate(c.point), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, PointInPolygonTable, ::testing::ValuesIn(pipCases()),
                         [](const ::testing::TestParamInfo<PipCase>& info) { return info.param.name; });

// CrossProduct(a, b, o) is positive when o→a turns counter-clockwise onto o→b, and zero for
// collinear or equal points.
TEST(PlanarPredicates, CrossProductSign) {
    EXPECT_GT(CrossProduct({1, 0}, {0, 1}, {0, 0}), 0.0);  // x axis turns counter-clockwise onto y
    EXPECT_LT(CrossProduct({0, 1}, {1, 0}, {0, 0}), 0.0);
    EXPECT_EQ(CrossProduct({1, 1}, {2, 2}, {0, 0}), 0.0);
    EXPECT_EQ(CrossProduct({3, 4}, {3, 4}, {0, 0}), 0.0);
}

TEST(PlanarPredicates, SegmentTests) {
    const TGSegment a{{0, 0}, {10, 0}};
    EXPECT_TRUE(PointOnSegment(a, {0, 0}));
    EXPECT_TRUE(PointOnSegment(a, {4, 0}));
    EXPECT_FALSE(PointOnSegment(a, {11, 0}));
    EXPECT_TRUE(PointOnSegment({{2, 2}, {2, 2}}, {2, 2}));  // zero length: only its own point
    EXPECT_FALSE(PointOnSegment({{2, 2}, {2, 2}}, {3, 3}));

    // touch counts any shared point, shared ends and collinear overlap included; cross counts only
    // a proper crossing.
    struct Pair {
        TGSegment b;
        bool touch, cross;
    } pairs[] = {
        {{{5, -5}, {5, 5}}, true, true},     // a proper crossing
        {{{5, 0}, {5, 5}}, true, false},     // an end on the other segment
        {{{10, 0}, {20, 5}}, true, false},   // ends meet
        {{{5, 0}, {15, 0}}, true, false},    // collinear overlap
        {{{11, 0}, {15, 0}}, false, false},  // collinear, apart
        {{{0, 1}, {10, 1}}, false, false},   // parallel
    };
    for (const Pair& p : pairs) {
        EXPECT_EQ(SegmentsTouch(a, p.b), p.touch) << p.b.p1.x << "," << p.b.p1.y;
        EXPECT_EQ(SegmentsCross(a, p.b), p.cross) << p.b.p1.x << "," << p.b.p1.y;
    }
}

// The banded locator against the plain walk on awkward polygons and points that sit on
// vertices, on edges and at vertex heights; the remembering locator too, asked every
// point twice (the second answer from memory), -0 and +0 as two points.
TEST(PlanarPredicates, LocatorMatchesThePlainWalk) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> coord(0, 40);
    for (int round = 0; round < 40; ++round) {
        Poly poly;
        const int n = 3 + round % 17;
        // n runs from 3 to 19, with vertices on a 2.5 grid from 0 to 100, so vertices may repeat
        // and edges may cross.
        for (int i = 0; i < n; ++i) poly.push_back({coord(rng) * 2.5, coord(rng) * 2.5});
        const PolygonLocator locator(poly, n);
        RememberingLocator remembering(poly, n, true);
        for (int q = 0; q < 400; ++q) {
            // x runs from -5 to 95, so some points lie left of every vertex; y steps by 1.25, so
            // every other y equals a possible vertex height.
            const TGPointF p{coord(rng) * 2.5 - 5, coord(rng) * 1.25};
            const int plain = PointInPolygon(poly, n, p);
            ASSERT_EQ(locator.locate(p), plain) << round << " " << p.x << "," << p.y;
            // Each point is asked twice in a row, so the second answer comes from what the
            // remembering locator kept.
            for (int ask = 0; ask < 2; ++ask) ASSERT_EQ(remembering.locate(p), plain) << round << " " << p.x << "," << p.y;
        }
        for (const TGPointF& v : poly) ASSERT_EQ(locator.locate(v), PIP_ON_EDGE);
        for (const TGPointF& p : {TGPointF{0.0, 0.0}, TGPointF{-0.0, -0.0}, TGPointF{0.0, 0.0}})
            ASSERT_EQ(remembering.locate(p), PointInPolygon(poly, n, p)) << round;
    }
}
