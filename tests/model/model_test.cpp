/*
 * Tests the section model: the values a started model holds, what CLEAR_MODEL zeroes and what it
 * keeps, the centroids and section centre from CALC_POLY_CENTER_POINT, the area ratios from
 * CALC_AREA_RATIO and the accepted bar diameters. Each test builds its model with started(), so
 * the tests share no state. Outlines come from polygon(), which adds one point past NPOINT.
 * Computed results therefore show that only the first NPOINT points are read.
 */
#include <gtest/gtest.h>

#include "analysis/fibre_fixtures.h"
#include "model/grades.h"
#include "model/model.h"
#include "model/numbers.h"
#include "model/platform_error.h"
#include "support/model_fixture.h"

using namespace zor;

namespace {

TPOLYSHAPE polygon(std::initializer_list<TPOS> pts) {
    TPOLYSHAPE p;
    p.PT.assign(pts);
    // NPOINT counts only the given points. The point appended next lies past it, so a result that
    // moved with that point would show a loop running over PT.size() instead.
    p.NPOINT = static_cast<int>(p.PT.size());
    p.PT.push_back({777.0, 888.0});  // spare slot: must not take part
    return p;
}

Model started() { return zor::test::startedModel(); }

}  // namespace

TEST(SectionModel, StartUpValues) {
    const Model m = started();
    EXPECT_EQ(m.NCONCMAT, 17);
    EXPECT_EQ(m.NSTEELMAT, 5);
    // Each list holds one more entry than its count, as FORCE does below with NFORCE 0: slot 0 is
    // kept and entries 1..N are the used ones.
    EXPECT_EQ(m.CONCMAT.size(), 18u);
    EXPECT_EQ(m.STEELMAT.size(), 6u);
    EXPECT_EQ(m.ACAD_PROGID, "autocad.application.20");
    ASSERT_EQ(m.DISP_FLAG.size(), 7u);
    // Only indices 1 to 6 of the seven flags are checked, matching the one-based lists.
    for (int i = 1; i <= 6; ++i) EXPECT_TRUE(m.layerOn(i)) << i;
    EXPECT_DOUBLE_EQ(m.MESH_SIZE, 100.0);
    EXPECT_EQ(m.NPM, 30);
    EXPECT_EQ(m.NMM, 24);
    EXPECT_EQ(m.NFORCE, 0);
    EXPECT_EQ(m.CRIT_COMB, 0);
    EXPECT_EQ(m.FORCE.size(), 1u);
    EXPECT_FALSE(m.hasCriticalComb());
    EXPECT_EQ(m.POLY.NPOINT + m.STEELPOLY.NPOINT + m.REBARPOLY.NPOINT, 0);
    EXPECT_EQ(m.NBAR + m.NSEL + m.NFIB + m.NCFIB + m.NSHELL, 0);
    EXPECT_EQ(m.ZOOM, 0.0);
    EXPECT_EQ(m.MOUSE_MODE, 0);
}

TEST(SectionModel, ClearModelResetsTheSectionAndKeepsTheRest) {
    Model m = started();
    m.POLY = polygon({{0, 0}, {1, 0}, {1, 1}});
    m.POLY.CX = 5;
    m.STEELPOLY = polygon({{0, 0}, {1, 0}, {1, 1}});
    m.REBARPOLY = polygon({{0, 0}, {1, 0}, {1, 1}});
    m.NBAR = 3;
    m.BAR.resize(4);
    m.NSEL = 2;
    m.NFIB = 9;
    m.NCFIB = 4;
    m.NSHELL = 7;
    m.NGNODE = m.NLNODE = m.NSNODE = m.NKNODE = m.NMNODE = 5;
    m.CENX = 11;
    m.OFFX = 12;
    m.XMAX = 13;
    m.NFORCE = 2;
    m.FORCE.resize(3);
    m.CRIT_COMB = 2;
    m.MESH_SIZE = 50;
    m.NPM = 10;
    m.AREA_CONC = 99;
    m.MOUSE_MODE = MOUSE_SELECT;
    m.DISP_FLAG[3] = false;

    // Counts and outline sizes go to zero and ZOOM goes to 1.0, not the start-up 0. The vectors
    // keep their length, and centroids, centre, offsets, extents, forces, mesh settings and
    // display state are all left as set above.
    CLEAR_MODEL(m);

    EXPECT_EQ(m.POLY.NPOINT + m.STEELPOLY.NPOINT + m.REBARPOLY.NPOINT, 0);
    EXPECT_EQ(m.NBAR + m.NSEL + m.NFIB + m.NCFIB + m.NSHELL, 0);
    EXPECT_EQ(m.NGNODE + m.NLNODE + m.NSNODE + m.NKNODE + m.NMNODE, 0);
    EXPECT_EQ(m.ZOOM, 1.0);
    // kept
    EXPECT_EQ(m.BAR.size(), 4u);
    EXPECT_EQ(m.POLY.CX, 5);
    EXPECT_EQ(m.CENX, 11);
    EXPECT_EQ(m.OFFX, 12);
    EXPECT_EQ(m.XMAX, 13);
    EXPECT_EQ(m.NFORCE, 2);
    EXPECT_EQ(m.CRIT_COMB, 2);
    EXPECT_EQ(m.MESH_SIZE, 50);
    EXPECT_EQ(m.NPM, 10);
    EXPECT_EQ(m.AREA_CONC, 99);
    EXPECT_EQ(m.MOUSE_MODE, MOUSE_SELECT);
    EXPECT_FALSE(m.layerOn(3));
    EXPECT_EQ(m.NCONCMAT, 17);
}

TEST(SectionModel, CentroidOfBothWindings) {
    // Both windings must give the same centroid, so a negative signed area from the clockwise
    // order must not flip or cancel the result.
    for (bool clockwise : {false, true}) {
        Model m = started();
        m.POLY = clockwise ? polygon({{0, 0}, {0, 1}, {1, 1}, {1, 0}}) : polygon({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
        CALC_POLY_CENTER_POINT(m);
        EXPECT_DOUBLE_EQ(m.POLY.CX, 0.5);
        EXPECT_DOUBLE_EQ(m.POLY.CY, 0.5);
        EXPECT_DOUBLE_EQ(m.CENX, 0.5);
        EXPECT_DOUBLE_EQ(m.CENY, 0.5);
    }
}

TEST(SectionModel, CentroidOfAnLShape) {
    // L of a 20 x 10 bar along x and a 10 x 10 block above its left end:
    // areas 200 at (10, 5) and 100 at (5, 15) -> (2000 + 500) / 300, (1000 + 1500) / 300.
    Model m = started();
    m.POLY = polygon({{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}});
    CALC_POLY_CENTER_POINT(m);
    EXPECT_NEAR(m.POLY.CX, 2500.0 / 300.0, 1e-12);
    EXPECT_NEAR(m.POLY.CY, 2500.0 / 300.0, 1e-12);
}

TEST(SectionModel, SectionCentreRules) {
    Model m = started();
    m.STEELPOLY = polygon({{100, 100}, {110, 100}, {110, 120}, {100, 120}});
    CALC_POLY_CENTER_POINT(m);
    EXPECT_DOUBLE_EQ(m.CENX, 105);
    EXPECT_DOUBLE_EQ(m.CENY, 110);

    // the concrete outline wins, even with the steel outline outside it
    m.POLY = polygon({{-10, -10}, {10, -10}, {10, 10}, {-10, 10}});
    // A concrete outline decides the centre even when the steel outline lies outside it. The steel
    // centroid is still computed, as the check on STEELPOLY.CX shows.
    CALC_POLY_CENTER_POINT(m);
    EXPECT_DOUBLE_EQ(m.CENX, 0);
    EXPECT_DOUBLE_EQ(m.CENY, 0);
    EXPECT_DOUBLE_EQ(m.STEELPOLY.CX, 105);

    // after a clear the centre goes to the origin, the centroids stay
    m.CENX = 3;
    CLEAR_MODEL(m);
    CALC_POLY_CENTER_POINT(m);
    EXPECT_EQ(m.CENX, 0);
    EXPECT_EQ(m.CENY, 0);
    EXPECT_DOUBLE_EQ(m.STEELPOLY.CX, 105);
}

// An outline of no area has no centroid: it is refused naming the outline and why, and
// neither the steel centroid after it nor the section centre is reached.
TEST(SectionModel, AnOutlineWithoutAreaIsRefusedNamingIt) {
    // Each case pairs an outline of zero area with the reason the message must give. For the
    // bow-tie the shoelace terms are 0, -100, 100 and 0, so the signed area is 0 even though the
    // outline encloses two triangles.
    const struct {
        std::initializer_list<TPOS> pts;
        const char* why;
    } cases[] = {
        {{{1, 1}}, "1 vertex"},
        {{{0, 0}, {3, 4}}, "2 vertices"},
        {{{0, 0}, {1, 1}, {2, 2}}, "3 vertices on one line"},
        {{{0, 0}, {5, 0}, {9, 0}, {5, 0}}, "4 vertices on one line"},
        {{{2, 2}, {2, 2}, {2, 2}}, "3 vertices on one line"},
        {{{0, 0}, {10, 10}, {10, 0}, {0, 10}}, "4 vertices whose parts cancel each other"},  // a bow-tie
    };
    for (const auto& c : cases) {
        Model m = started();
        m.POLY = polygon(c.pts);
        // The steel outline is valid and CENX holds the sentinel 42, so unchanged values prove the
        // refusal stopped the call before either was written.
        m.STEELPOLY = polygon({{0, 0}, {1, 0}, {1, 1}});
        m.CENX = 42;
        EXPECT_EQ(zor::test::errorOf([&] { CALC_POLY_CENTER_POINT(m); }),
                  std::string("The concrete outline has no area (") + c.why + ")");
        EXPECT_EQ(m.STEELPOLY.CX, 0);  // the steel centroid was not reached
        EXPECT_EQ(m.CENX, 42);         // nor the section centre
    }
    // With no concrete outline the steel outline is checked on its own, and the message names it.
    Model m = started();
    m.STEELPOLY = polygon({{0, 0}, {4, 0}});
    EXPECT_EQ(zor::test::errorOf([&] { CALC_POLY_CENTER_POINT(m); }), "The steel outline has no area (2 vertices)");
}

TEST(SectionModel, AreaRatios) {
    Model m = started();
    AreaRatio r = CALC_AREA_RATIO(m);
    EXPECT_EQ(r.areaConc + r.areaRebar + r.areaSteel + r.ratioRebar + r.ratioSteel, 0.0);

    auto fibre = [](int ty, double area) {
        TFIB f;
        f.TY = ty;
        f.AREA = area;
        return f;
    };
    // Index 0 is the unused slot and NFIB 5 counts entries 1..5, so the type-7 fibre is ignored.
    // Type 1 sums to 1000 concrete, type 2 to 50 steel and type 3 to 30 bars, and the ratios are
    // percentages of the concrete: 50 / 1000 * 100 = 5 and 30 / 1000 * 100 = 3.
    m.FIB = {TFIB{}, fibre(1, 600), fibre(1, 400), fibre(2, 50), fibre(3, 20), fibre(3, 10), fibre(7, 1e9)};
    m.NFIB = 5;  // the last entry is stale
    r = CALC_AREA_RATIO(m);
    EXPECT_DOUBLE_EQ(m.AREA_CONC, 1000);
    EXPECT_DOUBLE_EQ(m.AREA_STEEL, 50);
    EXPECT_DOUBLE_EQ(m.AREA_REBAR, 30);
    EXPECT_DOUBLE_EQ(m.RATIO_STEEL, 5);
    EXPECT_DOUBLE_EQ(m.RATIO_REBAR, 3);
    EXPECT_DOUBLE_EQ(r.ratioRebar, 3);

    // steel and bars without concrete: ratios 0
    m.FIB = {TFIB{}, fibre(2, 50), fibre(3, 20)};
    m.NFIB = 2;
    r = CALC_AREA_RATIO(m);
    EXPECT_EQ(r.ratioSteel, 0);
    EXPECT_EQ(r.ratioRebar, 0);
    EXPECT_EQ(r.areaSteel, 50);
}

TEST(SectionModel, BarDiameterIsAPositiveSizeTheArithmeticCarries) {
    // The accepted range runs from just above 0 up to 1e6 mm inclusive.
    for (double db : {1e-300, 0.001, 25.0, 5000.0, 1e6}) EXPECT_NO_THROW(checkBarDiameter(db)) << db;
    const struct {
        double db;
        char separator;
        const char* text;
    } refused[] = {
        {-25, '.', "A bar diameter must be greater than 0 and at most 1000000 mm (-25 mm)"},
        {-0.5, ',', "A bar diameter must be greater than 0 and at most 1000000 mm (-0,5 mm)"},
        {-1e-9, '.', "A bar diameter must be greater than 0 and at most 1000000 mm (-1e-09 mm)"},
        {0, '.', "A bar diameter must be greater than 0 and at most 1000000 mm (0 mm)"},
        {2.5e6, ',', "A bar diameter must be greater than 0 and at most 1000000 mm (2,5e+06 mm)"},
        {1e308, '.', "A bar diameter must be greater than 0 and at most 1000000 mm (1e+308 mm)"},
    };
    for (const auto& c : refused) {
        // The separator applies for this loop pass only. The refused value is printed under it in
        // the shortest form, so -0.5 reads "-0,5" and 2.5e6 reads "2,5e+06".
        const ScopedDecimalSeparator sep(c.separator);
        try {
            checkBarDiameter(c.db);
            // ADD_FAILURE rather than FAIL, so an accepted value is reported and the remaining
            // cases still run.
            ADD_FAILURE() << c.db << " taken";
        } catch (const PlatformError& e) {
            EXPECT_EQ(e.text(), c.text);
        }
    }
}
