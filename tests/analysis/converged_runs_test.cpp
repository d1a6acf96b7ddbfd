// Every point a curve run stores comes from solver calls that met their tolerances: the
// runs end without a refusal (a call that ends out of equilibrium refuses its run), and
// solving a stored point again, in the same direction as the call that made it, leaves
// fibres whose stresses, summed here, carry the point's load to the solver's tolerance
// with at most a newton of axial force over. The 15 typical sections with their defaults
// and the beam reinforced on one face, meshed at 50 mm: coarse enough for every run to take
// seconds, fine enough that the elastic iteration alone leaves solves out of equilibrium
// on most of them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "analysis/curves.h"
#include "analysis/fibre_fixtures.h"
#include "analysis/load_fraction.h"
#include "analysis/solver.h"
#include "builders/typical_section.h"
#include "support/default_column.h"

using namespace zor;
using zor::test::errorOf;

namespace {

constexpr int ONE_FACE = -1;

class ConvergedRuns : public ::testing::TestWithParam<int> {
protected:
    // The point (P, MX, MY) solved again: its fraction is 1, and the fibres carry it.
    static void expectInEquilibrium(Model& m, double P, double MX, double MY, const std::string& where) {
        const double lamda = CALC_LOAD_FRACTION(m, P, MX, MY);
        EXPECT_NEAR(lamda, 1, 1e-4) << where;
        const zor::test::Equilibrium e = zor::test::equilibriumOf(m, lamda, P, MX, MY);
        EXPECT_LT(e.err, FRACTION_TOLERANCE) << where;
        EXPECT_LE(std::fabs(e.axialLeft), AXIAL_TOLERANCE) << where;
    }
};

std::string sectionName(const ::testing::TestParamInfo<int>& info) {
    return info.param == ONE_FACE ? std::string("OneFaceBeam") : "Shape" + std::to_string(info.param);
}

}  // namespace

TEST_P(ConvergedRuns, EveryStoredPointIsInEquilibrium) {
    Model m = GetParam() == ONE_FACE ? zor::test::meshedOneFaceColumn(50)
                                     : zor::test::meshedTypicalSection(GetParam(), 50);
    const AxialLimits limits = axialLimits(m);
    m.NMM = 72;
    for (const double share : {0.0, 0.3, 0.6}) {
        const double N = share * limits.NMAX;
        ASSERT_EQ(errorOf([&] { RUN_MM_CURVE_ANALYSIS(m, N); }), "no error") << N << " kN";
        for (std::size_t k = 0; k < 72; ++k)
            expectInEquilibrium(m, N, m.MM_X[k], m.MM_Y[k], "Myy-Mzz at " + std::to_string(N) + " kN, point " + std::to_string(k));
    }
    m.NPM = 30;
    for (const double angle : {0.0, 45.0, 90.0}) {
        ASSERT_EQ(errorOf([&] { RUN_PM_CURVE_ANALYSIS(m, angle); }), "no error") << angle;
        // The branch points; the tension ends are every steel fibre yielding, no solver call.
        for (std::size_t k = 2; k <= 61; ++k)
            expectInEquilibrium(m, m.PM_P[k], m.PM_MX[k], m.PM_MY[k],
                                "P-M at " + std::to_string(angle) + " degrees, point " + std::to_string(k));
    }
}

INSTANTIATE_TEST_SUITE_P(TypicalSections, ConvergedRuns,
                         ::testing::Range(0, TYPICAL_SHAPES), sectionName);
INSTANTIATE_TEST_SUITE_P(OneFace, ConvergedRuns, ::testing::Values(ONE_FACE), sectionName);
