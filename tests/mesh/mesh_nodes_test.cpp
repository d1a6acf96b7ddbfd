#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mesh/mesh_nodes.h"
#include "mesh/sections.h"
#include "model/platform_error.h"

using namespace zor;
using namespace zor::test;

namespace {

Model withConcrete(const std::vector<TPOS>& pts, double h) {
    Model m = sectionModel({"", pts, {}, {}});
    m.MESH_H = h;
    return m;
}

int usedCount(const std::vector<TNODE>& list, int count) {
    int used = 0;
    for (int k = 1; k <= count; ++k) used += list[k].USED ? 1 : 0;
    return used;
}

std::string refusal(Model& m) {
    try {
        buildMeshNodes(m);
    } catch (const PlatformError& e) {
        return e.text();
    }
    return "";
}

}  // namespace

TEST(MeshNodes, RectangleEightHundredByTwelveHundred) {
    Model m = withConcrete(rectangle(800, 1200), 100);
    GEN_MESH_GRID_NODE(m);
    ASSERT_EQ(m.NGNODE, 140);  // nx = 9, ny = 13
    // Node i*(ny+1) + j + 1 is (i, j): columns from the left, each from the bottom up.
    EXPECT_DOUBLE_EQ(m.GNODE[2].PY - m.GNODE[1].PY, 1200.0 / 13);
    EXPECT_DOUBLE_EQ(m.GNODE[15].PX - m.GNODE[1].PX, 800.0 / 9);
    EXPECT_EQ(m.GNODE[140].PX, 400);
    EXPECT_EQ(m.GNODE[140].PY, 600);

    GEN_MESH_CONC_LINE_NODE(m);
    ASSERT_EQ(m.NLNODE, 36);
    for (int k = 1; k <= 7; ++k) EXPECT_EQ(m.LNODE[k].PY, -600) << k;     // bottom edge: 7
    for (int k = 8; k <= 18; ++k) EXPECT_EQ(m.LNODE[k].PX, 400) << k;     // right edge: 11
    for (int k = 19; k <= 25; ++k) EXPECT_EQ(m.LNODE[k].PY, 600) << k;    // top edge: 7
    for (int k = 26; k <= 36; ++k) EXPECT_EQ(m.LNODE[k].PX, -400) << k;   // closing edge: 11

    GEN_MESH_KEY_NODE(m);
    EXPECT_EQ(m.NKNODE, 4);
    CHECK_MESH_POINT(m);
    EXPECT_EQ(usedCount(m.GNODE, m.NGNODE), 96);  // all inside nodes: none is culled
    GEN_MEHS_MASS_NODE(m);
    EXPECT_EQ(m.NMNODE, 136);
}

TEST(MeshNodes, GridCountsRoundHalvesToEven) {
    struct Case {
        double width;
        int nodes;
    } cases[] = {{25, 4 * 3}, {35, 6 * 3}};  // W/h 2.5 -> nx 3, 3.5 -> nx 5; H/h 1 -> ny 2
    for (const Case& c : cases) {
        Model m = withConcrete(rectangle(c.width, 10), 10);
        GEN_MESH_GRID_NODE(m);
        EXPECT_EQ(m.NGNODE, c.nodes) << c.width;
    }
}

TEST(MeshNodes, EdgeNodesRoundHalvesToEven) {
    struct Case {
        double length;
        std::vector<double> xs;  // the nodes along the bottom edge
    } cases[] = {{15, {7.5}}, {25, {12.5}}, {35, {8.75, 17.5, 26.25}}};
    for (const Case& c : cases) {
        Model m = withConcrete({{0, 0}, {c.length, 0}, {c.length, 1}, {0, 1}}, 10);
        GEN_MESH_CONC_LINE_NODE(m);
        // The top edge mirrors the bottom one; the short sides get none.
        ASSERT_EQ(m.NLNODE, 2 * static_cast<int>(c.xs.size())) << c.length;
        for (std::size_t k = 0; k < c.xs.size(); ++k) {
            EXPECT_DOUBLE_EQ(m.LNODE[k + 1].PX, c.xs[k]) << c.length;
            EXPECT_EQ(m.LNODE[k + 1].PY, 0);
        }
    }
}

TEST(MeshNodes, TenByTenSquareGivesTwelveEdgeNodesInOrder) {
    Model m = withConcrete({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 2.5);
    GEN_MESH_CONC_LINE_NODE(m);
    const double expected[12][2] = {{2.5, 0},  {5, 0},   {7.5, 0}, {10, 2.5}, {10, 5}, {10, 7.5},
                                    {7.5, 10}, {5, 10},  {2.5, 10}, {0, 2.5}, {0, 5},  {0, 7.5}};
    ASSERT_EQ(m.NLNODE, 12);
    for (int k = 0; k < 12; ++k) {
        EXPECT_EQ(m.LNODE[k + 1].PX, expected[k][0]) << k;
        EXPECT_EQ(m.LNODE[k + 1].PY, expected[k][1]) << k;
    }
}

// A 99 x 99 square with h = 10 has grid lines every 9; a notch reaching in from the right
// puts a vertex level with the grid node (45, 45).
TEST(MeshNodes, CullDropsAGridNodeExactlyPointEightHFromAnOutlineNode) {
    for (const double tip : {53.0, 53.0001}) {
        Model m = withConcrete({{0, 0}, {99, 0}, {99, 40}, {tip, 45}, {99, 50}, {99, 99}, {0, 99}}, 10);
        buildMeshNodes(m);
        const TNODE& node = m.GNODE[5 * 12 + 5 + 1];
        ASSERT_EQ(node.PX, 45);
        ASSERT_EQ(node.PY, 45);
        EXPECT_EQ(node.USED != 0, tip != 53.0) << tip;  // 8 = 0.8 h is dropped, 8.0001 kept
        EXPECT_TRUE(m.GNODE[4 * 12 + 5 + 1].USED);        // (36, 45) is well clear
        EXPECT_FALSE(m.GNODE[11 * 12 + 5 + 1].USED);      // (99, 45) lies on an edge
    }
}

TEST(MeshNodes, MergeKeepsTheFirstOfNodesCloserThanOneTenThousandth) {
    Model m;
    auto list = [](std::vector<TNODE> nodes) {
        nodes.insert(nodes.begin(), TNODE{});
        return nodes;
    };
    m.GNODE = list({{0, 0, FLAG_TRUE}, {5, 5, FLAG_FALSE}, {3, 3, FLAG_TRUE}});
    m.NGNODE = 3;
    m.LNODE = list({{1, 1, FLAG_TRUE}, {3.00008, 3, FLAG_TRUE}});
    m.NLNODE = 2;
    m.SNODE = list({{1.00005, 0.99995, FLAG_TRUE}, {3.00016, 3, FLAG_TRUE}});
    m.NSNODE = 2;
    m.KNODE = list({{0, 0, FLAG_TRUE}, {2, 0, FLAG_TRUE}, {2, 0.0001, FLAG_TRUE}});
    m.NKNODE = 3;
    GEN_MEHS_MASS_NODE(m);
    // (3.00016, 3) is 1.6e-4 from the kept (3, 3); the dropped (3.00008, 3) does not count.
    // (2, 0.0001) is 1e-4 from (2, 0), not less.
    const double expected[][2] = {{0, 0}, {3, 3}, {1, 1}, {3.00016, 3}, {2, 0}, {2, 0.0001}};
    ASSERT_EQ(m.NMNODE, 6);
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(m.MNODE[k + 1].PX, expected[k][0]) << k;
        EXPECT_EQ(m.MNODE[k + 1].PY, expected[k][1]) << k;
    }
}

TEST(MeshNodes, SteelVertexOnAConcreteNodeEntersOnce) {
    Model m = sectionModel({"", {{0, 0}, {100, 0}, {100, 100}, {0, 100}}, {{0, 0}, {50.00005, 0}, {50.00005, 30}, {0, 30}}, {}});
    m.MESH_H = 50;
    buildMeshNodes(m);
    int atOrigin = 0, atMidEdge = 0;
    for (int k = 1; k <= m.NMNODE; ++k) {
        atOrigin += std::abs(m.MNODE[k].PX) < 1e-3 && std::abs(m.MNODE[k].PY) < 1e-3;
        atMidEdge += std::abs(m.MNODE[k].PX - 50) < 1e-3 && std::abs(m.MNODE[k].PY) < 1e-3;
    }
    EXPECT_EQ(atOrigin, 1);
    EXPECT_EQ(atMidEdge, 1);
    EXPECT_EQ(m.NKNODE, 8);  // shared vertices are listed twice as vertices
}

TEST(MeshNodes, SteelOutlineAloneRestsOnItsOwnNodes) {
    Model m = sectionModel({"", {}, iShape(300, 500, 25, 15), {}});
    m.MESH_H = 20;
    buildMeshNodes(m);
    EXPECT_GT(m.NGNODE, 0);
    EXPECT_EQ(usedCount(m.GNODE, m.NGNODE), 0);
    EXPECT_EQ(m.NLNODE, 0);
    EXPECT_EQ(m.NMNODE, m.NSNODE + m.NKNODE);
}

TEST(MeshNodes, RefusedSizesLeaveTheNodeListsAsTheyWere) {
    Model m = withConcrete(rectangle(1000, 1000), 100);
    buildMeshNodes(m);
    const int grid = m.NGNODE, merged = m.NMNODE;
    struct Case {
        double size;
        std::string text;
    } cases[] = {
        {0, "Mesh size must be greater than 0"},
        {-0.0, "Mesh size must be greater than 0"},
        {-5, "Mesh size must be greater than 0"},
        // 716 x 716 grid lines: 714 x 714 inside, 4 x 713 on the edges and 4 corners.
        {1.4, "Mesh size too small for this section: its mesh would need 512652 nodes, "
              "more than the 499997 the triangulator holds"},
        {0.2, "Mesh size too small for this section: its grid would need 25020004 nodes, "
              "more than the 7999952 the mesher lays"},
        {1e-300, "Mesh size too small for this section: its grid would need over 10^18 nodes, "
                 "more than the 7999952 the mesher lays"},
    };
    for (const Case& c : cases) {
        m.MESH_H = c.size;
        EXPECT_EQ(refusal(m), c.text) << c.size;
        EXPECT_EQ(m.NGNODE, grid);
        EXPECT_EQ(m.NMNODE, merged);
        EXPECT_EQ(m.MNODE.size(), static_cast<std::size_t>(merged) + 1);
    }
}

// Every node list is counted before any is laid. At 0.001 mm the zig-zag's grid is
// 3000002 x 2 = 6000004 nodes, within the mesher's lists, but each of its edges takes
// 2999999 nodes (the closing edge of an even count too): 21 vertices would lay 60 million
// edge nodes (4.3 GB and 37 s before the merge refused them), 100 vertices 300 million,
// and 1001 vertices three billion, a count past the range of the list's index.
TEST(MeshNodes, ZigZagEdgesDividedFarTooFinelyAreRefusedBeforeAnyListIsLaid) {
    const struct {
        int vertices;
        const char* count;
    } cases[] = {{21, "66000005"}, {100, "306000004"}, {1001, "3006000005"}};
    for (const auto& c : cases) {
        Model m = withConcrete(zigZag(c.vertices), 100);
        buildMeshNodes(m);
        const int grid = m.NGNODE, edges = m.NLNODE, merged = m.NMNODE;
        const std::size_t edgeSlots = m.LNODE.size();
        m.MESH_H = 0.001;
        EXPECT_EQ(refusal(m), std::string("Mesh size too small for this section: its grid and outline edges would need ") +
                                  c.count + " nodes, more than the 7999952 the mesher lays")
            << c.vertices;
        EXPECT_EQ(m.NGNODE, grid);
        EXPECT_EQ(m.NLNODE, edges);
        EXPECT_EQ(m.LNODE.size(), edgeSlots);
        EXPECT_EQ(m.NMNODE, merged);

        // Laid one by one, each list is counted before it is made as well.
        try {
            GEN_MESH_CONC_LINE_NODE(m);
            ADD_FAILURE() << c.vertices << " laid";
        } catch (const PlatformError& e) {
            EXPECT_NE(e.text().find("its outline edges would need"), std::string::npos) << e.text();
        }
        EXPECT_EQ(m.LNODE.size(), edgeSlots);
    }
}
