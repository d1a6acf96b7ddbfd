// Moment capacities at zero axial force against fine-strip integration of the same stress
// laws over the same outline and bars (exact_section.h), on meshes fine enough that the
// fibres' own error stays well inside the margin.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "analysis/curves.h"
#include "analysis/exact_section.h"
#include "support/default_column.h"

using namespace zor;

namespace {

struct SymmetricCase {
    std::string name;
    int shape;
    double alpha;  // degrees: the moment (MX, MY) along (sin alpha, cos alpha)
    friend void PrintTo(const SymmetricCase& c, std::ostream* os) { *os << c.name; }
};

class ZeroAxialForce : public ::testing::TestWithParam<SymmetricCase> {};

}  // namespace

// The default column and the circular column in C40 at a 10 mm mesh, bent about x and
// about y with no axial force: within 0.1 % of the exact capacity (the plane must carry no
// axial force either; with kilonewtons left over the default column came out 0.44 % strong).
TEST_P(ZeroAxialForce, CapacityMatchesExactIntegration) {
    const Model column = zor::test::meshedTypicalSection(GetParam().shape, 10, 5);
    const double exact = zor::test::ExactSection(column).capacity(0, GetParam().alpha);
    Model m = column;
    const double a = GetParam().alpha * std::numbers::pi / 180;
    double MX = 0, MY = 0;
    CALC_PMM_POINT(m, std::sin(a), std::cos(a), 0, MX, MY);
    EXPECT_NEAR(std::hypot(MX, MY), exact, 0.001 * exact);
}

INSTANTIATE_TEST_SUITE_P(Sections, ZeroAxialForce,
                         ::testing::Values(SymmetricCase{"DefaultColumnAboutX", 0, 0},
                                           SymmetricCase{"DefaultColumnAboutY", 0, 90},
                                           SymmetricCase{"CircleAboutX", 2, 0}, SymmetricCase{"CircleAboutY", 2, 90}),
                         [](const auto& info) { return info.param.name; });

// The beam reinforced on one face only (four bars at y = -465), C40, 10 mm mesh: its
// Myy-Mzz curve at zero axial force in the directions 0, 90 and 135 degrees, within 1 % of
// the exact capacities (about 736, 237 and 10.9 kNm). Away from 0 degrees the compressed
// zone is a small corner and the bars yield: the elastic stiffness is far from the
// section's, and its iteration alone ends nowhere near equilibrium.
TEST(OneFaceBeam, MyyMzzCurveAtZeroAxialForceMatchesExactIntegration) {
    Model m = zor::test::meshedOneFaceColumn(10);
    const zor::test::ExactSection exact(m);
    m.NMM = 8;  // every 45 degrees
    RUN_MM_CURVE_ANALYSIS(m, 0);
    for (const int k : {0, 2, 3}) {
        const double alpha = 45.0 * k;
        const auto i = static_cast<std::size_t>(k);
        const double capacity = exact.capacity(0, alpha, 90);
        EXPECT_NEAR(std::hypot(m.MM_X[i], m.MM_Y[i]), capacity, 0.01 * capacity) << alpha << " degrees";
    }
}
