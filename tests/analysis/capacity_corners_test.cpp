// The capacity surface at its corners: near the tension and the squash load, at the zero
// load of plain concrete, and on seeded random sections. Every run completes, every point
// solved again has a fraction of 1, no Myy-Mzz point lies inside its neighbours where the
// limit states do not, and corner points agree with an independent computation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "analysis/curves.h"
#include "analysis/fibre_fixtures.h"
#include "analysis/load_fraction.h"
#include "analysis/solver.h"
#include "builders/typical_section.h"
#include "reports/load_combinations.h"
#include "support/capacity_checks.h"
#include "support/default_column.h"
#include "support/random_sections.h"

using namespace zor;
using zor::test::CurveFindings;
using zor::test::errorOf;

namespace {

std::string findings(const CurveFindings& f) {
    std::string text;
    for (const std::string& p : f.problems) text += p + "\n";
    return text;
}

class TypicalCorners : public ::testing::TestWithParam<int> {};

std::string shapeName(const ::testing::TestParamInfo<int>& info) { return "Shape" + std::to_string(info.param); }

}  // namespace

// Myy-Mzz curves close to the tension and the squash load, and at both: complete, or
// refused where the section does not carry the force without a moment; at the corners
// themselves every point is the corner's one load.
TEST_P(TypicalCorners, MyyMzzCurvesNearTheCornersComplete) {
    Model m = zor::test::meshedTypicalSection(GetParam(), 50);
    const AxialLimits limits = axialLimits(m);
    // The range of axial force the section carries without a moment about its centre:
    // the squash and the tension load where it is symmetric.
    const double most = limits.NMAX * CALC_LOAD_FRACTION(m, limits.NMAX, 0, 0);
    const double least = limits.NMIN * CALC_LOAD_FRACTION(m, limits.NMIN, 0, 0);
    CurveFindings f;
    for (double share : {0.995, 0.999, 0.9999}) {
        zor::test::checkMyyMzz(m, share * least, 36, 0.01, f, "at " + std::to_string(share) + " of the least force");
        zor::test::checkMyyMzz(m, share * most, 36, 0.01, f, "at " + std::to_string(share) + " of the most force");
    }
    EXPECT_TRUE(f.problems.empty()) << findings(f);
    EXPECT_EQ(f.rangeRefusals, 0);
    // Beyond that range, where it ends short of a corner, the run is refused.
    for (const auto& [end, corner] : {std::pair{least, limits.NMIN}, {most, limits.NMAX}}) {
        if (end / corner > 0.998) continue;
        EXPECT_NE(errorOf([&] { RUN_MM_CURVE_ANALYSIS(m, 1.001 * end); }).find("has no Myy-Mzz curve"), std::string::npos)
            << end;
    }

    m.NMM = 8;
    for (double N : {limits.NMIN, limits.NMAX}) {
        ASSERT_EQ(errorOf([&] { RUN_MM_CURVE_ANALYSIS(m, N); }), "no error") << N;
        for (std::size_t k = 1; k <= 8; ++k) {
            EXPECT_EQ(m.MM_X[k], m.MM_X[0]) << N;
            EXPECT_EQ(m.MM_Y[k], m.MM_Y[0]) << N;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sections, TypicalCorners, ::testing::Range(0, TYPICAL_SHAPES), shapeName);

// A P-M run of 2000 steps puts its middle trials a hair from the squash load; each lands on
// the surface.
TEST(CapacityCorners, PmCurveOfManyStepsReachesTheSquashLoad) {
    Model m = zor::test::meshedTypicalSection(8, 50);
    m.NPM = 2000;
    ASSERT_EQ(errorOf([&] { RUN_PM_CURVE_ANALYSIS(m, 45); }), "no error");
    for (std::size_t k = 1; k <= 4002; ++k) {
        EXPECT_LE(m.PM_P[k], m.NMAX * (1 + 1e-12)) << k;
        EXPECT_GE(m.PM_P[k], m.NMIN * (1 + 1e-12)) << k;
    }
    CurveFindings f;
    for (int k = 1980; k <= 2022; ++k) {
        const auto i = static_cast<std::size_t>(k);
        zor::test::expectOnSurface(m, m.PM_P[i], m.PM_MX[i], m.PM_MY[i], f, "point " + std::to_string(k));
    }
    EXPECT_TRUE(f.problems.empty()) << findings(f);
}

// Combinations near the corners, as a CSV file brings them: tension along the tension
// load (uplift, hangers) and compression along the squash load, each with a small moment
// besides. The check takes every one, and each gets a fraction no larger than its
// corner's bound and within 1 % of it.
TEST(CapacityCorners, CombinationsNearTheCornersGetTheirFractions) {
    for (int shape : {14, 0, 6, 10}) {
        Model m = zor::test::meshedTypicalSection(shape, 50);
        const AxialLimits limits = axialLimits(m);
        // The squash load's moments, summed here from the fibres at their strengths.
        double squashX = 0, squashY = 0;
        for (int i = 1; i <= m.NFIB; ++i) {
            const TFIB& f = m.FIB[static_cast<std::size_t>(i)];
            const double force = f.AREA * (f.TY == TY_CONCRETE ? f.FC : f.FY1);
            squashX += force * f.X / 1e6;
            squashY += force * f.Y / 1e6;
        }
        // The CSV holds N and N mm, tension positive; the solver takes compression positive.
        auto line = [](int i, const char* name, double P, double MX, double MY) {
            return std::to_string(i) + "," + name + "," + std::to_string(-P * 1000) + "," + std::to_string(MX * 1e6) +
                   "," + std::to_string(MY * 1e6);
        };
        // Small moments: a thousandth of the corner's force times the section's reach.
        double reach = 0;
        for (int i = 1; i <= m.NCFIB; ++i)
            reach = std::max(reach, std::hypot(m.CFIB[static_cast<std::size_t>(i)].X, m.CFIB[static_cast<std::size_t>(i)].Y) / 1000);
        const double t = 0.438, c = 0.937;
        const double uplift = 1e-3 * t * -limits.NMIN * reach, squash = 1e-3 * c * limits.NMAX * reach;
        const std::vector<std::string> lines = {
            "No,Name,P,Mx,My",
            line(1, "UPLIFT", t * limits.NMIN, t * limits.MX_NMIN + uplift, t * limits.MY_NMIN + 1.73 * uplift),
            line(2, "HANGER", t * limits.NMIN, t * limits.MX_NMIN - 2 * uplift, t * limits.MY_NMIN),
            line(3, "SQUASH", c * limits.NMAX, c * squashX + squash, c * squashY + 1.73 * squash),
            line(4, "NEAR_SQUASH", c * limits.NMAX, c * squashX, c * squashY - 2 * squash),
        };
        CsvFields fields;
        LOAD_FORCE_CSV_FILE(m, lines, fields);
        ASSERT_EQ(errorOf([&] { checkMember(m); }), "no error") << shape;
        for (int i = 1; i <= 4; ++i) {
            const double bound = 1 / (i <= 2 ? t : c);
            EXPECT_LE(m.FORCE[static_cast<std::size_t>(i)].LOAD_FRACTION, bound * (1 + 1e-6)) << shape << " " << i;
            EXPECT_GE(m.FORCE[static_cast<std::size_t>(i)].LOAD_FRACTION, 0.99 * bound) << shape << " " << i;
        }
    }
}

// The issue's own combination: 1720 kN of tension with 1 and 1.73 kNm on the largest
// typical section, at every mesh from 50 to 10 mm.
TEST(CapacityCorners, AnUpliftCombinationIsCheckedAtEveryMesh) {
    for (double mesh : {50.0, 25.0, 10.0}) {
        Model m = zor::test::meshedTypicalSection(14, mesh);
        CsvFields fields;
        LOAD_FORCE_CSV_FILE(m, {"No,Name,P,Mx,My", "1,UPLIFT,1720000,1000000,1730000"}, fields);
        ASSERT_EQ(errorOf([&] { checkMember(m); }), "no error") << mesh;
        const double bound = axialLimits(m).NMIN / -1720;  // 2.2831
        EXPECT_LE(m.FORCE[1].LOAD_FRACTION, bound) << mesh;
        EXPECT_GE(m.FORCE[1].LOAD_FRACTION, 0.99 * bound) << mesh;
    }
}

// The default beam without bars, C40, meshed at 10 mm, against the parabola-rectangle
// block in closed form: the compression zone of depth c (from the face at the ultimate
// strain) carries alpha FC b c at beta c from that face, with k = EPS_0 / 0.0035,
// alpha = 1 - k / 3 and beta = (1/2 - k/3 + k^2/12) / (1 - k/3). Its moment about the
// centre, alpha FC b c (h/2 - beta c), peaks at c = h / (4 beta).
TEST(CapacityCorners, PlainConcreteHasItsWholeCurves) {
    Model m;
    FormCreateDefaults(m);
    buildTypicalSection(m, typicalSectionDefaults(1));
    m.NBAR = 0;
    zor::test::meshBuiltSection(m, 10, 5);
    double xlo = 1e300, xhi = -1e300, ylo = 1e300, yhi = -1e300;
    for (int i = 0; i < m.POLY.NPOINT; ++i) {
        const TPOS& p = m.POLY.PT[static_cast<std::size_t>(i)];
        xlo = std::min(xlo, p.X);
        xhi = std::max(xhi, p.X);
        ylo = std::min(ylo, p.Y);
        yhi = std::max(yhi, p.Y);
    }
    const double b = xhi - xlo, h = yhi - ylo;  // across and along Y
    ASSERT_NEAR(areaRatioOf(m).areaConc, b * h, 1e-6 * b * h);  // a rectangle
    const TMAT& g = m.CONCMAT[5];
    const double k = g.EPS_0 / 0.0035, alpha = 1 - k / 3, beta = (0.5 - k / 3 + k * k / 12) / (1 - k / 3);
    auto peak = [&](double across, double depth) { return alpha * g.FC * across * depth * depth / (16 * beta) / 1e6; };
    auto atHalfSquash = [&](double across, double depth) {
        const double N = 0.5 * g.FC * across * depth, c = N / (alpha * g.FC * across);
        return N * (depth / 2 - beta * c) / 1e6;
    };

    m.NPM = 30;
    for (const auto& [angle, across, depth] : {std::array{0.0, b, h}, {-90.0, h, b}}) {
        ASSERT_EQ(errorOf([&] { RUN_PM_CURVE_ANALYSIS(m, angle); }), "no error") << angle;
        // The tension end is the zero load, and the curve closes there.
        EXPECT_EQ(m.NMIN, 0);
        EXPECT_EQ(m.PM_P[1], 0);
        EXPECT_EQ(m.PM_M[1], 0);
        EXPECT_EQ(m.PM_M[62], 0);
        const double most = *std::max_element(m.PM_M.begin() + 1, m.PM_M.end());
        const double least = *std::min_element(m.PM_M.begin() + 1, m.PM_M.end());
        EXPECT_NEAR(most, peak(across, depth), 0.01 * peak(across, depth)) << angle;
        EXPECT_NEAR(least, -peak(across, depth), 0.01 * peak(across, depth)) << angle;
    }

    m.NMM = 4;
    ASSERT_EQ(errorOf([&] { RUN_MM_CURVE_ANALYSIS(m, 0.5 * axialLimits(m).NMAX); }), "no error");
    EXPECT_NEAR(m.MM_Y[0], atHalfSquash(b, h), 0.01 * atHalfSquash(b, h));
    EXPECT_NEAR(m.MM_X[1], atHalfSquash(h, b), 0.01 * atHalfSquash(h, b));
    // Without axial force plain concrete carries no moment at all.
    ASSERT_EQ(errorOf([&] { RUN_MM_CURVE_ANALYSIS(m, 0); }), "no error");
    for (std::size_t i = 0; i <= 4; ++i) EXPECT_EQ(std::hypot(m.MM_X[i], m.MM_Y[i]), 0) << i;
}

// Seeded random sections (outlines of 3 to 12 corners, bars, some with a steel shape, some
// plain, a few without concrete or without any outline): their curves from the tension to
// the squash load.
TEST(CapacityCorners, RandomSectionsHaveTheirCurves) {
    CurveFindings f;
    int sections = 0;
    for (std::uint64_t seed = 1; seed <= 14; ++seed) {
        std::optional<zor::test::RandomSection> s = zor::test::randomSection(seed);
        if (!s) continue;
        ++sections;
        Model& m = s->model;
        const std::string name = "seed " + std::to_string(seed) + " (" + s->kind + ")";
        for (double N : zor::test::sweepForces(axialLimits(m)))
            zor::test::checkMyyMzz(m, N, 24, 0.01, f, name + " Myy-Mzz at " + std::to_string(N) + " kN");
        for (double angle : {0.0, 45.0, 90.0}) zor::test::checkPm(m, angle, 20, f, name + " P-M at " + std::to_string(angle));
    }
    EXPECT_GE(sections, 12);
    EXPECT_TRUE(f.problems.empty()) << findings(f);
}

// Points close to the corners against the limit states themselves, found on a fine polygon
// of 720 directions of the strain gradient by plain bisection on its steepness.
TEST(CapacityCorners, CornerPointsAreTheFarthestLimitStates) {
    for (int shape : {0, 3, 10, 14}) {
        Model m = zor::test::meshedTypicalSection(shape, 50);
        const AxialLimits limits = axialLimits(m);
        const FibreSection section = sectionOf(m);
        m.NMM = 8;
        for (double N : {0.999 * limits.NMIN, 0.99 * limits.NMIN, 0.99 * limits.NMAX, 0.999 * limits.NMAX}) {
            if (errorOf([&] { RUN_MM_CURVE_ANALYSIS(m, N); }) != "no error") continue;
            const std::vector<std::array<double, 2>> polygon = zor::test::limitStatePolygon(section, N, 720);
            double largest = 0;
            for (std::size_t i = 0; i < 8; ++i) largest = std::max(largest, std::hypot(m.MM_X[i], m.MM_Y[i]));
            for (std::size_t i = 0; i < 8; ++i) {
                const double farthest = zor::test::farthestAlong(polygon, i * std::numbers::pi / 4);
                EXPECT_NEAR(std::hypot(m.MM_X[i], m.MM_Y[i]), farthest, 1e-4 * largest)
                    << "shape " << shape << " at " << N << " kN, point " << i;
            }
        }
    }
}

// A fraction is the largest that the limit states carry: a little less of the load lies
// inside their polygon at its axial force, a little more outside. Among the loads, one the
// elastic iteration settles on a plane without compression, scaled to the ultimate strain
// in tension (no limit state, and 4.6 % short), tension and compression near the corners,
// and loads near the zero load of the beam reinforced on one face.
TEST(CapacityCorners, FractionsAreTheLargestTheLimitStatesCarry) {
    struct Case {
        const char* section;
        double P, MX, MY;
    };
    for (const Case& c : {Case{"column", -500, 10, 20}, Case{"column", 100, 0, 300}, Case{"shape 14", -1720, 1, 1.73},
                          Case{"shape 14", 17000, 10, -20}, Case{"one face", -400, 100, 300}, Case{"one face", 50, 0, 400}}) {
        Model m;
        if (std::string(c.section) == "column") zor::test::symmetricColumn(m, 20);
        else if (std::string(c.section) == "shape 14") m = zor::test::meshedTypicalSection(14, 50);
        else m = zor::test::meshedOneFaceColumn(50, 1);
        const double lamda = CALC_LOAD_FRACTION(m, c.P, c.MX, c.MY);
        ASSERT_GT(lamda, 0) << c.section << " " << c.P;
        const FibreSection section = sectionOf(m);
        for (const auto& [share, inside] : {std::pair{0.999, true}, {1.001, false}}) {
            const double N = share * lamda * c.P;
            EXPECT_EQ(zor::test::insidePolygon(zor::test::limitStatePolygon(section, N, 720), share * lamda * c.MX,
                                               share * lamda * c.MY),
                      inside)
                << c.section << " " << c.P << " " << c.MX << " " << c.MY << " at " << share << " of " << lamda;
        }
    }
}

// Once a point at 0 degrees fell to two thirds of its neighbours: a plane without
// compression, scaled to the ultimate strain in tension, was taken for a capacity.
TEST(CapacityCorners, NoPointFallsInsideItsNeighbours) {
    Model m = zor::test::meshedTypicalSection(10, 50, 1);
    m.NMM = 72;
    ASSERT_EQ(errorOf([&] { RUN_MM_CURVE_ANALYSIS(m, -827.828); }), "no error");
    const double zero = std::hypot(m.MM_X[0], m.MM_Y[0]);
    for (std::size_t i : {1u, 71u}) EXPECT_NEAR(zero, std::hypot(m.MM_X[i], m.MM_Y[i]), 0.02 * zero) << i;
}
