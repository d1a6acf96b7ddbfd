#include <gtest/gtest.h>

#include <array>

#include "analysis/curves.h"
#include "analysis/fibre_fixtures.h"
#include "analysis/parallel_runs.h"
#include "analysis/solver.h"
#include "model/engine_message.h"
#include "model/numbers.h"
#include "model/platform_error.h"
#include "reports/load_combinations.h"
#include "support/default_column.h"

using namespace zor;
using zor::test::addCheckPoint;
using zor::test::addFibre;
using zor::test::Equilibrium;
using zor::test::equilibriumOf;
using zor::test::literalLoadFraction;
using zor::test::symmetricColumn;

using zor::test::errorOf;
using zor::test::stateOf;

TEST(LoadFraction, PureCompressionOfASymmetricSectionReachesTheSquashLoad) {
    Model m;
    symmetricColumn(m);
    CALC_NMAX(m);
    // The elastic plane is uniform, so the first scaling puts every fibre at 0.0035, above
    // EPS_0 of C20 (0.00113) and the bars' yield strain 400 / 200000: concrete at FC,
    // bars at FY1, resultant 1000 NMAX, and the first iteration already converges.
    int iterations = 0;
    Model literal = m;
    literalLoadFraction(literal, 1000, 0, 0, &iterations);
    EXPECT_EQ(iterations, 1);
    const double lamda = CALC_LOAD_FRACTION(m, 1000, 0, 0);
    EXPECT_NEAR(lamda, m.NMAX / 1000, 1e-12 * m.NMAX);
    for (int i = 1; i <= m.NFIB; ++i) {
        const TFIB& f = m.FIB[static_cast<std::size_t>(i)];
        EXPECT_NEAR(f.EPS, 0.0035, 1e-15);
        EXPECT_DOUBLE_EQ(f.STRESS, f.TY == TY_CONCRETE ? f.FC : f.FY1);
    }
    EXPECT_NEAR(CALC_LOAD_FRACTION(m, m.NMAX, 0, 0), 1.0, 1e-12);
}

TEST(LoadFraction, MatchesTheLiteralIterationBitForBit) {
    // The fast loop must make the same arithmetic as the iteration written out on the
    // fibre records: same fraction, same strains and stresses left behind. (At 20 mm the
    // column has patches enough for the stress pass to skip some.)
    // Loads the elastic iteration ends on a limit state for, with at most a newton of
    // axial force over and the ray meeting the limit states there.
    const struct { double P, MX, MY; } loads[] = {
        {1000, 0, 0}, {-200, 30, 60}, {3500, -10, 400}, {3000, 200, -50}, {4000, 0, 150}, {5000, 20, 30},
    };
    for (const auto& load : loads) {
        Model fast;
        symmetricColumn(fast, 20);
        Model literal = fast;
        const double a = CALC_LOAD_FRACTION(fast, load.P, load.MX, load.MY);
        const double b = literalLoadFraction(literal, load.P, load.MX, load.MY);
        EXPECT_EQ(a, b) << load.P << " " << load.MX << " " << load.MY;
        EXPECT_EQ(stateOf(fast), stateOf(literal));
    }
}

TEST(LoadFraction, OnlyTheDirectionOfTheLoadCounts) {
    Model m;
    symmetricColumn(m, 50);
    const double lamda = CALC_LOAD_FRACTION(m, 800, 120, -60);
    const std::vector<double> state = stateOf(m);
    // A factor 4 is exact in binary: the same iteration to the last bit.
    EXPECT_EQ(CALC_LOAD_FRACTION(m, 3200, 480, -240), lamda / 4);
    EXPECT_EQ(stateOf(m), state);
    const double third = CALC_LOAD_FRACTION(m, 2400, 360, -180);
    EXPECT_NEAR(third, lamda / 3, 1e-9 * lamda);
    const std::vector<double> after = stateOf(m);
    for (std::size_t i = 0; i < state.size(); ++i) EXPECT_NEAR(after[i], state[i], 1e-9 * (1 + std::fabs(state[i])));
}

// Loads far beyond any real one still have their fraction, the ordinary load's fraction
// scaled: the products of the load with itself would overflow (1e300) or underflow
// (1e-290), which once gave a fraction of 0 without a word. A load whose fraction lies
// beyond the largest number is refused, naming it.
TEST(LoadFraction, HugeAndTinyLoadsHaveTheirFractionOrARefusal) {
    Model m;
    symmetricColumn(m, 50);
    const double lamda = CALC_LOAD_FRACTION(m, 800, 120, -60);
    const std::vector<double> state = stateOf(m);
    for (const double k : {1e300, 1e-290}) {
        const double scaled = CALC_LOAD_FRACTION(m, 800 * k, 120 * k, -60 * k);
        EXPECT_NEAR(scaled * k, lamda, 1e-12 * lamda) << k;
    }
    // A power of two as the factor: the same iteration to the last bit.
    const double k = std::ldexp(1.0, 990);
    EXPECT_EQ(CALC_LOAD_FRACTION(m, 800 * k, 120 * k, -60 * k), lamda / k);
    EXPECT_EQ(stateOf(m), state);
    const double bending = CALC_LOAD_FRACTION(m, 0, 0, 1);
    EXPECT_NEAR(CALC_LOAD_FRACTION(m, 0, 0, -1e300) * 1e300, CALC_LOAD_FRACTION(m, 0, 0, -1), 1e-12 * bending);
    EXPECT_EQ(errorOf([&] { CALC_LOAD_FRACTION(m, 1e-306, 0, 0); }),
              "The load P = 1e-306 kN, Mx = 0.000 kNm, My = 0.000 kNm is too small for the solver's arithmetic: its "
              "load fraction would lie beyond the largest number");
}

TEST(LoadFraction, ZeroLoadFailsAsAnInvalidOperation) {
    Model m;
    symmetricColumn(m, 50);
    EXPECT_EQ(errorOf([&] { CALC_LOAD_FRACTION(m, 0, 0, 0); }), "Invalid floating point operation");
}

TEST(LoadFraction, ConcreteAloneUnderTensionCarriesNone) {
    // Concrete carries no tension: of a tension load, or of a moment without enough
    // compression with it, no fraction at all is carried. The zero load is that section's
    // corner, and the fibres are left without stress.
    Model m;
    zor::test::gridColumn(m, 200, 200, 50, {});
    for (const auto& [P, MX, MY] : {std::array{-100.0, 0.0, 0.0}, {-100.0, 5.0, 0.0}, {0.0, 0.0, 10.0}, {1.0, 1000.0, 0.0}}) {
        EXPECT_EQ(CALC_LOAD_FRACTION(m, P, MX, MY), 0) << P << " " << MX;
        for (int i = 1; i <= m.NFIB; ++i) EXPECT_EQ(m.FIB[static_cast<std::size_t>(i)].STRESS, 0);
    }
    // With compression enough, a fraction: 100 kN at 10 mm from the centre of a
    // 200 mm square lies well inside its kern.
    EXPECT_GT(CALC_LOAD_FRACTION(m, 100, 1, 0), 1);
}

TEST(LoadFraction, SingularSectionShowsTheMessageThenStops) {
    Model m;
    addFibre(m, TY_REBAR, 1, 0, 1);
    addFibre(m, TY_REBAR, -1, 0, 1);
    m.FIB[1].E = m.FIB[2].E = 1;
    m.FIB[1].EPS = m.FIB[2].EPS = 0.5;  // left alone: the call stops before any iteration
    addCheckPoint(m, 0, 0);
    CapturedMessages shown;
    EXPECT_EQ(errorOf([&] { CALC_LOAD_FRACTION(m, 100, 0, 0); }), "Floating point division by zero");
    EXPECT_EQ(shown.texts, std::vector<std::string>{"Singular matrix."});
    EXPECT_EQ(m.FIB[1].EPS, 0.5);

    Model empty;
    shown.texts.clear();
    EXPECT_EQ(errorOf([&] { CALC_LOAD_FRACTION(empty, 100, 0, 0); }), "Floating point division by zero");
    EXPECT_EQ(shown.texts.size(), 1u);
}

TEST(LoadFraction, PureTensionYieldsEveryBar) {
    // No check point is compressed: the plane is scaled to -0.0035 at the most stretched
    // corner, every bar yields and the fraction is NMIN / P.
    Model m;
    symmetricColumn(m);
    CALC_NMAX(m);
    for (double P : {-100.0, -1000.0, -5000.0}) {
        const double lamda = CALC_LOAD_FRACTION(m, P, 0, 0);
        EXPECT_NEAR(lamda, m.NMIN / P, 0.001 * m.NMIN / P) << P;
    }
}

TEST(LoadFraction, TensionWithASmallMomentStaysInsideTheCurve) {
    Model m;
    symmetricColumn(m, 50);
    m.NPM = 30;
    RUN_PM_CURVE_ANALYSIS(m, 0);
    // The P-M curve about x as a closed polygon (moment across, axial force up).
    auto inside = [&](double M, double P) {
        bool in = false;
        const int n = 2 * m.NPM + 2;
        for (int i = 1, j = n; i <= n; j = i++) {
            const double xi = m.PM_M[i], yi = m.PM_P[i], xj = m.PM_M[j], yj = m.PM_P[j];
            if ((yi > P) != (yj > P) && M < (xj - xi) * (P - yi) / (yj - yi) + xi) in = !in;
        }
        return in;
    };
    for (const double M : {5.0, 20.0, -20.0}) {
        const double P = -1000;
        const double lamda = CALC_LOAD_FRACTION(m, P, 0, M);
        ASSERT_TRUE(std::isfinite(lamda));
        EXPECT_GT(lamda, 0) << M;
        EXPECT_GE(lamda * P, m.NMIN - 1e-6) << M;
        // Just inside: a little more of the load leaves the curve.
        EXPECT_TRUE(inside(0.99 * lamda * M, 0.99 * lamda * P)) << M;
        EXPECT_FALSE(inside(1.05 * lamda * M, 1.05 * lamda * P)) << M;
    }
}

TEST(LoadFraction, BatchEqualsCallsOneAfterAnother) {
    Model base;
    symmetricColumn(base, 50);
    std::vector<LoadCase> loads;
    for (int i = 0; i < 40; ++i) loads.push_back({-500.0 + 150.0 * i, 10.0 * (i % 7) - 30, 200.0 - 9.0 * i});

    Model sequential = base;
    std::vector<double> expected;
    for (const LoadCase& l : loads) expected.push_back(CALC_LOAD_FRACTION(sequential, l.P, l.MX, l.MY));

    for (int threads : {1, 3}) {
        setSolverThreads(threads);
        Model batch = base;
        std::vector<double> fractions = {9, 9};
        CALC_LOAD_FRACTIONS(batch, loads, fractions);
        EXPECT_EQ(fractions, expected) << threads;
        EXPECT_EQ(stateOf(batch), stateOf(sequential)) << threads;
    }
    setSolverThreads(0);
}

TEST(LoadFraction, BatchStopsAtTheFirstFailingLoad) {
    Model base;
    symmetricColumn(base, 50);
    std::vector<LoadCase> loads = {{500, 10, 20}, {1500, -40, 0}, {0, 0, 0}, {700, 0, 100}, {0, 0, 0}};
    Model sequential = base;
    std::vector<double> expected;
    expected.push_back(CALC_LOAD_FRACTION(sequential, 500, 10, 20));
    expected.push_back(CALC_LOAD_FRACTION(sequential, 1500, -40, 0));
    EXPECT_THROW(CALC_LOAD_FRACTION(sequential, 0, 0, 0), PlatformError);

    Model batch = base;
    std::vector<double> fractions;
    EXPECT_EQ(errorOf([&] { CALC_LOAD_FRACTIONS(batch, loads, fractions); }), "Invalid floating point operation");
    EXPECT_EQ(fractions, expected);
    EXPECT_EQ(stateOf(batch), stateOf(sequential));

    // A singular section: the message box once, then the error, nothing computed.
    Model empty;
    CapturedMessages shown;
    EXPECT_EQ(errorOf([&] { CALC_LOAD_FRACTIONS(empty, loads, fractions); }), "Floating point division by zero");
    EXPECT_TRUE(fractions.empty());
    EXPECT_EQ(shown.texts, std::vector<std::string>{"Singular matrix."});
}

// This load on the 50 mm grid column is one the elastic iteration does not settle within
// its iterations: the search over the limit states finds its fraction, and the fibres
// end on a limit state in equilibrium with the load.
TEST(LoadFraction, ALoadTheElasticIterationDoesNotSettleEndsInEquilibrium) {
    Model m;
    symmetricColumn(m, 50);
    const double a = 30 * std::numbers::pi / 180;
    const double P = -1500, MX = 100 * std::sin(a), MY = 100 * std::cos(a);
    Model literal = m;
    EXPECT_FALSE(zor::test::literalSolve(literal, P, MX, MY).result.converged);
    const double lamda = CALC_LOAD_FRACTION(m, P, MX, MY);
    const Equilibrium e = equilibriumOf(m, lamda, P, MX, MY);
    EXPECT_LT(e.err, 1e-9);
    EXPECT_LE(std::fabs(e.axialLeft), 1e-3);
    double most = -1;
    for (int i = 1; i <= m.NCFIB; ++i) most = std::max(most, m.CFIB[static_cast<std::size_t>(i)].EPS);
    EXPECT_NEAR(most, 0.0035, 1e-12);
}

// At zero axial force the plane a call ends with carries none: at most a newton, however
// large the moments (the error alone mixes N and N mm and would let kilonewtons pass).
TEST(LoadFraction, APlaneInEquilibriumLeavesNoAxialForceOver) {
    Model m;
    symmetricColumn(m, 20);
    for (const auto& [MX, MY] : {std::pair{0.0, 300.0}, {200.0, 0.0}, {150.0, -400.0}, {-50.0, 700.0}}) {
        const double lamda = CALC_LOAD_FRACTION(m, 0, MX, MY);
        const Equilibrium e = equilibriumOf(m, lamda, 0, MX, MY);
        EXPECT_LE(std::fabs(e.axialLeft), AXIAL_TOLERANCE) << MX << " " << MY;
        EXPECT_LT(e.err, FRACTION_TOLERANCE) << MX << " " << MY;
    }
}

// The beam reinforced on one face, meshed far too coarsely (54 fibres): a load whose
// plane the elastic iteration never settles gets its fraction from the limit states, in
// equilibrium. Another has none at all: pulled and bent the way this section's bars are
// too low to resist, it leaves the surface at the zero load, where the one-sided section
// has a corner.
TEST(LoadFraction, TheCoarseOneFaceBeamGetsItsFractionOrNone) {
    Model m = zor::test::meshedOneFaceColumn(200, 1);
    Model literal = m;
    EXPECT_FALSE(zor::test::literalSolve(literal, -400, 100, 300).result.converged);
    const double lamda = CALC_LOAD_FRACTION(m, -400, 100, 300);
    EXPECT_GT(lamda, 1);
    const Equilibrium e = equilibriumOf(m, lamda, -400, 100, 300);
    EXPECT_LT(e.err, 1e-9);
    EXPECT_LE(std::fabs(e.axialLeft), 1e-3);
    EXPECT_EQ(CALC_LOAD_FRACTION(m, -400, 0, 100), 0);
}

// A section a thousandth of a millimetre across under a load near the largest number:
// its fraction lies below the smallest number. The member check stops at that
// combination with its name before the solver's words, keeping the fractions before it.
TEST(LoadFraction, TheMemberCheckStopsAtALoadBeyondTheArithmetic) {
    Model m;
    zor::test::gridColumn(m, 0.001, 0.001, 0.0005, {});
    for (int threads : {1, 4}) {
        setSolverThreads(threads);
        Model check = m;
        check.FORCE = {TFORCE{}, TFORCE{-1e-9, 0, 1e-12, "A", 9}, TFORCE{-1.5e308, 0, 0, "B", 9}, TFORCE{-1e-9, 0, 0, "C", 9}};
        check.NFORCE = 3;
        check.CRIT_COMB = 2;
        EXPECT_EQ(errorOf([&] { checkMember(check); }),
                  "Load combination 2 \"B\": The load P = 1.5e+308 kN, Mx = 0.000 kNm, My = 0.000 kNm is too large "
                  "for the solver's arithmetic: its load fraction would lie below the smallest number");
        EXPECT_EQ(check.FORCE[1].LOAD_FRACTION, CALC_LOAD_FRACTION(m, 1e-9, 0, 1e-12));
        EXPECT_EQ(check.FORCE[2].LOAD_FRACTION, 9);
        EXPECT_EQ(check.FORCE[3].LOAD_FRACTION, 9);
        EXPECT_EQ(check.CRIT_COMB, 2);
    }
    setSolverThreads(0);
}

// Counts beyond their lists are a broken model, never read: the solver's section build
// and the squash load refuse it with the platform's error.
TEST(LoadFraction, CountsBeyondTheirListsAreRefusedNotRead) {
    for (int which = 0; which < 2; ++which) {
        Model m;
        symmetricColumn(m, 100);
        if (which == 0) m.NFIB = static_cast<int>(m.FIB.size()) + 5;
        else m.NCFIB = static_cast<int>(m.CFIB.size());
        const std::string error = "The fibre section does not match its lists: mesh the section again";
        EXPECT_EQ(errorOf([&] { CALC_LOAD_FRACTION(m, 100, 0, 0); }), error) << which;
        EXPECT_EQ(errorOf([&] { RUN_PM_CURVE_ANALYSIS(m, 0); }), error) << which;
        EXPECT_EQ(errorOf([&] { RUN_MM_CURVE_ANALYSIS(m, 0); }), error) << which;
    }
}
