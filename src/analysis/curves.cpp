#include "analysis/curves.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "analysis/load_fraction.h"
#include "analysis/parallel_runs.h"
#include "model/numbers.h"
#include "model/platform_error.h"
#include "model/work_progress.h"

namespace zor {

namespace {

constexpr double DEGREE = std::numbers::pi / 180;

}  // namespace

CapacityPoint momentCapacity(LimitPlanes& planes, const AxialLimits& limits, const MomentRay& ray, bool forceCarried,
                             const LimitPlanes::Slice* round) {
    if (limits.NMAX > limits.NMIN) {
        if (ray.NN == limits.NMIN) return {limits.MX_NMIN, limits.MY_NMIN, {}, std::nullopt};
        if (ray.NN == limits.NMAX) return {planes.squash().R[1] / 1e6, planes.squash().R[2] / 1e6, {}, std::nullopt};
    }
    const double size = std::hypot(ray.SINA, ray.COSA);
    const std::array<double, 2> u{ray.SINA / size, ray.COSA / size};
    std::optional<LimitPlanes::Crossing> c;
    try {
        const LimitPlanes::Slice own = round ? LimitPlanes::Slice{} : planes.sliceAt(ray.NN * 1000, DIRECTIONS_AROUND);
        c = planes.towards(ray.NN * 1000, {0, 0}, u, forceCarried, round ? round : &own);
    } catch (const PlatformError& e) {
        return {0, 0, "the solver stopped with \"" + e.text() + "\"", std::nullopt};
    }
    if (!c) return {0, 0, "no moment in its direction has a load fraction of 1", std::nullopt};
    // On the ray itself: its length along the direction asked for.
    return {c->length * u[0] / 1e6, c->length * u[1] / 1e6, {}, c->state.plane};
}

namespace {

// The moment capacity at the axial force NN in the direction (SINA, COSA), or the
// platform's error naming the point (`point` gives its name) and the force. The fibres
// are left in the limit state found. forceCarried: NN without a moment is carried; run:
// the section's limit states as a run set them up, and round: those at NN round the
// circle, when already found.
void capacityPoint(const FibreSection& section, SolverTrace& trace, const AxialLimits& limits, double NN, double SINA,
                   double COSA, bool forceCarried, const LimitPlanes* run, const LimitPlanes::Slice* round,
                   const std::function<std::string()>& point, double& MX, double& MY) {
    StressPass pass;
    CapacityPoint found;
    try {
        std::optional<LimitPlanes> own;
        if (run) own.emplace(*run, pass);
        else own.emplace(section, pass);
        found = momentCapacity(*own, limits, {NN, SINA, COSA}, forceCarried, round);
    } catch (const PlatformError& e) {
        found.failure = "the solver stopped with \"" + e.text() + "\"";
    }
    if (!found.found())
        throw PlatformError(Format("%s cannot be brought onto the capacity surface at the axial force %s kN: %s",
                                   {point(), messageNumber(NN, 3), found.failure}));
    if (found.plane) {
        trace.fibresSet = trace.checksSet = true;
        trace.fibrePlane = trace.checkPlane = *found.plane;
    }
    MX = found.MX;
    MY = found.MY;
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

void checkSteps(const char* curve, int n, int least, int most) {
    if (n < least)
        throw PlatformError(least > 0 ? Format("The %s step count %d is too small: a curve is run with at least %d steps",
                                               {curve, n, least})
                                      : Format("The %s step count %d is negative", {curve, n}));
    if (n > most)
        throw PlatformError(Format("The %s step count %d is too large: a curve is run with at most %d steps", {curve, n, most}));
}

}  // namespace

void checkPmSteps(int n, int least) { checkSteps("P-M", n, least, MAX_PM_STEPS); }
void checkMmSteps(int m, int least) { checkSteps("Myy-Mzz", m, least, MAX_MM_STEPS); }

void CALC_PMM_POINT(Model& m, double SINA, double COSA, double NN, double& MX, double& MY) {
    const AxialLimits limits = axialLimits(m);
    const FibreSection section = sectionOf(m);
    storeAfterRun(m, section, [&](SolverTrace& trace) {
        capacityPoint(section, trace, limits, NN, SINA, COSA, NN == 0, nullptr, nullptr,
                      [&] { return Format("The moment capacity at %s degrees", {messageNumber(std::atan2(SINA, COSA) / DEGREE, 2)}); },
                      MX, MY);
    });
}

// The calls of a P-M run, in the order a sequential run makes them: the two trial moments,
// the tension end point (no call: every steel fibre yields), the first branch, the second
// branch and the tension end point again, taken from the first.
void RUN_PM_CURVE_ANALYSIS(Model& m, double ANG) {
    const double sA = std::sin(ANG * DEGREE);
    const double cA = std::cos(ANG * DEGREE);
    const double sB = std::sin((ANG + 180) * DEGREE);
    const double cB = std::cos((ANG + 180) * DEGREE);
    checkSectionCanRun(m);
    const int n = m.NPM;
    checkPmSteps(n);
    planWork(2LL * n + 3);  // the two trials, the branches and the end point
    const AxialLimits limits = axialLimits(m);
    m.NMAX = limits.NMAX;
    m.NMIN = limits.NMIN;
    for (auto* list : {&m.PM_P, &m.PM_MX, &m.PM_MY, &m.PM_M}) sizeSlots(*list, 2 * n + 2);

    const FibreSection section = sectionOf(m);
    const double NMAX = m.NMAX;
    const double NMIN = m.NMIN;
    const int threads = solverThreads(section.fibres());

    // Trial moments near zero axial force, one call each.
    const double P0 = 0.01 * NMAX;
    std::vector<double> lamdaT;
    const double T = limits.trialMoment;
    const std::vector<CallOutcome> trials =
        solveLoads(section, {{P0, T * sA, T * cA}, {P0, T * sB, T * cB}}, threads, lamdaT);
    SolverTrace state;
    commitOutcome(m, section, state, trials[0]);
    commitOutcome(m, section, state, trials[1]);
    double t1x = lamdaT[0] * T * sA, t1y = lamdaT[0] * T * cA;
    double t2x = lamdaT[1] * T * sB, t2y = lamdaT[1] * T * cB;
    // A section without tension capacity carries no moment as P0 nears zero: the trial
    // lies at the corner of its surface, the zero load, and a branch line from (NMIN, 0)
    // would run along the axis. Its trial line runs instead through the moment capacity
    // at half the squash load (about the straight line between the corners there), so
    // that the branches spread over the whole curve.
    auto throughHalfSquash = [&](double lamda, double s, double c, double& tx, double& ty) {
        if (lamda > 0) return;
        StressPass pass;
        LimitPlanes planes(section, pass);
        const double N = planes.squash().R[0] / 2;
        const std::array<double, 2> O = planes.centreAt(N);
        const LimitPlanes::Slice round = planes.sliceAt(N, DIRECTIONS_AROUND);
        if (const std::optional<LimitPlanes::Crossing> x = planes.towards(N, O, {s, c}, true, &round)) {
            const double t = std::max(2 * (x->length + s * O[0] + c * O[1]) / 1e6, 0.0);
            tx = t * s;
            ty = t * c;
        }
    };
    throughHalfSquash(lamdaT[0], sA, cA, t1x, t1y);
    throughHalfSquash(lamdaT[1], sB, cB, t2x, t2y);

    CallOutcome endOutcome;
    double endMX = 0, endMY = 0;
    runCaptured(endOutcome, [&](SolverTrace& trace) {
        capacityPoint(section, trace, limits, NMIN, sA, cA, false, nullptr, nullptr,
                      [&] { return Format("The tension end point of the P-M curve at %s degrees", {messageNumber(ANG, 2)}); }, endMX,
                      endMY);
        workDone();
    });
    commitOutcome(m, section, state, endOutcome);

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
    const std::vector<CallOutcome> solved = solveLoads(section, branch, threads, lamdas);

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

namespace {

// Refuses a force the section does not carry without a moment about its centroid, naming
// the range it does carry so. At the tension and the squash load themselves the curve is
// the corner's one load whatever its moment.
void checkForceAloneCarried(const FibreSection& section, const AxialLimits& limits, double force) {
    if (force == 0 || force == limits.NMIN || force == limits.NMAX) return;
    LoadFractionWork work;
    SolverTrace unused;
    auto alone = [&](double P) { return P * convergedFraction(solveLoadFraction(section, work, unused, P, 0, 0), P, 0, 0); };
    const double carried = alone(force);
    if (!(carried / force < 1 - FRACTION_TOLERANCE)) return;
    const double most = alone(limits.NMAX);
    const double least = limits.NMIN < 0 ? alone(limits.NMIN) : 0.0;
    throw PlatformError(Format("The axial force %s kN has no Myy-Mzz curve: without a moment about its centroid the "
                               "section carries an axial force from %s kN to %s kN only",
                               {messageNumber(force, 3), messageNumber(least, 3), messageNumber(most, 3)}));
}

}  // namespace

// Every point of a Myy-Mzz run is its own search at the fixed axial force, so the points
// run on all cores and are handed back in angle order.
void RUN_MM_CURVE_ANALYSIS(Model& m, double AXIAL_FORCE) {
    checkSectionCanRun(m);
    checkMmSteps(m.NMM);
    // Beyond the limits no limit state carries the force, with or without a moment.
    const AxialLimits limits = axialLimits(m);
    if (AXIAL_FORCE > limits.NMAX || AXIAL_FORCE < limits.NMIN)
        throw PlatformError(Format("The axial force %s kN is outside what the section carries: "
                                   "NMIN = %s kN, NMAX = %s kN",
                                   {messageNumber(AXIAL_FORCE, 3), messageNumber(limits.NMIN, 3),
                                    messageNumber(limits.NMAX, 3)}));
    const FibreSection section = sectionOf(m);
    checkForceAloneCarried(section, limits, AXIAL_FORCE);
    const int count = m.NMM;
    planWork(count + 1LL);
    sizeSlots(m.MM_X, count);
    sizeSlots(m.MM_Y, count);
    std::vector<double> angles;
    for (int i = 0; i <= count; ++i) angles.push_back(fpDiv(i * 360.0, static_cast<double>(count)));

    // Every point searches the same limit states, found once round the circle (where that
    // stops on an error of the arithmetic, each point goes round itself and names it).
    const bool corner = AXIAL_FORCE == limits.NMIN || AXIAL_FORCE == limits.NMAX;
    StressPass pass;
    std::optional<LimitPlanes> planes;
    std::optional<LimitPlanes::Slice> round;
    try {
        planes.emplace(section, pass);
        if (!corner) round = planes->sliceAt(AXIAL_FORCE * 1000, DIRECTIONS_AROUND, solverThreads(section.fibres()));
    } catch (const PlatformError&) {
    }
    std::vector<double> mx(angles.size()), my(angles.size());
    const std::vector<CallOutcome> outcomes =
        runCapturedInOrder(static_cast<int>(angles.size()), solverThreads(section.fibres()), [&](int i, SolverTrace& trace) {
            const auto k = static_cast<std::size_t>(i);
            capacityPoint(section, trace, limits, AXIAL_FORCE, std::sin(angles[k] * DEGREE),
                          std::cos(angles[k] * DEGREE), true, planes ? &*planes : nullptr, round ? &*round : nullptr,
                          [&] { return Format("The Myy-Mzz point at %s degrees", {messageNumber(angles[k], 2)}); }, mx[k], my[k]);
        });
    SolverTrace state;
    for (int i = 0; i <= count; ++i) {
        const auto k = static_cast<std::size_t>(i);
        commitOutcome(m, section, state, outcomes[k]);
        m.MM_X[k] = mx[k];
        m.MM_Y[k] = my[k];
    }
    storeTrace(m, section, state);
}

}  // namespace zor
