#include <gtest/gtest.h>

#include <cmath>

#include "analysis/curves.h"
#include "analysis/fibre_fixtures.h"
#include "analysis/load_fraction.h"
#include "analysis/parallel_runs.h"
#include "analysis/solver.h"
#include "model/engine_message.h"
#include "model/numbers.h"
#include "model/platform_error.h"

using namespace zor;
using zor::test::errorOf;
using zor::test::symmetricColumn;

namespace {

struct Results {
    std::vector<double> PM_P, PM_MX, PM_MY, PM_M, MM_X, MM_Y, state;
    double NMAX, NMIN;
    bool operator==(const Results&) const = default;
};

Results resultsOf(const Model& m) {
    return {m.PM_P, m.PM_MX, m.PM_MY, m.PM_M, m.MM_X, m.MM_Y, zor::test::stateOf(m), m.NMAX, m.NMIN};
}

class Curves : public ::testing::Test {
protected:
    void SetUp() override {
        symmetricColumn(m, 50);
        m.NPM = 30;
        m.NMM = 24;
    }
    void TearDown() override { setSolverThreads(0); }
    Model m;
};

}  // namespace

TEST_F(Curves, PmCurveHasItsPointsAndClosesOnItsTensionEnd) {
    RUN_PM_CURVE_ANALYSIS(m, 0);
    ASSERT_EQ(m.PM_P.size(), 63u);
    for (auto* v : {&m.PM_MX, &m.PM_MY, &m.PM_M}) ASSERT_EQ(v->size(), 63u);
    EXPECT_EQ(m.PM_P[0], 0);
    // Point 62 repeats point 1.
    EXPECT_EQ(m.PM_P[62], m.PM_P[1]);
    EXPECT_EQ(m.PM_MX[62], m.PM_MX[1]);
    EXPECT_EQ(m.PM_MY[62], m.PM_MY[1]);
    EXPECT_EQ(m.PM_M[62], m.PM_M[1]);
    EXPECT_EQ(m.PM_P[1], m.NMIN);
    // Pure tension at the end points: the bars lie symmetric about the centre.
    EXPECT_NEAR(m.PM_M[1], 0, 1e-9);
    // About x (ANG = 0) the moment lies in MY: positive on the first branch, negative on
    // the second, so PM_M is MY throughout.
    for (int k = 1; k <= 62; ++k) {
        EXPECT_NEAR(m.PM_MX[k], 0, 1e-9 * (1 + std::fabs(m.PM_MY[k]))) << k;
        EXPECT_NEAR(m.PM_M[k], m.PM_MY[k], 1e-9 * (1 + std::fabs(m.PM_MY[k]))) << k;
        if (k >= 2 && k <= 30) {
            EXPECT_GT(m.PM_MY[k], 0) << k;
        }
        if (k >= 33 && k <= 61) {
            EXPECT_LT(m.PM_MY[k], 0) << k;
        }
    }
    // Points 31 and 32 come from the trial (NMAX, 0): for a doubly symmetric section
    // they lie at (NMAX, 0).
    for (int k : {31, 32}) {
        EXPECT_NEAR(m.PM_P[k], m.NMAX, 1e-9 * m.NMAX) << k;
        EXPECT_NEAR(m.PM_M[k], 0, 1e-6) << k;
    }
    // Symmetric about x: the second branch mirrors the first.
    for (int k = 2; k <= 31; ++k) EXPECT_NEAR(m.PM_M[63 - k], -m.PM_M[k], 1e-6 * m.NMAX) << k;
}

TEST_F(Curves, PmmPointHasALoadFractionOfOne) {
    CALC_NMAX(m);
    const double s = std::sin(0.3), c = std::cos(0.3);
    for (double NN : {0.999 * m.NMIN, 0.9 * m.NMIN, 0.0, 0.5 * m.NMAX, 0.999 * m.NMAX}) {
        double MX = 0, MY = 0;
        CALC_PMM_POINT(m, s, c, NN, MX, MY);
        EXPECT_NEAR(MX / MY, s / c, 1e-9) << NN;
        EXPECT_NEAR(CALC_LOAD_FRACTION(m, NN, MX, MY), 1, FRACTION_TOLERANCE) << NN;
    }
}

TEST_F(Curves, MmCurveRunsAroundInFifteenDegreeSteps) {
    RUN_MM_CURVE_ANALYSIS(m, 1000);
    ASSERT_EQ(m.MM_X.size(), 25u);
    ASSERT_EQ(m.MM_Y.size(), 25u);
    for (int i = 0; i <= 24; ++i) {
        const double x = m.MM_X[static_cast<std::size_t>(i)], y = m.MM_Y[static_cast<std::size_t>(i)];
        // The trial (sin a, cos a) scaled by a positive fraction.
        const double a = i * 15 * std::numbers::pi / 180;
        EXPECT_NEAR(x, std::hypot(x, y) * std::sin(a), 1e-9 * std::hypot(x, y)) << i;
        EXPECT_NEAR(y, std::hypot(x, y) * std::cos(a), 1e-9 * std::hypot(x, y)) << i;
        // Each point is on the capacity surface at the axial force.
        EXPECT_NEAR(CALC_LOAD_FRACTION(m, 1000, x, y), 1, FRACTION_TOLERANCE) << i;
    }
    EXPECT_NEAR(m.MM_X[24], m.MM_X[0], 1e-6);
    EXPECT_NEAR(m.MM_Y[24], m.MM_Y[0], 1e-6);
    // The column is deeper along Y: more capacity for MY (about x) than for MX.
    EXPECT_GT(m.MM_Y[0], m.MM_X[6]);
}

TEST_F(Curves, ParallelRunsEqualTheSequentialRun) {
    // Curve arrays and final fibre state to the last bit, on one thread, on four, and by
    // default on a section large enough to use every core; close to the squash load, too,
    // where every point lies on the corner's steep slopes.
    Model fine;
    symmetricColumn(fine, 10);
    ASSERT_GE(fine.NFIB, PARALLEL_FIBRES);
    for (const auto& [base, threads] : {std::pair{&m, 4}, {&fine, 0}}) {
        base->NPM = 12;
        base->NMM = 12;
        auto run = [&](int on) {
            setSolverThreads(on);
            Model run = *base;
            CALC_NMAX(run);
            RUN_PM_CURVE_ANALYSIS(run, -35);
            RUN_MM_CURVE_ANALYSIS(run, 800);
            RUN_MM_CURVE_ANALYSIS(run, 0.98 * run.NMAX);
            Results first = resultsOf(run);
            RUN_PM_CURVE_ANALYSIS(run, 90);
            return std::pair{first, resultsOf(run)};
        };
        EXPECT_TRUE(run(threads) == run(1)) << threads;
    }
}

TEST_F(Curves, StepCountsOutOfRange) {
    // NPM = 0: the tension end point and its repetition, nothing between.
    m.NPM = 0;
    RUN_PM_CURVE_ANALYSIS(m, 0);
    ASSERT_EQ(m.PM_P.size(), 3u);
    EXPECT_EQ(m.PM_P[1], m.NMIN);
    EXPECT_EQ(m.PM_P[2], m.PM_P[1]);
    EXPECT_EQ(m.PM_M[2], m.PM_M[1]);

    // NPM = 1: the branch step divides by n - 1 = 0 after point 1 is written.
    for (int threads : {1, 4}) {
        setSolverThreads(threads);
        Model one;
        symmetricColumn(one, 50);
        one.NPM = 1;
        EXPECT_EQ(errorOf([&] { RUN_PM_CURVE_ANALYSIS(one, 0); }), "Floating point division by zero");
        ASSERT_EQ(one.PM_P.size(), 5u);
        EXPECT_EQ(one.PM_P[1], one.NMIN);
        EXPECT_EQ(one.PM_M[1], m.PM_M[1]);
        EXPECT_EQ(one.PM_P[2], 0);
    }

    // NMM = 0: the angle step is 0 / 0.
    m.NMM = 0;
    EXPECT_EQ(errorOf([&] { RUN_MM_CURVE_ANALYSIS(m, 0); }), "Invalid floating point operation");

    // Counts no run can use are refused before anything is sized or solved.
    const Results before = resultsOf(m);
    for (int n : {-1, 10001, 2147483647, -2147483647 - 1}) {
        m.NPM = n;
        EXPECT_NE(errorOf([&] { RUN_PM_CURVE_ANALYSIS(m, 0); }).find("The P-M step count " + std::to_string(n)),
                  std::string::npos);
        m.NMM = n;
        EXPECT_NE(errorOf([&] { RUN_MM_CURVE_ANALYSIS(m, 0); }).find("The Myy-Mzz step count " + std::to_string(n)),
                  std::string::npos);
        EXPECT_TRUE(resultsOf(m) == before) << n;
    }
}

// An axial force beyond the squash load or below the tension load has no Myy-Mzz curve:
// the run refuses it before any solver call, naming both limits, and leaves the curve
// arrays and the squash and tension loads of the last P-M run alone.
TEST_F(Curves, MmCurveOutsideTheAxialRangeIsRefusedAtOnce) {
    Model limits = m;
    CALC_NMAX(limits);
    RUN_MM_CURVE_ANALYSIS(m, 500);
    m.NMAX = m.NMIN = 0.0;
    const Results before = resultsOf(m);
    const std::string range = Format(" kN is outside what the section carries: NMIN = %0.3F kN, NMAX = %0.3F kN",
                                     {limits.NMIN, limits.NMAX});
    for (double force : {limits.NMAX * 1.001, limits.NMIN * 1.001, 1e9, -1e9}) {
        CapturedMessages shown;
        EXPECT_EQ(errorOf([&] { RUN_MM_CURVE_ANALYSIS(m, force); }),
                  "The axial force " + Format("%0.3F", {force}) + range);
        EXPECT_TRUE(shown.texts.empty());
        EXPECT_TRUE(resultsOf(m) == before) << force;
    }
    // The limits themselves are inside.
    for (double force : {limits.NMAX, limits.NMIN}) EXPECT_EQ(errorOf([&] { RUN_MM_CURVE_ANALYSIS(m, force); }), "no error");
}
