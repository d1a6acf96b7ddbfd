// The solver on the default rectangular column as the program meshes it, against hand
// calculations with the same stress laws.
#include <gtest/gtest.h>

#include <cmath>

#include "analysis/curves.h"
#include "analysis/solver.h"
#include "support/default_column.h"

using namespace zor;

namespace {

// 800 (along X) x 1000 (along Y), C20 concrete, twelve 25 mm STEEL1 bars: four at
// y = +465, four at y = -465, two at y = +155 and two at y = -155 (x = +-365).
// C20: FC = 0.67 * 20 / 1.5 = 8.93333 MPa, EPS_0 = 1.34 * 20 / 1.5 / EC = 0.00112765
// (EC = (3.46 sqrt(20 / 1.5) + 3.21) 1000 = 15844.13 MPa). Bars: FY1 = 460 / 1.15 = 400 MPa, and the
// mesher gives each bar fibre 3.14 * 25^2 / 4 = 490.625 mm^2.
constexpr double FC = 0.67 * 20 / 1.5;
constexpr double BAR_AREA = 3.14 * 25 * 25 / 4;
constexpr double FY1 = 400;

}  // namespace

TEST(DefaultColumn, SquashLoadIsTheHandSum) {
    Model m = zor::test::meshedDefaultColumn(20);
    CALC_NMAX(m);
    // Concrete 800 * 1000 * 8.93333 = 7 146 666.7 N (the bars are not deducted: the
    // triangles cover the whole outline), bars 12 * 490.625 * 400 = 2 355 000 N:
    // NMAX = 9501.667 kN, NMIN = -2355.000 kN.
    const double concrete = 800 * 1000 * FC, steel = 12 * BAR_AREA * FY1;
    EXPECT_NEAR(m.NMAX, (concrete + steel) / 1000, 1e-6);
    EXPECT_NEAR(m.NMIN, -steel / 1000, 1e-9);
    // Under pure compression every fibre reaches the plateau and the yield stress.
    EXPECT_NEAR(CALC_LOAD_FRACTION(m, m.NMAX, 0, 0), 1, 1e-9);
}

TEST(DefaultColumn, BendingCapacityAtZeroAxialForceMatchesTheHandCalculation) {
    Model m = zor::test::meshedDefaultColumn(20);
    double MX = 0, MY = 0;
    CALC_PMM_POINT(m, 0, 1, 0, MX, MY);  // direction 0: the moment in MY, the top face compressed

    // Hand calculation, top face at 0.0035, neutral axis at depth c.
    // Guess: the top bars yield in compression, the other eight in tension. Then the axial
    // force is zero when the concrete block carries 8 - 4 = 4 bars' yield force:
    //   Cc = 4 * 490.625 * 400 = 785 000 N.
    // Parabola-plateau block with k = EPS_0 / 0.0035 = 0.322186:
    //   Cc = alpha FC b c, alpha = 1 - k / 3 = 0.892605,
    //   c = 785 000 / (0.892605 * 8.93333 * 800) = 123.057 mm.
    // Check of the guess: top bars (depth 35) at 0.0035 (123.057 - 35) / 123.057 = 0.002505,
    // beyond the yield strain 400 / 200000 = 0.002; the bars at y = +155 (depth 345)
    // at -0.006313, already yielding in tension, and the lower rows more so.
    // The block's centroid lies beta c below the top face, with
    //   beta = (1/2 - k/3 + k^2/12) / (1 - k/3) = 0.449533, beta c = 55.318 mm.
    // Moment about the centre (Y = 0):
    //   concrete 785 000 * (500 - 55.318)              = 349.075 kNm
    //   bars at +-465: 8 * 490.625 * 400 * 465        = 730.050 kNm
    //   bars at +-155: tension at both, cancelling     =   0
    //   M = 1079.125 kNm.
    const double k = 1.34 * 20 / 1.5 / ((3.46 * std::sqrt(20 / 1.5) + 3.21) * 1000) / 0.0035;
    const double alpha = 1 - k / 3, beta = (0.5 - k / 3 + k * k / 12) / (1 - k / 3);
    const double Cc = 4 * BAR_AREA * FY1;
    const double c = Cc / (alpha * FC * 800);
    ASSERT_GT(0.0035 * (c - 35) / c, FY1 / 200000);  // the top bars do yield
    const double M = (Cc * (500 - beta * c) + 8 * BAR_AREA * FY1 * 465) / 1e6;
    EXPECT_NEAR(M, 1079.125, 0.001);

    EXPECT_NEAR(MX, 0, 1e-6 * MY);
    EXPECT_NEAR(MY, M, 0.015 * M);
}

namespace {

// The default column in C40 (grade 5) at a 25 mm mesh: the Myy-Mzz points at 0 degrees
// (MY, bending about x) and 90 degrees (MX, about y) near the squash load, against exact
// integration of the same stress laws over the same section (bars not deducted from the
// concrete). The mesh's own error on this column is below 0.1 %.
struct SquashCase {
    double force;     // kN
    double aboutX;    // kNm, exact
    double aboutY;    // kNm, exact
    friend void PrintTo(const SquashCase& c, std::ostream* os) { *os << c.force << " kN"; }
};

class DefaultColumnNearSquash : public ::testing::TestWithParam<SquashCase> {};

std::string squashName(const ::testing::TestParamInfo<SquashCase>& info) {
    return "At" + std::to_string(static_cast<int>(info.param.force)) + "kN";
}

}  // namespace

TEST_P(DefaultColumnNearSquash, MyyMzzPointsMatchExactIntegration) {
    static const Model column = zor::test::meshedDefaultColumn(25, 5);
    Model m = column;
    // C40: 800 * 1000 * 0.67 * 40 / 1.5 = 14 293 333 N of concrete and 2 355 000 N of bars.
    EXPECT_NEAR(axialLimits(m).NMAX, 16648.33, 0.01);
    m.NMM = 4;  // points at 0, 90, 180, 270 and 360 degrees
    RUN_MM_CURVE_ANALYSIS(m, GetParam().force);
    EXPECT_NEAR(m.MM_Y[0], GetParam().aboutX, 0.005 * GetParam().aboutX);
    EXPECT_NEAR(m.MM_X[1], GetParam().aboutY, 0.005 * GetParam().aboutY);
}

INSTANTIATE_TEST_SUITE_P(Table, DefaultColumnNearSquash,
                         ::testing::Values(SquashCase{15000, 671.52, 532.74}, SquashCase{16000, 282.88, 223.53},
                                           SquashCase{16500, 69.01, 54.20}),
                         squashName);
