#include "analysis/curves.h"

#include <algorithm>
#include <cmath>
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
// A trial shrunk below this share of the trial moment carries nothing; scaling it further
// only underflows.
constexpr double SMALLEST_TRIAL = 1e-15;
// A scaled trial that lands across the surface from the one before, with a load fraction
// within this of 1, ends the scaling (the first scaling, from the far trial, never does).
constexpr double CLOSE_CROSSING = 0.05;

// One trial of a search along the ray t (SINA, COSA), t >= 0 (kNm), with its load
// fraction: above 1 inside the capacity surface, below 1 beyond it.
struct Sample {
    double t, lamda;
};

// Brent's root search on g(t) = fraction - 1 from the bracket [in, out], one evaluation a
// step, its first step an interpolation through a third trial `near` as well when there
// is one; `evaluate` gives g at t and ends the search (true) once a trial lies on the
// surface. False when the bracket shrinks to rounding or `calls` run out first.
bool brent(Sample in, Sample out, std::optional<Sample> near, int calls,
           const std::function<bool(double t, double& g)>& evaluate) {
    double b = in.t, fb = in.lamda - 1, c = out.t, fc = out.lamda - 1;
    if (std::fabs(fc) < std::fabs(fb)) {
        std::swap(b, c);
        std::swap(fb, fc);
    }
    double a = c, fa = fc;
    if (near && near->lamda - 1 != fb && near->lamda - 1 != fc) {
        a = near->t;
        fa = near->lamda - 1;
    }
    double d = b - a, e = d;
    for (int call = 0;; ++call) {
        if ((fb > 0) == (fc > 0)) {
            c = a;
            fc = fa;
            d = e = b - a;
        }
        if (std::fabs(fc) < std::fabs(fb)) {
            a = b;
            b = c;
            c = a;
            fa = fb;
            fb = fc;
            fc = fa;
        }
        const double tol = 2 * std::numeric_limits<double>::epsilon() * std::fabs(b);
        const double half = (c - b) / 2;
        if (std::fabs(half) <= tol || call >= calls) return false;
        if (std::fabs(e) >= tol && std::fabs(fa) > std::fabs(fb)) {
            // Secant, or inverse quadratic interpolation through three trials.
            const double s = fb / fa;
            double p, q;
            if (a == c) {
                p = 2 * half * s;
                q = 1 - s;
            } else {
                const double qa = fa / fc, r = fb / fc;
                p = s * (2 * half * qa * (qa - r) - (b - a) * (r - 1));
                q = (qa - 1) * (r - 1) * (s - 1);
            }
            if (p > 0) q = -q;
            else p = -p;
            if (2 * p < std::min(3 * half * q - std::fabs(tol * q), std::fabs(e * q))) {
                e = d;
                d = p / q;
            } else {
                d = half;
                e = d;
            }
        } else {
            d = half;
            e = d;
        }
        a = b;
        fa = fb;
        b += std::fabs(d) > tol ? d : (half > 0 ? tol : -tol);
        if (evaluate(b, fb)) return true;
    }
}

// The trials of one search in order of t, and where to try next until one lies inside.
// Were the solver's fractions exact, the loads the section carries would form a convex
// set around the origin, 1 / fraction would be convex along the ray, and the ray would
// be inside on one interval at most, the capacity being its far end. The fibre solution
// dips and jumps here and there, so a search that finds no way in by that rule also
// looks along the ray before it gives up.
class RaySearch {
public:
    // zeroAllowed: whether the force alone (t = 0) is a load that has a fraction.
    explicit RaySearch(bool zeroAllowed) : zeroAllowed_(zeroAllowed) {}

    void add(double t, double lamda) {
        if (!(t >= 0) || !std::isfinite(t)) return;  // a fraction below 0 turned the trial round
        const Sample s{t, lamda};
        samples_.insert(
            std::upper_bound(samples_.begin(), samples_.end(), s, [](const Sample& a, const Sample& b) { return a.t < b.t; }),
            s);
    }

    // The farthest trial inside and the one next beyond it: the capacity lies between.
    // `near` gets the trial next to the pair, to steer the first step.
    bool bracket(Sample& in, Sample& out, std::optional<Sample>& near) const {
        const auto i = std::find_if(samples_.rbegin(), samples_.rend(), [](const Sample& x) { return x.lamda > 1; });
        if (i == samples_.rend() || i == samples_.rbegin()) return false;
        in = *i;
        out = *std::prev(i);
        near.reset();
        if (std::next(i) != samples_.rend()) near = *std::next(i);
        if (std::prev(i) != samples_.rbegin() && (!near || std::prev(i, 2)->t - out.t < in.t - near->t))
            near = *std::prev(i, 2);
        return true;
    }

    // The next moment to try while there is no bracket; nothing when the ray passes the
    // surface by.
    std::optional<double> next() {
        const std::vector<Sample>& s = samples_;
        const std::size_t n = s.size();
        if (n == 0) return std::nullopt;
        std::size_t j = 0;  // the trial nearest the inside: the largest fraction
        for (std::size_t i = 1; i < n; ++i)
            if (s[i].lamda > s[j].lamda) j = i;
        if (s[j].lamda > 1 || (j + 1 == n && n > 1)) return fresh(2 * s[n - 1].t);  // inside, or rising, at the end
        if (j == 0 && n > 1) {
            // Every larger moment lies farther out. The secant of 1 / fraction through the
            // two smallest moments comes down on the surface at or beyond its far end.
            const std::optional<double> h0 = gauge(s[0].lamda), h1 = gauge(s[1].lamda);
            if (h0 && h1 && *h1 > *h0) {
                const double t = s[0].t - *h0 * ((s[1].t - s[0].t) / (*h1 - *h0));
                if (t > 0 && t < s[0].t) return fresh(t);
            }
        }
        if (zeroAllowed_ && !has(0)) return 0.0;
        // A look along the ray below the best trial, in eighths.
        if (scanTop_ == 0) scanTop_ = s[j].t;
        while (scanStep_ < 8) {
            const double t = scanTop_ * scanStep_++ / 8;
            if (t > 0 && !has(t)) return t;
        }
        // Then the best trial's neighbourhood, by golden sections.
        if (j > 0 && j + 1 < n) {
            const double a = s[j - 1].t, b = s[j].t, c = s[j + 1].t;
            constexpr double GOLDEN = 0.3819660112501051;
            if (c - a > 1e-6 * c) return fresh(b - a > c - b ? b - GOLDEN * (b - a) : b + GOLDEN * (c - b));
        }
        // With NN = 0 the force alone is no load: down to a trace of moment instead.
        if (!zeroAllowed_ && s[0].t > 1e-9 * s[n - 1].t) return fresh(s[0].t / 2);
        return std::nullopt;
    }

    // The trial whose load fraction lies nearest 1 (of two as near, the larger moment), when
    // that is within the solver's own tolerance.
    std::optional<Sample> nearest() const {
        std::optional<Sample> best;
        for (const Sample& x : samples_)
            if (std::fabs(x.lamda - 1) < FRACTION_TOLERANCE && (!best || std::fabs(x.lamda - 1) <= std::fabs(best->lamda - 1)))
                best = x;
        return best;
    }

private:
    bool has(double t) const {
        return std::any_of(samples_.begin(), samples_.end(), [&](const Sample& x) { return x.t == t; });
    }
    std::optional<double> fresh(double t) const {
        if (!std::isfinite(t) || has(t)) return std::nullopt;
        return t;
    }
    // 1 / fraction - 1: below 0 inside, above 0 beyond. A fraction of 0 or less lies beyond
    // every finite one.
    static std::optional<double> gauge(double lamda) {
        if (!(lamda > 0)) return std::nullopt;
        const double h = 1 / lamda - 1;
        if (!std::isfinite(h)) return std::nullopt;
        return h;
    }

    bool zeroAllowed_;
    std::vector<Sample> samples_;
    double scanTop_ = 0;
    int scanStep_ = 1;
};

}  // namespace

CapacityPoint momentCapacity(const std::function<double(double MX, double MY)>& fraction, const AxialLimits& limits,
                             const MomentRay& ray, const MomentSearch& start) {
    const double NN = ray.NN, SINA = ray.SINA, COSA = ray.COSA;
    // At the tension load every steel fibre yields: the capacity is that one load. (A
    // section without fibres has none; its solver call reports it.)
    if (NN == limits.NMIN && limits.NMAX > limits.NMIN) return {limits.MX_NMIN, limits.MY_NMIN, {}};
    CapacityPoint point;
    auto on = [&](double t, double lamda) {
        if (!(std::fabs(lamda - 1) < SURFACE_TOLERANCE)) return false;
        point.MX = t * SINA;
        point.MY = t * COSA;
        return true;
    };
    // No moment at all with NN = 0 is no load: it has no fraction.
    RaySearch search(NN != 0);

    // The trial scaled by its load fraction: quick where the fraction changes fast with the
    // moment, but it creeps where it changes slowly (near the squash load). A trial that
    // shrinks to nothing (the force alone lies beyond the surface) is left to the search,
    // and so is one that has just stepped across the surface close by: the pair on either
    // side brackets the capacity, which the search then finds in fewer calls.
    const double trial = limits.trialMoment;
    double mx = trial * SINA, my = trial * COSA, t = trial, lamda = 1, previous = 1;
    for (int call = 1; call <= start.calls && t > SMALLEST_TRIAL * trial; ++call) {
        mx *= lamda;
        my *= lamda;
        t *= lamda;
        lamda = fraction(mx, my);
        if (std::fabs(lamda - 1) < SURFACE_TOLERANCE) return {mx, my, {}};
        // With no axial force only the moment's direction reaches the solver: the trial
        // times its fraction is the capacity, and solving it once more would only repeat
        // this call (to the rounding of the load).
        if (NN == 0 && lamda > 0 && std::isfinite(mx * lamda) && std::isfinite(my * lamda))
            return {mx * lamda, my * lamda, {}};
        const bool crossed = call > 2 && (lamda > 1) != (previous > 1) && std::fabs(lamda - 1) < CLOSE_CROSSING;
        previous = lamda;
        search.add(t, lamda);
        if (std::fabs(lamda - 1) < start.tolerance || crossed) break;
    }

    // Then onto the surface by a root search on t, one call a step.
    auto settled = [&](const char* failure) {
        if (const std::optional<Sample> s = search.nearest()) return CapacityPoint{s->t * SINA, s->t * COSA, {}};
        return CapacityPoint{0, 0, failure};
    };
    try {
        int calls = SURFACE_CALLS;
        auto evaluate = [&](double at, double& g) {
            --calls;
            const double l = fraction(at * SINA, at * COSA);
            g = l - 1;
            search.add(at, l);
            return on(at, l);
        };
        while (calls > 0) {
            Sample in{}, out{};
            std::optional<Sample> near;
            if (search.bracket(in, out, near)) {
                if (brent(in, out, near, calls, evaluate)) return point;
                return settled("its load fraction does not settle at 1");
            }
            const std::optional<double> next = search.next();
            if (!next) break;
            double g = 0;
            if (evaluate(*next, g)) return point;
        }
    } catch (const PlatformError& e) {
        return {0, 0, "the solver stopped with \"" + e.text() + "\""};
    }
    return settled("no moment in its direction has a load fraction of 1");
}

namespace {

// The moment capacity at the axial force NN in the direction (SINA, COSA), or the
// platform's error naming the point (`point` gives its name) and the force.
void capacityPoint(const FibreSection& section, SolverTrace& trace, const AxialLimits& limits, double NN, double SINA,
                   double COSA, const MomentSearch& start, const std::function<std::string()>& point, double& MX,
                   double& MY) {
    LoadFractionWork work;
    auto fraction = [&](double mx, double my) {
        return convergedFraction(solveLoadFraction(section, work, trace, NN, mx, my), NN, mx, my);
    };
    const CapacityPoint found = momentCapacity(fraction, limits, {NN, SINA, COSA}, start);
    if (!found.found())
        throw PlatformError(Format("%s cannot be brought onto the capacity surface at the axial force %s kN: %s",
                                   {point(), messageNumber(NN, 3), found.failure}));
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
        capacityPoint(section, trace, limits, NN, SINA, COSA, PMM_POINT_START,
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
    const double t1x = lamdaT[0] * T * sA, t1y = lamdaT[0] * T * cA;
    const double t2x = lamdaT[1] * T * sB, t2y = lamdaT[1] * T * cB;

    CallOutcome endOutcome;
    double endMX = 0, endMY = 0;
    runCaptured(endOutcome, [&](SolverTrace& trace) {
        capacityPoint(section, trace, limits, NMIN, sA, cA, PMM_POINT_START,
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
// the range it does carry so. At the tension load itself every steel fibre yields, and
// the curve is that one load whatever its moment.
void checkForceAloneCarried(const FibreSection& section, const AxialLimits& limits, double force) {
    if (force == 0 || force == limits.NMIN) return;
    LoadFractionWork work;
    SolverTrace unused;
    auto alone = [&](double P) { return P * convergedFraction(solveLoadFraction(section, work, unused, P, 0, 0), P, 0, 0); };
    const double carried = alone(force);
    if (!(carried / force < 1 - SURFACE_TOLERANCE)) return;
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
    // Beyond the limits no moment can be carried: the first search would spend its
    // thousand calls on a fraction below 1 before it found no point.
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

    std::vector<double> mx(angles.size()), my(angles.size());
    const std::vector<CallOutcome> outcomes =
        runCapturedInOrder(static_cast<int>(angles.size()), solverThreads(section.fibres()), [&](int i, SolverTrace& trace) {
            const auto k = static_cast<std::size_t>(i);
            capacityPoint(section, trace, limits, AXIAL_FORCE, std::sin(angles[k] * DEGREE),
                          std::cos(angles[k] * DEGREE), MM_POINT_START,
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
