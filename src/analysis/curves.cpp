#include "analysis/curves.h"

#include <atomic>
#include <cmath>
#include <numbers>

#include "analysis/load_fraction.h"
#include "analysis/parallel_runs.h"
#include "model/numbers.h"
#include "model/platform_error.h"
#include "model/work_progress.h"

namespace zor {

namespace {

constexpr double TRIAL_MOMENT = 1e6;  // kNm: far beyond any capacity, so only its direction counts
constexpr double DEGREE = std::numbers::pi / 180;

// Scales a trial moment (mx, my) at the fixed axial force P by its load fraction until the
// fraction is within `tolerance` of 1 or `calls` solver calls are spent. Leaves the last
// trial in (mx, my) and returns its load fraction. A set `cancel` ends the search early
// (its result is then of no use).
double searchMoment(const FibreSection& section, SolverTrace& trace, double P, double& mx, double& my,
                    double tolerance, int calls, const std::atomic<bool>* cancel = nullptr) {
    LoadFractionWork work;
    double lamda = 1;
    for (int call = 1; call <= calls; ++call) {
        if (cancel && cancel->load()) break;
        mx *= lamda;
        my *= lamda;
        lamda = solveLoadFraction(section, work, trace, P, mx, my);
        if (std::fabs(lamda - 1) < tolerance) break;
    }
    return lamda;
}

// The moment capacity at the axial force NN in the direction (SINA, COSA): the last trial,
// not multiplied by its load fraction.
void pmmPoint(const FibreSection& section, SolverTrace& trace, double SINA, double COSA, double NN, double& MX,
              double& MY, const std::atomic<bool>* cancel = nullptr) {
    double mx = TRIAL_MOMENT * SINA;
    double my = TRIAL_MOMENT * COSA;
    searchMoment(section, trace, NN, mx, my, 0.001, 100, cancel);
    MX = mx;
    MY = my;
}

void storePmPoint(Model& m, int k, double P, double MX, double MY, double sign) {
    const auto s = static_cast<std::size_t>(k);
    m.PM_P[s] = P;
    m.PM_MX[s] = MX;
    m.PM_MY[s] = MY;
    m.PM_M[s] = sign * fpSqrt(MX * MX + MY * MY);
}

}  // namespace

namespace {

void checkSteps(const char* curve, int n, int most) {
    if (n < 0) throw PlatformError(Format("The %s step count %d is negative", {curve, n}));
    if (n > most)
        throw PlatformError(Format("The %s step count %d is too large: a curve is run with at most %d steps", {curve, n, most}));
}

}  // namespace

void checkPmSteps(int n) { checkSteps("P-M", n, MAX_PM_STEPS); }
void checkMmSteps(int m) { checkSteps("Myy-Mzz", m, MAX_MM_STEPS); }

void CALC_PMM_POINT(Model& m, double SINA, double COSA, double NN, double& MX, double& MY) {
    const FibreSection section = sectionOf(m);
    storeAfterRun(m, section, [&](SolverTrace& trace) { pmmPoint(section, trace, SINA, COSA, NN, MX, MY); });
}

// The calls of a P-M run, in the order a sequential run makes them: the two trial moments,
// the tension end point, the first branch, the second branch and the tension end point
// again. The end point's search depends on nothing else, so it runs beside the rest; its
// second visit repeats the same calls and is taken from the first.
void RUN_PM_CURVE_ANALYSIS(Model& m, double ANG) {
    const double sA = std::sin(ANG * DEGREE);
    const double cA = std::cos(ANG * DEGREE);
    const double sB = std::sin((ANG + 180) * DEGREE);
    const double cB = std::cos((ANG + 180) * DEGREE);
    checkSectionCanRun(m);
    const int n = m.NPM;
    checkPmSteps(n);
    planWork(2LL * n + 3);  // the two trials, the branches and the end point
    CALC_NMAX(m);
    for (auto* list : {&m.PM_P, &m.PM_MX, &m.PM_MY, &m.PM_M}) sizeSlots(*list, 2 * n + 2);

    const FibreSection section = sectionOf(m);
    const double NMAX = m.NMAX;
    const double NMIN = m.NMIN;
    const int threads = solverThreads(section.fibres());

    std::atomic<bool> cancel{false};
    CallOutcome endOutcome;
    double endMX = 0, endMY = 0;
    SideTask endPoint(threads, [&] {
        runCaptured(endOutcome,
                    [&](SolverTrace& trace) {
                        pmmPoint(section, trace, sA, cA, NMIN, endMX, endMY, &cancel);
                        workDone();
                    });
    });
    const int others = std::max(1, threads - 1);

    // Trial moments near zero axial force, one call each.
    const double P0 = 0.01 * NMAX;
    std::vector<double> lamdaT;
    const std::vector<CallOutcome> trials = solveLoads(
        section, {{P0, TRIAL_MOMENT * sA, TRIAL_MOMENT * cA}, {P0, TRIAL_MOMENT * sB, TRIAL_MOMENT * cB}}, others,
        lamdaT);
    if (trials[0].error || trials[1].error) cancel = true;
    SolverTrace state;
    commitOutcome(m, section, state, trials[0]);
    commitOutcome(m, section, state, trials[1]);
    const double t1x = lamdaT[0] * TRIAL_MOMENT * sA, t1y = lamdaT[0] * TRIAL_MOMENT * cA;
    const double t2x = lamdaT[1] * TRIAL_MOMENT * sB, t2y = lamdaT[1] * TRIAL_MOMENT * cB;

    // The branch trials run on straight lines from (NMIN, t) to (NMAX, 0). With n = 1 the
    // step divides by zero; a sequential run meets that after point 1, so the error waits.
    std::vector<LoadCase> branch;
    std::exception_ptr stepError;
    try {
        auto trial = [&](int i, double tx, double ty) {
            const double P = NMIN + fpDiv(NMAX - NMIN, static_cast<double>(n - 1)) * (i - 1);
            const double MX = tx + fpDiv(0 - tx, static_cast<double>(n - 1)) * (i - 1);
            const double MY = ty + fpDiv(0 - ty, static_cast<double>(n - 1)) * (i - 1);
            branch.push_back({P, MX, MY});
        };
        for (int i = 1; i <= n; ++i) trial(i, t1x, t1y);
        for (int i = n; i >= 1; --i) trial(i, t2x, t2y);
    } catch (...) {
        stepError = std::current_exception();
        branch.clear();
    }
    std::vector<double> lamdas;
    const std::vector<CallOutcome> solved = solveLoads(section, branch, others, lamdas);

    endPoint.wait();
    commitOutcome(m, section, state, endOutcome);
    storePmPoint(m, 1, NMIN, endMX, endMY, +1);
    if (stepError) {
        storeTrace(m, section, state);
        std::rethrow_exception(stepError);
    }
    for (int j = 0; j < static_cast<int>(branch.size()); ++j) {
        const LoadCase& trial = branch[static_cast<std::size_t>(j)];
        const double lamda = lamdas[static_cast<std::size_t>(j)];
        commitOutcome(m, section, state, solved[static_cast<std::size_t>(j)]);
        storePmPoint(m, j + 2, trial.P * lamda, trial.MX * lamda, trial.MY * lamda, j < n ? +1 : -1);
    }
    state.after(endOutcome.trace);
    storePmPoint(m, 2 * n + 2, NMIN, endMX, endMY, +1);
    storeTrace(m, section, state);
}

// Every point of a Myy-Mzz run is its own search at the fixed axial force, so the points
// run on all cores and are handed back in angle order.
void RUN_MM_CURVE_ANALYSIS(Model& m, double AXIAL_FORCE) {
    checkSectionCanRun(m);
    checkMmSteps(m.NMM);
    // Beyond the limits no moment can be carried: every search would spend its thousand
    // calls on a fraction below 1 and end on a curve of zeros.
    const AxialLimits limits = axialLimits(m);
    if (AXIAL_FORCE > limits.NMAX || AXIAL_FORCE < limits.NMIN)
        throw PlatformError(Format("The axial force %0.3F kN is outside what the section carries: "
                                   "NMIN = %0.3F kN, NMAX = %0.3F kN",
                                   {AXIAL_FORCE, limits.NMIN, limits.NMAX}));
    const int count = m.NMM;
    planWork(count + 1LL);
    sizeSlots(m.MM_X, count);
    sizeSlots(m.MM_Y, count);
    std::vector<double> angles;
    for (int i = 0; i <= count; ++i) angles.push_back(fpDiv(i * 360.0, static_cast<double>(count)));

    const FibreSection section = sectionOf(m);
    std::vector<double> mx(angles.size()), my(angles.size()), lamda(angles.size());
    const std::vector<CallOutcome> outcomes =
        runCapturedInOrder(static_cast<int>(angles.size()), solverThreads(section.fibres()), [&](int i, SolverTrace& trace) {
            const auto k = static_cast<std::size_t>(i);
            mx[k] = TRIAL_MOMENT * std::sin(angles[k] * DEGREE);
            my[k] = TRIAL_MOMENT * std::cos(angles[k] * DEGREE);
            // Solving the last trial once more, as the search ends, gives the same fraction.
            lamda[k] = searchMoment(section, trace, AXIAL_FORCE, mx[k], my[k], 0.01, 1000);
        });
    SolverTrace state;
    for (int i = 0; i <= count; ++i) {
        const auto k = static_cast<std::size_t>(i);
        commitOutcome(m, section, state, outcomes[k]);
        m.MM_X[k] = mx[k] * lamda[k];
        m.MM_Y[k] = my[k] * lamda[k];
    }
    storeTrace(m, section, state);
}

}  // namespace zor
