#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "builders/steel_section.h"
#include "mesh/mesh_section.h"
#include "mesh/geometer.h"
#include "mesh/mesh_nodes.h"
#include "mesh/sections.h"
#include "model/platform_error.h"
#include "workspace/view_transform.h"

using namespace zor;
using namespace zor::test;

namespace {

const MeshGrades grades{4, 2, 3};

Model meshed(const SectionShape& shape, double h) {
    Model m = sectionModel(shape);
    m.MESH_H = h;
    meshSection(m, grades, [](const std::string& text) { FAIL() << "message " << text; });
    return m;
}

int locate(const std::vector<TPOS>& outlinePts, double x, double y) {
    std::vector<TGPointF> pts;
    for (const TPOS& p : outlinePts) pts.push_back({p.X, p.Y});
    return PointInPolygon(pts, static_cast<int>(pts.size()), {x, y});
}

}  // namespace

TEST(FibreSection, RectangleWithFourBars) {
    const std::vector<TBAR> bars = {{-300, -500, 25}, {300, -500, 25}, {300, 500, 32}, {-300, 500, 25}};
    const Model m = meshed({"", rectangle(800, 1200), {}, bars}, 100);
    EXPECT_EQ(m.NMNODE, 136);
    ASSERT_EQ(m.NSHELL, 230);
    ASSERT_EQ(m.NFIB, 234);
    // The triangles cover the rectangle exactly: all used, no overlap, nothing missing.
    long double area = 0;
    for (int t = 1; t <= 230; ++t) {
        const TSHELL& s = m.SHELL[t];
        EXPECT_TRUE(s.USED) << t;
        EXPECT_GT(s.AREA, 0) << t;
        area += s.AREA;
        // Fibres follow the triangles in order; the section centre is the origin.
        const TFIB& f = m.FIB[t];
        EXPECT_EQ(f.TY, TY_CONCRETE);
        EXPECT_EQ(f.MAT, 4);
        EXPECT_EQ(f.SHAPE, SHAPE_TRIANGLE);
        EXPECT_EQ(f.AREA, s.AREA);
        EXPECT_TRUE(f.POS[1].X == s.AX && f.POS[1].Y == s.AY && f.POS[2].X == s.BX && f.POS[2].Y == s.BY &&
                    f.POS[3].X == s.CX && f.POS[3].Y == s.CY)
            << t;
        EXPECT_TRUE(f.X == s.OX && f.Y == s.OY) << t;
    }
    EXPECT_NEAR(static_cast<double>(area), 960000.0, 1e-6);
    for (int b = 1; b <= 4; ++b) {
        const TFIB& f = m.FIB[230 + b];
        EXPECT_EQ(f.TY, TY_REBAR);
        EXPECT_EQ(f.SHAPE, SHAPE_BAR);
        EXPECT_EQ(f.MAT, 3);
        EXPECT_EQ(f.X, bars[b - 1].X);
        EXPECT_EQ(f.Y, bars[b - 1].Y);
        EXPECT_EQ(f.DB, bars[b - 1].DB);
    }
    EXPECT_EQ(m.FIB[231].AREA, 490.625);  // 3.14 * 25 * 25 / 4, not pi
    EXPECT_EQ(m.FIB[233].AREA, 803.84);   // 3.14 * 32 * 32 / 4
    ASSERT_EQ(m.NCFIB, 4);
    EXPECT_EQ(m.CFIB[3].X, 400);
    EXPECT_EQ(m.CFIB[3].Y, 600);
}

TEST(FibreSection, SteelOverridesConcreteInsideTheSteelOutline) {
    const std::vector<TPOS> steel = iShape(300, 500, 25, 15);
    const Model m = meshed({"", rectangle(600, 800), steel, {}}, 20);
    int concrete = 0, structural = 0;
    long double area = 0;
    for (int f = 1; f <= m.NFIB; ++f) {
        const TFIB& fib = m.FIB[f];
        const int inSteel = locate(steel, fib.X, fib.Y);
        if (fib.TY == TY_STEEL) {
            ++structural;
            EXPECT_EQ(fib.MAT, 2);
            EXPECT_EQ(inSteel, PIP_INSIDE) << f;
        } else {
            ++concrete;
            EXPECT_EQ(fib.TY, TY_CONCRETE);
            EXPECT_EQ(fib.MAT, 4);
            EXPECT_NE(inSteel, PIP_INSIDE) << f;
        }
        area += fib.AREA;
    }
    EXPECT_GT(structural, 0);
    EXPECT_GT(concrete, 0);
    EXPECT_NEAR(static_cast<double>(area), 480000.0, 1e-6);
    EXPECT_EQ(m.NCFIB, 4 + 12);  // the concrete vertices, then the steel ones
}

TEST(FibreSection, SteelOutlineAlone) {
    const std::vector<TPOS> steel = iShape(300, 500, 25, 15, 40, 10);
    const Model m = meshed({"", {}, steel, {{40, 10, 20}}}, 20);
    ASSERT_GT(m.NFIB, 1);
    for (int f = 1; f < m.NFIB; ++f) EXPECT_EQ(m.FIB[f].TY, TY_STEEL) << f;
    const TFIB& bar = m.FIB[m.NFIB];
    EXPECT_EQ(bar.TY, TY_REBAR);
    // Relative to the steel outline's centroid, which is its middle here.
    EXPECT_NEAR(bar.X, 0, 1e-9);
    EXPECT_NEAR(bar.Y, 0, 1e-9);
    ASSERT_EQ(m.NCFIB, 12);
    for (int k = 1; k <= 12; ++k) {
        EXPECT_NEAR(m.CFIB[k].X, steel[k - 1].X - 40, 1e-9);
        EXPECT_NEAR(m.CFIB[k].Y, steel[k - 1].Y - 10, 1e-9);
        EXPECT_EQ(m.CFIB[k].EPS, 0);
    }
}

TEST(FibreSection, BarsOutsideEveryOutlineAndWithoutOutline) {
    const Model outside = meshed({"", rectangle(400, 400), {}, {{1000, 1000, 25}}}, 100);
    EXPECT_EQ(outside.FIB[outside.NFIB].X, 1000);
    EXPECT_EQ(outside.FIB[outside.NFIB].TY, TY_REBAR);

    const Model bare = meshed({"", {}, {}, {{10, 20, 16}, {30, 40, 16}}}, 100);
    EXPECT_EQ(bare.NSHELL, 0);
    EXPECT_EQ(bare.NCFIB, 0);
    ASSERT_EQ(bare.NFIB, 2);
    EXPECT_EQ(bare.FIB[2].X, 30);  // centre at the origin
}

TEST(FibreSection, MeshingTwiceGivesTheSameFibres) {
    Model m = meshed({"", teeShape(1000, 800, 200, 300), {}, {{0, 100, 20}}}, 50);
    const std::vector<TFIB> first(m.FIB.begin(), m.FIB.begin() + m.NFIB + 1);
    const int count = m.NFIB;
    m.FIB[3].STRESS = 12;  // what an analysis leaves behind
    meshSection(m, grades, {});
    ASSERT_EQ(m.NFIB, count);
    for (int f = 1; f <= count; ++f) {
        EXPECT_EQ(m.FIB[f].X, first[f].X);
        EXPECT_EQ(m.FIB[f].Y, first[f].Y);
        EXPECT_EQ(m.FIB[f].AREA, first[f].AREA);
        EXPECT_EQ(m.FIB[f].TY, first[f].TY);
        EXPECT_EQ(m.FIB[f].STRESS, 0);
    }
}

TEST(FibreSection, OverlappingTrianglesAreRefused) {
    // A steel circle alone has no node inside its outline: at 20 mm the insertion joins
    // points across the circle and the used triangles would cover 3578494 mm2 of a
    // 496933 mm2 section. A steel tube, whose overlaps fall in its hole, meshes.
    const auto refusal = [](int shape, double h) {
        Model m;
        FormCreateDefaults(m);
        FORM_STEEL_SECTION(m, shape, steelSectionDefaults(shape));
        CALC_POLY_ZONE(m, 1000, 800);
        m.MESH_H = h;
        try {
            meshSection(m, grades, {});
        } catch (const PlatformError& e) {
            EXPECT_EQ(m.NFIB, 0);
            return e.text();
        }
        long double area = 0;
        for (int f = 1; f <= m.NFIB; ++f) area += m.FIB[f].AREA;
        return std::to_string(static_cast<long>(area));
    };
    EXPECT_EQ(refusal(2, 20), "The mesh triangles overlap, which would give the fibres too much area: try another mesh size");
    EXPECT_EQ(refusal(2, 50), "496932");
    EXPECT_EQ(refusal(8, 20), "147526");
}

TEST(FibreSection, ClearMeshLowersTheCountsOnly) {
    Model m = meshed({"", rectangle(800, 1200), {}, {}}, 100);
    m.NSEL = 2;
    CLEAR_MESH(m);
    EXPECT_EQ(m.NFIB + m.NCFIB + m.NSHELL + m.NSEL, 0);
    EXPECT_EQ(m.NMNODE, 136);
    EXPECT_EQ(m.FIB.size(), 231u);
}

// The mesh steps that fail part way leave no mesh behind: every count is 0 and no list
// is shorter than its count, so later commands read nothing stale. (The command keeps
// the mesh before: meshCommand.)
TEST(FibreSection, AFailedMeshLeavesTheMeshCleared) {
    const struct {
        double db;
        std::string error;
    } cases[] = {{1e200, "A bar diameter must be greater than 0 and at most 1000000 mm (1e+200 mm)"},
                 {-25, "A bar diameter must be greater than 0 and at most 1000000 mm (-25 mm)"}};
    for (const auto& c : cases) {
        Model m = meshed({"", rectangle(800, 1200), {}, {{0, 0, 25}}}, 100);
        m.BAR[1].DB = c.db;
        m.MESH_H = 50;  // more fibres and check points than the lists hold so far
        try {
            meshSection(m, grades, {});
            ADD_FAILURE() << c.db << " meshed";
        } catch (const PlatformError& e) {
            EXPECT_EQ(e.text(), c.error);
        }
        EXPECT_EQ(m.NFIB + m.NCFIB + m.NSHELL + m.NSEL, 0) << c.db;
        EXPECT_LE(m.NMNODE + 1, static_cast<int>(m.MNODE.size()));
        EXPECT_LE(m.NKNODE + 1, static_cast<int>(m.KNODE.size()));
    }
}

// Round outlines divided so finely that their edges get no nodes, meshed coarser than
// their radius, have a single node inside: their insertion piles up more triangles than
// the triangulator holds. Such a mesh is refused with the triangulator's error (and at
// once: the mesh benchmarks time it), and no mesh is left behind. The message sends the
// user to a smaller mesh size, not a larger one as a full store might suggest: with more
// nodes inside, the same outline meshes.
TEST(FibreSection, FinelyDividedCirclesThatCannotBeMeshedAreRefusedTowardsAFinerMesh) {
    const struct {
        int vertices;
        double size, finer;
    } cases[] = {{1000, 200, 100}, {5000, 100, 10}};
    for (const auto& c : cases) {
        Model m = sectionModel({"", circle(600, c.vertices), {}, {}});
        m.MESH_H = c.size;
        try {
            meshSection(m, grades, {});
            ADD_FAILURE() << c.vertices << " meshed";
        } catch (const PlatformError& e) {
            EXPECT_EQ(e.text(), "The triangulator holds at most 1000000 triangles: too many mesh nodes lie on one circle "
                                "with too few inside it. Try a smaller mesh size, which puts more nodes inside");
        }
        EXPECT_EQ(m.NFIB + m.NCFIB + m.NSHELL, 0);

        m.MESH_H = c.finer;
        meshSection(m, grades, {});
        EXPECT_GT(m.NFIB, c.vertices) << c.vertices;
    }
}
