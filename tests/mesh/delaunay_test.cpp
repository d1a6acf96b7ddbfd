/*
 * Tests the triangulator, which takes points in Vertex slots from 1 with tPoints set one past
 * their count, then Mesh sorts the store in place and leaves HowMany triangles whose corners
 * vv0..vv2 index that sorted store. The triangulate helper runs that sequence and turns each
 * triangle into corner coordinates, so tests can compare shapes without knowing the sorted order.
 * Other tests call the parts directly: QuickSort's order for equal x, InCircumcircle's circle
 * cache in PreCalc and its message for level corners, the point limit, and SharedEdgeCancellation
 * checked against a plain scan over all edge pairs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "mesh/delaunay.h"
#include "model/numbers.h"
#include "model/platform_error.h"

using namespace zor;

namespace {

using Corners = std::array<std::pair<double, double>, 3>;

// One run's outcome: triangles by coordinates, the vertex store as Mesh left it, and each text
// sent through onMessage.
struct Result {
    std::vector<Corners> triangles;  // corner coordinates, in result order
    std::vector<dVertex> sorted;     // the vertex store after Mesh
    std::vector<std::string> messages;
};

// Fills slots 1..n, runs Mesh, then reads triangles 1..HowMany; corners are resolved through the
// store after Mesh, since Mesh has reordered it.
Result triangulate(const std::vector<dVertex>& pts) {
    TDelaunay d;
    Result run;
    d.onMessage = [&](const std::string& text) { run.messages.push_back(text); };
    for (std::size_t i = 0; i < pts.size(); ++i) d.Vertex[i + 1] = pts[i];
    d.tPoints = static_cast<int>(pts.size()) + 1;
    d.Mesh();
    for (int t = 1; t <= d.HowMany; ++t) {
        const dTriangle& tri = d.Triangle[t];
        Corners c;
        int k = 0;
        for (int v : {tri.vv0, tri.vv1, tri.vv2}) {
            // A corner outside 1..n would name no given point, so every kept triangle must be
            // built from input points alone.
            EXPECT_TRUE(v >= 1 && v <= static_cast<int>(pts.size())) << "corner number " << v;
            c[k++] = {d.Vertex[v].x, d.Vertex[v].y};
        }
        run.triangles.push_back(c);
    }
    // Copied after Mesh, so this is the sorted order, not the input order.
    for (std::size_t i = 1; i <= pts.size(); ++i) run.sorted.push_back(d.Vertex[i]);
    return run;
}

// Exact comparison holds because corner coordinates are copied from the input, not computed.
bool hasCorner(const Corners& c, double x, double y) {
    return std::any_of(c.begin(), c.end(), [&](const auto& p) { return p.first == x && p.second == y; });
}

// Half the absolute cross product; for (0,0), (10,0), (0,10) it gives 0.5 * 100 = 50.
double area(const Corners& c) {
    return 0.5 * std::abs((c[1].first - c[0].first) * (c[2].second - c[0].second) -
                          (c[2].first - c[0].first) * (c[1].second - c[0].second));
}

}  // namespace

TEST(Triangulator, FewerThanThreePointsGiveNoTriangle) {
    EXPECT_TRUE(triangulate({}).triangles.empty());
    EXPECT_TRUE(triangulate({{1, 1}}).triangles.empty());
    EXPECT_TRUE(triangulate({{1, 1}, {5, 2}}).triangles.empty());
}

TEST(Triangulator, ThreePoints) {
    const Result run = triangulate({{0, 0}, {10, 0}, {5, 8}});
    ASSERT_EQ(run.triangles.size(), 1u);
    EXPECT_TRUE(hasCorner(run.triangles[0], 0, 0) && hasCorner(run.triangles[0], 10, 0) && hasCorner(run.triangles[0], 5, 8));
    // Nearly in a line: the circumcircle holds super-triangle corners, nothing is left.
    EXPECT_TRUE(triangulate({{0, 0}, {100, 1}, {200, 0}}).triangles.empty());
}

// Sorted by x with equal x left in partition order: (0,10), (0,0), (10,10), (10,0). Input order
// alone picks the diagonal, (0,10)-(10,0) here and (0,0)-(10,10) for the reversed input.
TEST(Triangulator, SquareDiagonalFollowsTheInsertionOrder) {
    const Result first = triangulate({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    ASSERT_EQ(first.sorted.size(), 4u);
    const double sortedX[] = {0, 0, 10, 10}, sortedY[] = {10, 0, 10, 0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(first.sorted[i].x, sortedX[i]);
        EXPECT_EQ(first.sorted[i].y, sortedY[i]);
    }
    ASSERT_EQ(first.triangles.size(), 2u);
    for (const Corners& c : first.triangles) EXPECT_TRUE(hasCorner(c, 0, 10) && hasCorner(c, 10, 0));

    const Result second = triangulate({{0, 10}, {10, 10}, {10, 0}, {0, 0}});
    ASSERT_EQ(second.triangles.size(), 2u);
    for (const Corners& c : second.triangles) EXPECT_TRUE(hasCorner(c, 0, 0) && hasCorner(c, 10, 10));
}

// Sorts slots 1..3 of the store directly, without running Mesh.
TEST(Triangulator, EqualXKeepThePartitionOrder) {
    TDelaunay d;
    d.Vertex[1] = {0, 3};
    d.Vertex[2] = {0, 1};
    d.Vertex[3] = {0, 2};
    d.QuickSort(d.Vertex, 1, 3);
    // Not by y: the middle point is the pivot and the ends swap.
    EXPECT_EQ(d.Vertex[1].y, 2);
    EXPECT_EQ(d.Vertex[2].y, 1);
    EXPECT_EQ(d.Vertex[3].y, 3);
}

// 121 points make 10 by 10 cells of side 10; two triangles per cell gives 200, each of area 50.
TEST(Triangulator, GridOfElevenByElevenCoversItsSquare) {
    std::vector<dVertex> pts;
    for (int i = 0; i <= 10; ++i)
        for (int j = 0; j <= 10; ++j) pts.push_back({i * 10.0, j * 10.0});
    const Result run = triangulate(pts);
    ASSERT_EQ(run.triangles.size(), 200u);
    // Every triangle is half a grid cell, and each cell holds two different halves.
    std::set<std::pair<int, int>> cells;
    std::set<std::set<std::pair<double, double>>> distinct;
    for (const Corners& c : run.triangles) {
        EXPECT_DOUBLE_EQ(area(c), 50.0);
        // A corner lies within 10 of the centroid in x and y only if the triangle fits in one
        // cell.
        const double cx = (c[0].first + c[1].first + c[2].first) / 3, cy = (c[0].second + c[1].second + c[2].second) / 3;
        for (const auto& p : c) {
            EXPECT_LE(std::abs(p.first - cx), 10.0);
            EXPECT_LE(std::abs(p.second - cy), 10.0);
        }
        distinct.insert({c.begin(), c.end()});
        // The centroid of a half cell lies inside its cell: (0,0), (10,0), (0,10) gives (3.33,
        // 3.33), cell (0,0).
        cells.insert({static_cast<int>(cx / 10), static_cast<int>(cy / 10)});
    }
    // 200 distinct corner sets across 100 cells means no triangle repeats and each cell has both
    // halves.
    EXPECT_EQ(distinct.size(), 200u);
    EXPECT_EQ(cells.size(), 100u);
}

// The separator is set so the expected text does not depend on the machine's locale.
TEST(Triangulator, LevelCornersShowTheirMessageOnceAndStay) {
    ScopedDecimalSeparator sep('.');
    // The sliver (10,20), (20,20), (20,20.0000005) is made at the third point; the fourth
    // point tests it once.
    const Result run = triangulate({{10, 20}, {20, 20}, {20, 20.0000005}, {30, 30}});
    ASSERT_EQ(run.messages.size(), 1u);
    // The message carries the first corner with three decimals.
    EXPECT_EQ(run.messages[0], "INCIRCUM - F - Points are coincident !!10.000,20.000");
    EXPECT_TRUE(std::any_of(run.triangles.begin(), run.triangles.end(), [](const Corners& c) {
        return hasCorner(c, 10, 20) && hasCorner(c, 20, 20) && hasCorner(c, 20, 20.0000005);
    }));
}

// Level corners: the circle is neither computed nor cached.
TEST(Triangulator, InCircumcircleWithLevelCornersLeavesTheTriangleAlone) {
    ScopedDecimalSeparator sep(',');
    TDelaunay d;
    std::vector<std::string> messages;
    d.onMessage = [&](const std::string& text) { messages.push_back(text); };
    d.Vertex[1] = {10, 20};
    d.Vertex[2] = {30, 20.0000004};
    d.Vertex[3] = {50, 19.9999997};
    d.Triangle.resize(2);
    d.Triangle[1] = dTriangle{1, 2, 3, 0, 0, 0, 0};
    // Start values that must survive untouched, showing no circle was written out.
    double xc = 7, yc = 8, r = 9;
    EXPECT_FALSE(d.InCircumcircle({30, 20}, 1, xc, yc, r));
    // The corner's two numbers are separated by a comma: they carry '.' whatever the user's separator.
    EXPECT_EQ(messages, std::vector<std::string>{"INCIRCUM - F - Points are coincident !!10.000,20.000"});
    // PreCalc stays 0, so a later call computes afresh.
    EXPECT_EQ(d.Triangle[1].PreCalc, 0);
    EXPECT_EQ(xc, 7);
    EXPECT_EQ(r, 9);
}

// A right triangle with legs 10: its circumcentre is the hypotenuse midpoint (5,5), radius
// sqrt(50) about 7.07.
TEST(Triangulator, InCircumcircleCachesTheCircleAndCountsThePointOnIt) {
    TDelaunay d;
    d.Vertex[1] = {0, 0};
    d.Vertex[2] = {10, 0};
    d.Vertex[3] = {0, 10};
    d.Triangle.resize(2);
    d.Triangle[1] = dTriangle{1, 2, 3, 0, 0, 0, 0};
    double xc = 0, yc = 0, r = 0;
    // (10,10) is exactly sqrt(50) from (5,5), and a point on the circle counts as inside.
    EXPECT_TRUE(d.InCircumcircle({10, 10}, 1, xc, yc, r));  // on the circle
    EXPECT_EQ(d.Triangle[1].PreCalc, 1);
    EXPECT_EQ(xc, 5);
    EXPECT_EQ(yc, 5);
    EXPECT_DOUBLE_EQ(r, std::sqrt(50.0));
    // After PreCalc is 1, moving a corner does not change the circle; (12,12) is sqrt(98) about
    // 9.9 away, beyond the cached radius.
    d.Vertex[1] = {-100, -100};  // the cached circle is used from now on
    EXPECT_FALSE(d.InCircumcircle({12, 12}, 1, xc, yc, r));
    EXPECT_EQ(xc, 5);
}

// tPoints one past the accepted count: Mesh throws before any triangle is made, leaving HowMany at
// 0.
TEST(Triangulator, RefusesMorePointsThanItHolds) {
    TDelaunay d;
    d.tPoints = DELAUNAY_MAX_POINTS + 2;
    try {
        d.Mesh();
        FAIL() << "no error";
    } catch (const PlatformError& e) {
        EXPECT_EQ(e.text(), "The triangulator holds at most 499997 points; 499998 were given");
    }
    EXPECT_EQ(d.HowMany, 0);
}

// An edge cancels with the first later uncancelled edge running the other way. The buffer
// holds three edges per removed triangle; counted per vertex pair, the cancellation keeps
// the edges that the scan over all pairs keeps, in the same order, also for buffers that
// hold the same few triangles many times over, as an insertion over points on a circle
// makes them, and for buffers meeting many vertex pairs.
TEST(Triangulator, SharedEdgesCancelAsTheScanOverAllPairsDoes) {
    // A fixed seed makes every round repeatable.
    std::mt19937 rng(15);
    SharedEdgeCancellation cancellation;
    for (int round = 0; round < 300; ++round) {
        // 3 to 7 vertices, plus 20 every fourth round for many vertex pairs; up to 27 triangle
        // kinds and up to 99 removals, so kinds recur.
        const int vertices = 3 + round % 5 + (round % 4 == 0 ? 20 : 0);
        const std::size_t kinds = static_cast<std::size_t>(1 + round % 7 + (round % 3) * 10);
        const int length = round % 20 + (round % 3) * 40;
        std::uniform_int_distribution<int> vertex(1, vertices);
        std::vector<std::array<int, 3>> corners;
        while (corners.size() < kinds) {
            const int a = vertex(rng), b = vertex(rng), c = vertex(rng);
            if (a != b && b != c && a != c) corners.push_back({a, b, c});
        }
        std::uniform_int_distribution<int> kind(0, static_cast<int>(kinds) - 1);
        std::vector<int> sequence;
        std::vector<std::pair<int, int>> edges;
        for (int k = 0; k < length; ++k) {
            sequence.push_back(kind(rng));
            const std::array<int, 3>& c = corners[static_cast<std::size_t>(sequence.back())];
            edges.emplace_back(c[0], c[1]);
            edges.emplace_back(c[1], c[2]);
            edges.emplace_back(c[2], c[0]);
        }
        // Reference: each uncancelled edge pairs with the first later uncancelled edge running the
        // other way.
        std::vector<char> scanned(edges.size(), 0);
        for (std::size_t j = 0; j + 1 < edges.size(); ++j) {
            if (scanned[j]) continue;
            for (std::size_t k = j + 1; k < edges.size(); ++k) {
                if (!scanned[k] && edges[j].first == edges[k].second && edges[j].second == edges[k].first) {
                    scanned[j] = scanned[k] = 1;
                    break;
                }
            }
        }
        std::vector<std::pair<int, int>> kept;
        for (std::size_t j = 0; j < edges.size(); ++j)
            if (!scanned[j]) kept.push_back(edges[j]);

        // Each kind is given with how often it occurs; begin takes these totals before add is
        // called in sequence order, then finish.
        std::vector<SharedEdgeCancellation::Removed> removed;
        for (const auto& c : corners) removed.push_back({c, 0});
        for (int k : sequence) ++removed[static_cast<std::size_t>(k)].times;
        cancellation.begin(removed);
        for (int k : sequence) cancellation.add(k);
        cancellation.finish();
        std::vector<std::pair<int, int>> counted;
        // The survivors of a group are that many copies of one edge.
        std::vector<long long> groupCopies(static_cast<std::size_t>(cancellation.groups()), 0);
        for (int j = 0; j < cancellation.survivors(); ++j) {
            const int group = cancellation.survivorGroup(j);
            counted.push_back(cancellation.groupEdge(group));
            ++groupCopies[static_cast<std::size_t>(group)];
        }
        EXPECT_EQ(counted, kept) << "round " << round;
        for (int g = 0; g < cancellation.groups(); ++g) {
            if (groupCopies[static_cast<std::size_t>(g)] > 0) {
                EXPECT_EQ(groupCopies[static_cast<std::size_t>(g)], cancellation.copies(g)) << "round " << round;
            }
        }
    }
}
