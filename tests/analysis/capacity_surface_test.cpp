// The points of the interaction curves lie on the capacity surface: re-solving a stored
// point gives a load fraction of 1.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "analysis/curves.h"
#include "analysis/fibre_fixtures.h"
#include "analysis/load_fraction.h"
#include "analysis/parallel_runs.h"
#include "analysis/solver.h"
#include "model/numbers.h"
#include "support/default_column.h"

using namespace zor;
using zor::test::errorOf;

namespace {

struct SurfaceSection {
    std::string name;
    int shape;       // typical section
    int steelShape;  // steel section added inside, -1 none
    friend void PrintTo(const SurfaceSection& s, std::ostream* os) { *os << s.name; }
};

class CapacitySurface : public ::testing::TestWithParam<SurfaceSection> {
protected:
    Model meshed() const {
        return zor::test::meshedTypicalSection(GetParam().shape, 50, 5, GetParam().steelShape);
    }
};

std::string sectionName(const ::testing::TestParamInfo<SurfaceSection>& info) { return info.param.name; }

}  // namespace

// Every Myy-Mzz point and every moment capacity, from pure bending to 0.99 of the squash
// load and in tension: a load fraction of 1, and a little more moment leaves the surface.
TEST_P(CapacitySurface, CurvePointsHaveALoadFractionOfOne) {
    Model m = meshed();
    const AxialLimits limits = axialLimits(m);
    m.NMM = 8;
    const double s = std::sin(0.5), c = std::cos(0.5);
    for (double N : {0.0, 0.25 * limits.NMAX, 0.5 * limits.NMAX, 0.75 * limits.NMAX, 0.9 * limits.NMAX,
                     0.99 * limits.NMAX, 0.5 * limits.NMIN}) {
        RUN_MM_CURVE_ANALYSIS(m, N);
        for (int i = 0; i <= 8; ++i) {
            const double x = m.MM_X[static_cast<std::size_t>(i)], y = m.MM_Y[static_cast<std::size_t>(i)];
            EXPECT_NEAR(CALC_LOAD_FRACTION(m, N, x, y), 1, FRACTION_TOLERANCE) << N << " kN, point " << i;
            EXPECT_LT(CALC_LOAD_FRACTION(m, N, 1.01 * x, 1.01 * y), 1) << N << " kN, point " << i;
        }
        double MX = 0, MY = 0;
        CALC_PMM_POINT(m, s, c, N, MX, MY);
        EXPECT_NEAR(MX * c - MY * s, 0, 1e-9 * std::hypot(MX, MY)) << N;  // along (s, c)
        EXPECT_GT(MX * s + MY * c, 0) << N;
        EXPECT_NEAR(CALC_LOAD_FRACTION(m, N, MX, MY), 1, FRACTION_TOLERANCE) << N;
    }
}

// At the tension load every bar and the steel yield in tension: the P-M curve starts and
// ends at (NMIN, 0) whatever its direction, as the moment capacity at NMIN does.
TEST_P(CapacitySurface, PmCurveEndsArePureTension) {
    Model m = meshed();
    m.NPM = 6;
    for (double angle : {0.0, -90.0, -35.0}) {
        RUN_PM_CURVE_ANALYSIS(m, angle);
        for (int k : {1, 14}) {
            const auto i = static_cast<std::size_t>(k);
            EXPECT_EQ(m.PM_P[i], m.NMIN) << angle;
            EXPECT_NEAR(m.PM_MX[i], 0, 1e-9) << angle << " point " << k;
            EXPECT_NEAR(m.PM_MY[i], 0, 1e-9) << angle << " point " << k;
            EXPECT_NEAR(m.PM_M[i], 0, 1e-9) << angle << " point " << k;
        }
        double MX = 1, MY = 1;
        const double a = angle * std::numbers::pi / 180;
        CALC_PMM_POINT(m, std::sin(a), std::cos(a), m.NMIN, MX, MY);
        EXPECT_NEAR(MX, 0, 1e-9) << angle;
        EXPECT_NEAR(MY, 0, 1e-9) << angle;
    }
}

INSTANTIATE_TEST_SUITE_P(Sections, CapacitySurface,
                         ::testing::Values(SurfaceSection{"DefaultColumn", 0, -1}, SurfaceSection{"Circle", 2, -1},
                                           SurfaceSection{"EncasedSteelI", 0, 3}),
                         sectionName);

namespace {

// 400 x 600 with three 32 mm bars along the top face only. Compressed whole it carries its
// squash load with a moment about x, and pulled whole its tension load with the opposite
// moment: near either, the force alone (no moment) lies beyond its capacity, and rays of
// moment from there reach inside only close to the direction of that moment, or not at all.
Model topBarsColumn() {
    Model m;
    zor::test::gridColumn(m, 400, 600, 50, {{-150, 250, 32}, {0, 250, 32}, {150, 250, 32}});
    return m;
}

struct ForceAloneCase {
    std::string name;
    std::function<Model()> section;
    double ofNmax, ofNmin;  // the force: ofNmax NMAX + ofNmin NMIN
    friend void PrintTo(const ForceAloneCase& c, std::ostream* os) { *os << c.name; }
};

class ForceAloneBeyondItsRange : public ::testing::TestWithParam<ForceAloneCase> {
protected:
    void TearDown() override { setSolverThreads(0); }
};

std::string forceAloneName(const ::testing::TestParamInfo<ForceAloneCase>& info) { return info.param.name; }

}  // namespace

// An axial force that the section, having steel on one side, does not carry without a
// moment about its centroid has no Myy-Mzz curve around zero moment: the run is refused
// before any point is solved, naming the force and the range carried without a moment,
// and the last curve stays as it was.
TEST_P(ForceAloneBeyondItsRange, MyyMzzRunIsRefusedBeforeAnyPoint) {
    const Model section = GetParam().section();
    const AxialLimits limits = axialLimits(section);
    const double N = GetParam().ofNmax * limits.NMAX + GetParam().ofNmin * limits.NMIN;
    Model probe = section;
    EXPECT_LT(CALC_LOAD_FRACTION(probe, N, 0, 0), 1);  // the force alone lies beyond the surface
    const double most = limits.NMAX * CALC_LOAD_FRACTION(probe, limits.NMAX, 0, 0);
    const double least = limits.NMIN * CALC_LOAD_FRACTION(probe, limits.NMIN, 0, 0);
    EXPECT_LT(most, limits.NMAX);
    EXPECT_GT(least, limits.NMIN);
    for (int threads : {1, 4}) {
        setSolverThreads(threads);
        Model m = section;
        m.NMM = 8;
        RUN_MM_CURVE_ANALYSIS(m, 0);
        const std::vector<double> x = m.MM_X, y = m.MM_Y, state = zor::test::stateOf(m);
        m.NMM = 24;
        EXPECT_EQ(errorOf([&] { RUN_MM_CURVE_ANALYSIS(m, N); }),
                  Format("The axial force %0.3F kN has no Myy-Mzz curve: without a moment about its centroid the "
                         "section carries an axial force from %0.3F kN to %0.3F kN only",
                         {N, least, most}))
            << threads;
        EXPECT_EQ(m.MM_X, x);
        EXPECT_EQ(m.MM_Y, y);
        EXPECT_EQ(zor::test::stateOf(m), state);
    }
}

// Typical shape 6 with its defaults carries at most some 4033 kN of its 4394 kN squash
// load without a moment.
INSTANTIATE_TEST_SUITE_P(OneSidedSteel, ForceAloneBeyondItsRange,
                         ::testing::Values(ForceAloneCase{"TopBarsNearTheSquashLoad", topBarsColumn, 0.9, 0},
                                           ForceAloneCase{"TopBarsInTension", topBarsColumn, 0, 0.5},
                                           ForceAloneCase{"TypicalShape6", [] { return zor::test::meshedTypicalSection(6, 50); },
                                                          0.95, 0}),
                         forceAloneName);

// Within the range the curve runs, all the way round.
TEST(ForceAloneWithinItsRange, MyyMzzRunGoesRound) {
    Model m = zor::test::meshedTypicalSection(6, 50);
    m.NMM = 24;
    EXPECT_EQ(errorOf([&] { RUN_MM_CURVE_ANALYSIS(m, 4000); }), "no error");
    EXPECT_NEAR(m.MM_X[24], m.MM_X[0], 1e-9);
    EXPECT_NEAR(m.MM_Y[24], m.MM_Y[0], 1e-9);
}

TEST(CapacitySurfaceMissedPoint, MomentCapacityRefusedWhereNoneExists) {
    Model m = topBarsColumn();
    const AxialLimits limits = axialLimits(m);
    struct Case {
        double SINA, COSA, NN;
        std::string point;
    };
    // Beyond the tension load, and against the squash load's own moment close to it.
    for (const Case& c : {Case{0, 1, 1.01 * limits.NMIN, "0.00"}, Case{0, -1, 0.99 * limits.NMAX, "180.00"}}) {
        double MX = 7, MY = 7;
        EXPECT_EQ(errorOf([&] { CALC_PMM_POINT(m, c.SINA, c.COSA, c.NN, MX, MY); }),
                  Format("The moment capacity at %s degrees cannot be brought onto the capacity surface at the axial "
                         "force %0.3F kN: no moment in its direction has a load fraction of 1",
                         {c.point, c.NN}));
        EXPECT_EQ(MX, 7);
        EXPECT_EQ(MY, 7);
    }
}

// Steel on one side: pulled whole, every bar yields at the tension load with the moment of
// the bars about the centre, and that one load is the P-M curve's end in any direction.
TEST(CapacitySurfaceMissedPoint, PmCurveEndOfOneSidedSteelIsItsPureTension) {
    Model m = topBarsColumn();
    m.NPM = 6;
    // Three bars of 32 mm (804.248 mm^2) yielding at 400 MPa in tension, 250 mm above the
    // centre: NMIN = -965.097 kN, MY = -965.097 * 0.250 = -241.274 kNm.
    const double NMIN = -3 * std::numbers::pi * 32 * 32 / 4 * 400 / 1000;
    for (double angle : {0.0, -90.0}) {
        RUN_PM_CURVE_ANALYSIS(m, angle);
        EXPECT_NEAR(m.NMIN, NMIN, 1e-9);
        for (int k : {1, 14}) {
            const auto i = static_cast<std::size_t>(k);
            EXPECT_EQ(m.PM_P[i], m.NMIN) << angle;
            EXPECT_NEAR(m.PM_MX[i], 0, 1e-9) << angle;
            EXPECT_NEAR(m.PM_MY[i], NMIN * 0.250, 1e-9) << angle;
            EXPECT_NEAR(m.PM_M[i], -NMIN * 0.250, 1e-9) << angle;
        }
        // The exact load, which the solver's iteration finds to its own tolerance.
        EXPECT_NEAR(CALC_LOAD_FRACTION(m, m.NMIN, m.PM_MX[1], m.PM_MY[1]), 1, FRACTION_TOLERANCE);
    }
}
