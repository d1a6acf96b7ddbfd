// The indexed mesher against the plain transcription of its steps: same nodes, same
// triangles in the same order, same fibres and check points, same messages.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "builders/steel_section.h"
#include "builders/typical_section.h"
#include "mesh/delaunay.h"
#include "mesh/mesh_section.h"
#include "mesh/literal_mesher.h"
#include "mesh/sections.h"
#include "model/platform_error.h"

using namespace zor;
using namespace zor::test;

namespace {

void expectSameNodes(const std::vector<TNODE>& a, int na, const std::vector<TNODE>& b, int nb, const char* list) {
    ASSERT_EQ(na, nb) << list;
    for (int k = 1; k <= na; ++k) {
        ASSERT_EQ(a[k].PX, b[k].PX) << list << " " << k;
        ASSERT_EQ(a[k].PY, b[k].PY) << list << " " << k;
        ASSERT_EQ(a[k].USED != 0, b[k].USED != 0) << list << " " << k;
    }
}

void expectSameMesh(const Model& fast, const Model& plain) {
    expectSameNodes(fast.GNODE, fast.NGNODE, plain.GNODE, plain.NGNODE, "GNODE");
    expectSameNodes(fast.LNODE, fast.NLNODE, plain.LNODE, plain.NLNODE, "LNODE");
    expectSameNodes(fast.SNODE, fast.NSNODE, plain.SNODE, plain.NSNODE, "SNODE");
    expectSameNodes(fast.KNODE, fast.NKNODE, plain.KNODE, plain.NKNODE, "KNODE");
    expectSameNodes(fast.MNODE, fast.NMNODE, plain.MNODE, plain.NMNODE, "MNODE");
    ASSERT_EQ(fast.NSHELL, plain.NSHELL);
    for (int t = 1; t <= fast.NSHELL; ++t) {
        const TSHELL &a = fast.SHELL[t], &b = plain.SHELL[t];
        ASSERT_TRUE(a.AX == b.AX && a.AY == b.AY && a.BX == b.BX && a.BY == b.BY && a.CX == b.CX && a.CY == b.CY)
            << "triangle " << t;
        ASSERT_EQ(a.OX, b.OX);
        ASSERT_EQ(a.OY, b.OY);
        ASSERT_EQ(a.AREA, b.AREA);
        ASSERT_EQ(a.USED != 0, b.USED != 0) << "triangle " << t;
        if (a.USED) {
            ASSERT_EQ(a.MAT, b.MAT);
            ASSERT_EQ(a.MATTY, b.MATTY);
        }
    }
    ASSERT_EQ(fast.NFIB, plain.NFIB);
    for (int f = 1; f <= fast.NFIB; ++f) {
        const TFIB &a = fast.FIB[f], &b = plain.FIB[f];
        ASSERT_TRUE(a.X == b.X && a.Y == b.Y && a.AREA == b.AREA && a.DB == b.DB && a.TY == b.TY && a.MAT == b.MAT &&
                    a.SHAPE == b.SHAPE)
            << "fibre " << f;
        for (int c = 1; c <= 3; ++c) ASSERT_TRUE(a.POS[c].X == b.POS[c].X && a.POS[c].Y == b.POS[c].Y) << "fibre " << f;
    }
    ASSERT_EQ(fast.NCFIB, plain.NCFIB);
    for (int k = 1; k <= fast.NCFIB; ++k) {
        ASSERT_EQ(fast.CFIB[k].X, plain.CFIB[k].X);
        ASSERT_EQ(fast.CFIB[k].Y, plain.CFIB[k].Y);
    }
}

struct MeshCase {
    SectionShape section;
    double size;
};

void PrintTo(const MeshCase& c, std::ostream* os) { *os << c.section.name << " at " << c.size; }

std::vector<MeshCase> meshCases() {
    std::vector<MeshCase> cases;
    const std::vector<double> sizes = {200, 100, 50, 37.5, 23};
    for (const SectionShape& s : sectionTable())
        for (double h : sizes) cases.push_back({s, h});
    return cases;
}

std::vector<TPOS> vertices(const TPOLYSHAPE& p) { return {p.PT.begin(), p.PT.begin() + p.NPOINT}; }

// The sections the builders make with their default dimensions: the 15 typical concrete
// sections with their bars, each steel section alone, and a steel I in a concrete column.
std::vector<MeshCase> builderCases() {
    std::vector<SectionShape> sections;
    for (int shape = 0; shape < TYPICAL_SHAPES; ++shape) {
        Model m;
        FormCreateDefaults(m);
        buildTypicalSection(m, typicalSectionDefaults(shape));
        sections.push_back({"typical" + std::to_string(shape), vertices(m.POLY), {}, {m.BAR.begin() + 1, m.BAR.begin() + 1 + m.NBAR}});
    }
    for (int shape = 0; shape < STEEL_SHAPES; ++shape) {
        Model m;
        FormCreateDefaults(m);
        FORM_STEEL_SECTION(m, shape, steelSectionDefaults(shape));
        sections.push_back({"steel" + std::to_string(shape), {}, vertices(m.STEELPOLY), {}});
    }
    Model column;
    FormCreateDefaults(column);
    buildTypicalSection(column, typicalSectionDefaults(0));
    FORM_STEEL_SECTION(column, 3, steelSectionDefaults(3));
    sections.push_back({"column_with_steel_i", vertices(column.POLY), vertices(column.STEELPOLY), {}});

    std::vector<MeshCase> cases;
    for (const SectionShape& s : sections)
        for (double h : {100.0, 50.0, 20.0}) cases.push_back({s, h});
    return cases;
}

// Both run to the end, or both stop with the same error.
void compareMeshers(const MeshCase& c) {
    Model fast = sectionModel(c.section);
    Model plain = sectionModel(c.section);
    fast.MESH_H = plain.MESH_H = c.size;
    const MeshGrades grades{4, 2, 3};
    std::vector<std::string> fastMessages, plainMessages;
    std::string fastError, plainError;
    try {
        meshSection(fast, grades, [&](const std::string& t) { fastMessages.push_back(t); });
    } catch (const PlatformError& e) {
        fastError = e.text();
    }
    try {
        literalMeshSection(plain, grades, [&](const std::string& t) { plainMessages.push_back(t); });
    } catch (const PlatformError& e) {
        plainError = e.text();
    }
    EXPECT_EQ(fastError, plainError);
    if (!fastError.empty()) {
        // The command clears a failed mesh; its triangles stay in their list and are
        // compared as the plain steps left them.
        EXPECT_EQ(fast.NFIB + fast.NCFIB + fast.NSHELL, 0);
        fast.NSHELL = plain.NSHELL;
        fast.NFIB = plain.NFIB;
        fast.NCFIB = plain.NCFIB;
    }
    expectSameMesh(fast, plain);
    EXPECT_EQ(fastMessages, plainMessages);
    EXPECT_GT(fast.NSHELL, 0);
}

}  // namespace

class FastVersusPlainMesh : public ::testing::TestWithParam<MeshCase> {};

TEST_P(FastVersusPlainMesh, SameNodesTrianglesFibresAndCheckPoints) { compareMeshers(GetParam()); }

std::string caseName(const ::testing::TestParamInfo<MeshCase>& info) {
    std::string size = std::to_string(info.param.size);
    for (char& ch : size)
        if (ch == '.') ch = '_';
    return info.param.section.name + "_h" + size.substr(0, size.find('_') + 2);
}

INSTANTIATE_TEST_SUITE_P(Sections, FastVersusPlainMesh, ::testing::ValuesIn(meshCases()), caseName);
INSTANTIATE_TEST_SUITE_P(BuiltSections, FastVersusPlainMesh, ::testing::ValuesIn(builderCases()), caseName);

// Finely divided circles meshed coarser than their radius: their vertices lie on one
// circle around a single node inside, and the insertion piles up tens of thousands of
// copies of a few hundred triangles before that node clears them. With no node inside
// (300 vertices at 250), the pile stays to the end and the overlapping mesh is refused.
INSTANTIATE_TEST_SUITE_P(FineCircles, FastVersusPlainMesh,
                         ::testing::Values(MeshCase{{"circle400", circle(600, 400), {}, {}}, 200},
                                           MeshCase{{"circle450", circle(600, 450), {}, {}}, 200},
                                           MeshCase{{"circle550", circle(600, 550, 40, -25), {}, {}}, 200},
                                           MeshCase{{"circle300", circle(600, 300), {}, {}}, 250}),
                         caseName);

// Point sets that stress the triangulator: co-circular grids, points on a circle, equal x,
// duplicates, slivers and level triples.
namespace {

struct PointSet {
    std::string name;
    std::vector<dVertex> points;
};

void PrintTo(const PointSet& s, std::ostream* os) { *os << s.name; }

std::vector<PointSet> pointSets() {
    std::vector<PointSet> sets;
    std::mt19937 rng(20240611);
    std::uniform_real_distribution<double> u(0.0, 1000.0);
    std::uniform_int_distribution<int> lattice(0, 30);

    PointSet random{"random", {}};
    for (int i = 0; i < 3000; ++i) random.points.push_back({u(rng), u(rng)});
    sets.push_back(random);

    PointSet onLattice{"lattice_with_repeats", {}};
    for (int i = 0; i < 1500; ++i) onLattice.points.push_back({lattice(rng) * 10.0, lattice(rng) * 10.0});
    sets.push_back(onLattice);

    PointSet grid{"grid_41x37", {}};
    for (int i = 0; i <= 40; ++i)
        for (int j = 0; j <= 36; ++j) grid.points.push_back({i * 7.5, j * 3.25});
    sets.push_back(grid);

    PointSet ring{"circle_points", {}};
    for (int i = 0; i < 150; ++i) ring.points.push_back({300 * std::cos(i * 0.0418879020479), 300 * std::sin(i * 0.0418879020479)});
    sets.push_back(ring);

    PointSet slivers{"level_rows", {}};
    for (int i = 0; i < 60; ++i) {
        slivers.points.push_back({i * 10.0, 20.0});
        slivers.points.push_back({i * 10.0 + 5.0, 20.0 + 4e-7 * (i % 3)});
        slivers.points.push_back({i * 10.0, 20.0 + 3e-7});
        slivers.points.push_back({i * 10.0 + 3.0, 200.0 + (i % 5)});
    }
    sets.push_back(slivers);

    PointSet clustered{"clusters", {}};
    std::normal_distribution<double> spread(0.0, 2.0);
    for (int c = 0; c < 20; ++c) {
        const double cx = u(rng), cy = u(rng);
        for (int i = 0; i < 80; ++i) clustered.points.push_back({cx + spread(rng), cy + spread(rng)});
    }
    sets.push_back(clustered);

    // Points on one circle around its centre: the insertion piles up copies of the same
    // few triangles (the walk then looks at every slot) until the centre clears them.
    const double pi = 3.14159265358979323846;
    PointSet piled{"circle_around_its_centre", {}};
    for (int i = 0; i < 400; ++i) piled.points.push_back({300 * std::cos(2 * pi * i / 400), 300 * std::sin(2 * pi * i / 400)});
    piled.points.push_back({0, 0});
    sets.push_back(piled);

    // The same with a few points a hundred-thousandth of a radian apart at its top: level
    // triangles among the piled ones, each copy showing its message in walk order.
    PointSet levelPiled{"circle_with_level_copies", {}};
    for (int i = 0; i < 400; ++i) levelPiled.points.push_back({300 * std::cos(2 * pi * i / 400), 300 * std::sin(2 * pi * i / 400)});
    for (int k = -6; k <= 6; ++k)
        if (k != 0) levelPiled.points.push_back({300 * std::cos(pi / 2 + k * 1e-5), 300 * std::sin(pi / 2 + k * 1e-5)});
    levelPiled.points.push_back({0, 0});
    sets.push_back(levelPiled);

    PointSet line{"vertical_line", {}};
    for (int i = 0; i < 200; ++i) line.points.push_back({5.0 + 0.5 * (i % 2), i * 2.0});
    sets.push_back(line);
    return sets;
}

}  // namespace

class FastVersusPlainTriangulation : public ::testing::TestWithParam<PointSet> {};

TEST_P(FastVersusPlainTriangulation, SameTrianglesInTheSameOrder) {
    const std::vector<dVertex>& pts = GetParam().points;
    const int n = static_cast<int>(pts.size());
    TDelaunay fast, plain;
    std::vector<std::string> fastMessages, plainMessages;
    fast.onMessage = [&](const std::string& t) { fastMessages.push_back(t); };
    plain.onMessage = [&](const std::string& t) { plainMessages.push_back(t); };
    for (int i = 1; i <= n; ++i) fast.Vertex[i] = plain.Vertex[i] = pts[static_cast<std::size_t>(i) - 1];
    fast.tPoints = plain.tPoints = n + 1;
    fast.Mesh();
    literalMesh(plain);
    ASSERT_EQ(fast.HowMany, plain.HowMany);
    for (int t = 1; t <= fast.HowMany; ++t) {
        ASSERT_EQ(fast.Triangle[t].vv0, plain.Triangle[t].vv0) << t;
        ASSERT_EQ(fast.Triangle[t].vv1, plain.Triangle[t].vv1) << t;
        ASSERT_EQ(fast.Triangle[t].vv2, plain.Triangle[t].vv2) << t;
    }
    EXPECT_EQ(fastMessages, plainMessages);
    EXPECT_GT(fast.HowMany, 0);
}

INSTANTIATE_TEST_SUITE_P(PointSets, FastVersusPlainTriangulation, ::testing::ValuesIn(pointSets()),
                         [](const ::testing::TestParamInfo<PointSet>& info) { return info.param.name; });

// Points on one circle with only its centre inside pile the insertion's triangles up until
// the centre clears them, or past the triangle store. The sweep looks ahead instead of
// building a pile that must overflow: with the store lowered so that the plain insertion
// can be run beside it, both stop with the same error or give the same triangles.
TEST(TriangulatorPiles, OnACircleEndAsThePlainInsertionEnds) {
    const struct {
        int points;
        int capacity;
        bool refused;
    } cases[] = {{400, 5000, false}, {425, 5000, true}, {450, 20000, false}, {600, 5000, true}};
    for (const auto& c : cases) {
        TDelaunay fast, plain;
        fast.triangleCapacity = plain.triangleCapacity = c.capacity;
        for (int i = 0; i < c.points; ++i) {
            const double a = 2 * 3.14159265358979323846 * i / c.points;
            fast.Vertex[i + 1] = plain.Vertex[i + 1] = {300 * std::cos(a), 300 * std::sin(a)};
        }
        fast.Vertex[c.points + 1] = plain.Vertex[c.points + 1] = {0, 0};
        fast.tPoints = plain.tPoints = c.points + 2;
        std::string fastError, plainError;
        try {
            fast.Mesh();
        } catch (const PlatformError& e) {
            fastError = e.text();
        }
        try {
            literalMesh(plain);
        } catch (const PlatformError& e) {
            plainError = e.text();
        }
        EXPECT_EQ(fastError, plainError) << c.points;
        EXPECT_EQ(!plainError.empty(), c.refused) << c.points;
        ASSERT_EQ(fast.HowMany, plain.HowMany) << c.points;
        for (int t = 1; t <= fast.HowMany; ++t) {
            ASSERT_EQ(fast.Triangle[t].vv0, plain.Triangle[t].vv0) << t;
            ASSERT_EQ(fast.Triangle[t].vv1, plain.Triangle[t].vv1) << t;
            ASSERT_EQ(fast.Triangle[t].vv2, plain.Triangle[t].vv2) << t;
        }
    }
}
