#include "analysis/load_fraction.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

#include "analysis/limit_planes.h"
#include "analysis/parallel_runs.h"
#include "analysis/solver.h"
#include "model/numbers.h"
#include "model/platform_error.h"
#include "model/work_progress.h"

namespace zor {

double CALC_SKL(int N, const matrx2& KK, const std::vector<double>& S, const std::vector<double>& L) {
    double skl = 0;
    for (int j = 1; j <= N; ++j) {
        double column = 0;
        for (int i = 1; i <= N; ++i) column += S[i] * KK[i][j];
        skl += column * L[j];
    }
    return skl;
}

double CALC_LKL(int N, const matrx2& KK, const std::vector<double>& L) { return CALC_SKL(N, KK, L, L); }

void CALC_KLS(const matrx2& KK, double LAMDA, const std::vector<double>& LL, const std::vector<double>& SS,
              const std::vector<double>& ABC, std::vector<double>& ABC2) {
    for (int i = 1; i <= 3; ++i) {
        double sum = 0;
        for (int j = 1; j <= 3; ++j) sum += KK[j][i] * (LAMDA * LL[j] - SS[j]);
        ABC2[i] = ABC[i] + sum;
    }
}

namespace {

double norm3(double a, double b, double c) { return fpSqrt(a * a + b * b + c * c); }

// Brings the load near 1 by a power of two, into LL (N, N mm, N mm). Only the load's
// direction enters the iteration, and such a factor changes none of its roundings: every
// plane, stress and error stays the same to the bit, and the fraction comes out
// multiplied by the factor. So a load of 1e300 kN or 1e-300 kN does not overflow the
// products of the load with itself (which gave a fraction of 0 without a word) or
// underflow them. Returns the factor's exponent.
int scaleLoad(std::vector<double>& LL, double P, double MX, double MY) {
    int exponent = 0;
    std::frexp(std::max({std::fabs(P), std::fabs(MX), std::fabs(MY)}), &exponent);
    LL[1] = std::ldexp(P, -exponent) * 1000;
    LL[2] = std::ldexp(MX, -exponent) * 1e6;
    LL[3] = std::ldexp(MY, -exponent) * 1e6;
    // A load of nothing has no direction: the projection onto it is 0 / 0.
    if (LL[1] == 0 && LL[2] == 0 && LL[3] == 0) throw PlatformError(ERR_INVALID_OP);
    return exponent;
}

// The check points' strains under the plane a: the largest and the least, and where the
// largest lies.
struct CheckStrains {
    double most = 0, least = 0;
    int mostAt = -1;
};
CheckStrains checkStrains(const FibreSection& section, const std::array<double, 3>& a) {
    CheckStrains c;
    for (int i = 0; i < section.checkPoints(); ++i) {
        const double eps = section.checkStrain(a, i);
        if (eps > c.most) {
            c.most = eps;
            c.mostAt = i;
        }
        c.least = std::min(c.least, eps);
    }
    return c;
}

// How the elastic iteration ended: its last fraction, and whether the plane it ended on
// (scaled) was a limit state, with the check point at the ultimate strain.
struct ElasticEnd {
    FractionResult result;
    bool limitState = false;
    std::array<double, 3> plane{};
    int governing = -1;
};

// The load-fraction iteration on the section's elastic stiffness, as the program has
// always made it: the plane is scaled so that its most compressed check point reaches the
// ultimate strain, its resultants are projected onto the load in the metric of the
// inverted stiffness, and the plane is corrected by that inverse, until the resultants
// are parallel to the load. A plane that compresses no check point reuses the previous
// factor. Until some iteration has found compression there is none to reuse: the load is
// then tension-dominated, and the plane is scaled so that its most stretched check point
// reaches the ultimate strain in tension, which yields every bar of a section in uniform
// tension. A plane with no strain at any check point (no check points at all) is left
// unscaled. The iteration stops where the resultants vanish: no fraction of them points
// along the load.
ElasticEnd elasticIteration(const FibreSection& section, LoadFractionWork& work, SolverTrace& trace, int exponent) {
    const matrx2& KK = work.KK;
    const std::vector<double>& LL = work.LL;
    std::vector<double>& ABC = work.ABC;
    std::vector<double>& SS = work.SS;
    const double lkl = CALC_LKL(3, KK, LL);
    double scale = 1;
    bool compressionFactor = false;
    ElasticEnd end;
    for (int r = 1; r <= ELASTIC_ITERATIONS; ++r) {
        pollCancel();
        std::array<double, 3> a{ABC[1], ABC[2], ABC[3]};
        const CheckStrains c = checkStrains(section, a);
        trace.checksSet = true;
        trace.checkPlane = a;
        if (r == 1) {
            // The elastic plane still carries the load's factor: the check points get it
            // as the load itself gives it (where that is a number at all).
            const std::array<double, 3> own{std::ldexp(a[0], exponent), std::ldexp(a[1], exponent),
                                            std::ldexp(a[2], exponent)};
            if (std::isfinite(own[0]) && std::isfinite(own[1]) && std::isfinite(own[2])) trace.checkPlane = own;
        }
        if (c.most != 0) {
            scale = ULTIMATE_STRAIN / c.most;
            compressionFactor = true;
        } else if (!compressionFactor) {
            scale = c.least != 0 ? -ULTIMATE_STRAIN / c.least : 1.0;
        }
        for (int k = 0; k < 3; ++k) {
            ABC[k + 1] = checked(a[k] * scale);
            a[k] = ABC[k + 1];
        }
        trace.fibresSet = true;
        trace.fibrePlane = a;
        const std::array<double, 3> sums = resultantsOf(section, a, work.pass);
        for (int k = 0; k < 3; ++k) SS[k + 1] = checked(sums[k]);

        const double lamda = fpDiv(CALC_SKL(3, KK, SS, LL), lkl);
        const double size = norm3(SS[1], SS[2], SS[3]);
        end.result = FractionResult{};
        end.result.lamda = lamda;
        end.result.err = std::numeric_limits<double>::infinity();
        end.result.axialLeft = lamda * LL[1] - SS[1];
        end.result.iterations = r;
        end.limitState = c.most != 0;
        end.plane = a;
        end.governing = c.mostAt;
        if (size == 0) break;
        end.result.err = norm3(lamda * LL[1] - SS[1], lamda * LL[2] - SS[2], lamda * LL[3] - SS[3]) / size;
        end.result.converged =
            end.result.err < FRACTION_TOLERANCE && std::fabs(end.result.axialLeft) <= axialTolerance(SS[1]);
        CALC_KLS(KK, lamda, LL, SS, ABC, work.ABC2);
        for (int k = 1; k <= 3; ++k) ABC[k] = checked(work.ABC2[k]);
        if (end.result.err < FRACTION_TOLERANCE) break;
    }
    return end;
}

// The farthest check point's distance from the centre (mm, at least 1): moments over it
// compare with axial forces.
double checkReach(const FibreSection& section) {
    double reach = 1;
    for (int i = 0; i < section.checkPoints(); ++i) reach = std::max(reach, std::hypot(section.CX[i], section.CY[i]));
    return reach;
}

double det3(const std::array<double, 3>& a, const std::array<double, 3>& b, const std::array<double, 3>& c) {
    return a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0]) + a[2] * (b[0] * c[1] - b[1] * c[0]);
}

// How the resultants move on the limit states near the plane a, whose check point
// `governing` is at the ultimate strain: as the strain gradient turns about that point,
// along T1 = Kt (-x, 1, 0) and T2 = Kt (-y, 0, 1), Kt the fibres' tangent stiffness. All
// fibres past the slopes of their laws (the uniform ultimate strain) move nothing.
struct LimitTangents {
    std::array<double, 3> T1{}, T2{};
    bool still = false;
};
LimitTangents limitTangents(const FibreSection& section, const std::array<double, 3>& a, int governing) {
    const StiffnessSums t = tangentStiffness(section, a);
    LimitTangents tangents;
    tangents.still = t.s11 == 0 && t.s22 == 0 && t.s33 == 0;
    const double x = section.CX[static_cast<std::size_t>(governing)], y = section.CY[static_cast<std::size_t>(governing)];
    tangents.T1 = {t.s12 - x * t.s11, t.s22 - x * t.s12, t.s23 - x * t.s13};
    tangents.T2 = {t.s13 - y * t.s11, t.s23 - y * t.s12, t.s33 - y * t.s13};
    return tangents;
}

// The solution (d1, d2, dl) of d1 T1 + d2 T2 - dl L = r, none where the ray runs along
// the tangent plane. Moments are taken over the section's reach so that the rows compare
// (the ratios of determinants do not depend on it, only the test for a glancing ray).
std::optional<std::array<double, 3>> alongTangents(const FibreSection& section, const LimitTangents& t,
                                                   const std::array<double, 3>& L, const std::array<double, 3>& r) {
    const double reach = checkReach(section);
    auto scaled = [&](const std::array<double, 3>& v) { return std::array<double, 3>{v[0], v[1] / reach, v[2] / reach}; };
    auto size = [](const std::array<double, 3>& v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); };
    const std::array<double, 3> a = scaled(t.T1), b = scaled(t.T2), l = scaled(L), q = scaled(r);
    const std::array<double, 3> minusL{-l[0], -l[1], -l[2]};
    const double across = det3(a, b, minusL);
    if (!(std::fabs(across) > 1e-12 * size(l) * size(a) * size(b))) return std::nullopt;
    return std::array<double, 3>{det3(q, b, minusL) / across, det3(a, q, minusL) / across, det3(a, b, q) / across};
}

// Whether the ray of the load meets the limit states within the tolerance of its
// fraction next to where the elastic iteration ended. There its resultants lie on the
// limit states, within FRACTION_TOLERANCE of the ray; near the ray, but where the ray
// meets the limit states at a glancing angle (close to a corner of the surface), the
// fraction can lie much further off. To first order lamda LL - SS = (lamda - lamda*) LL -
// d1 T1 - d2 T2 along the limit states' tangents, which gives lamda*. Where no fibre has a
// slope left the resultants sit on the squash corner itself.
bool meetsTheRayNearby(const FibreSection& section, const ElasticEnd& end, const std::vector<double>& LL,
                       const std::vector<double>& SS) {
    const LimitTangents t = limitTangents(section, end.plane, end.governing);
    if (t.still) return true;
    const double lamda = end.result.lamda;
    const std::optional<std::array<double, 3>> d =
        alongTangents(section, t, {LL[1], LL[2], LL[3]},
                      {lamda * LL[1] - SS[1], lamda * LL[2] - SS[2], lamda * LL[3] - SS[3]});
    return d && std::fabs((*d)[2]) <= FRACTION_TOLERANCE * lamda;
}

// Newton's steps on the limit states from where the elastic iteration ended on one: the
// strain gradient turns about the governing check point and the fraction moves until the
// resultants are the fraction times the load (to a hundred times the solver's tolerance,
// and within axialTolerance). After each step the plane is scaled to the ultimate strain
// again, which may hand the limit to another check point. None where a step leads no
// nearer, or after POLISH_STEPS.
constexpr int POLISH_STEPS = 8;
// The elastic iteration's error below which its plane is near enough for Newton's steps.
constexpr double POLISH_FROM = 1e-2;
std::optional<FractionResult> polished(const FibreSection& section, LoadFractionWork& work, const ElasticEnd& end,
                                       SolverTrace& trace) {
    const std::array<double, 3> L{work.LL[1], work.LL[2], work.LL[3]};
    std::array<double, 3> a = end.plane;
    std::array<double, 3> R{work.SS[1], work.SS[2], work.SS[3]};
    double lamda = end.result.lamda;
    int governing = end.governing;
    auto miss = [&](double l, const std::array<double, 3>& r) {
        return norm3(l * L[0] - r[0], l * L[1] - r[1], l * L[2] - r[2]) / norm3(r[0], r[1], r[2]);
    };
    // Progress is measured with the moments over the section's reach, so that the axial
    // force counts as much as they do.
    const double reach = checkReach(section);
    auto away = [&](double l, const std::array<double, 3>& r) {
        return norm3(l * L[0] - r[0], (l * L[1] - r[1]) / reach, (l * L[2] - r[2]) / reach) /
               norm3(r[0], r[1] / reach, r[2] / reach);
    };
    for (int step = 0; step < POLISH_STEPS; ++step) {
        const double err = miss(lamda, R);
        if (err < FRACTION_TOLERANCE / 100 && std::fabs(lamda * L[0] - R[0]) <= axialTolerance(R[0])) {
            FractionResult result;
            result.lamda = lamda;
            result.converged = true;
            result.err = err;
            result.axialLeft = lamda * L[0] - R[0];
            result.iterations = end.result.iterations + step;
            for (int k = 0; k < 3; ++k) work.SS[k + 1] = R[k];
            trace.fibresSet = trace.checksSet = true;
            trace.fibrePlane = trace.checkPlane = a;
            return result;
        }
        const LimitTangents t = limitTangents(section, a, governing);
        const std::optional<std::array<double, 3>> d =
            alongTangents(section, t, L, {lamda * L[0] - R[0], lamda * L[1] - R[1], lamda * L[2] - R[2]});
        if (t.still || !d) return std::nullopt;
        const double x = section.CX[static_cast<std::size_t>(governing)], y = section.CY[static_cast<std::size_t>(governing)];
        std::array<double, 3> next{a[0] - x * (*d)[0] - y * (*d)[1], a[1] + (*d)[0], a[2] + (*d)[1]};
        const CheckStrains c = checkStrains(section, next);
        if (!(c.most > 0)) return std::nullopt;
        for (double& v : next) v = checked(v * (ULTIMATE_STRAIN / c.most));
        const std::array<double, 3> sums = resultantsOf(section, next, work.pass);
        const double nextLamda = lamda + (*d)[2];
        if (!(nextLamda > 0) || !(away(nextLamda, sums) < away(lamda, R))) return std::nullopt;
        a = next;
        R = {checked(sums[0]), checked(sums[1]), checked(sums[2])};
        lamda = nextLamda;
        governing = c.mostAt;
    }
    return std::nullopt;
}

// Whether the elastic iteration's fraction is the load's: it ended in equilibrium on a
// limit state that the load's ray meets there, or on the tension load itself (every
// steel fibre yielding in tension, the corner of the surface that no limit state
// reaches), pointing along the load.
bool isCapacity(const FibreSection& section, const ElasticEnd& end, const std::vector<double>& LL,
                const std::vector<double>& SS) {
    if (!end.result.converged || !(end.result.lamda > 0)) return false;
    if (end.limitState) return meetsTheRayNearby(section, end, LL, SS);
    double tension = 0;
    for (int i = 0; i < section.fibres(); ++i)
        if (section.TY[i] == TY_STEEL || section.TY[i] == TY_REBAR) tension -= section.AREA[i] * section.STRENGTH[i];
    return tension < 0 && SS[1] <= tension + axialTolerance(tension);
}

// The fraction found by the search over the limit states, starting near `hint`.
FractionResult limitStateFraction(const FibreSection& section, LoadFractionWork& work, SolverTrace& trace,
                                  double hint, int iterations) {
    const std::vector<double>& LL = work.LL;
    FractionResult result;
    result.iterations = iterations;
    std::optional<LimitPlanes::Fraction> found;
    int passes = 0;
    try {
        LimitPlanes planes(section, work.pass);
        try {
            found = planes.fractionOf({LL[1], LL[2], LL[3]}, hint);
        } catch (const PlatformError&) {
            passes = planes.passes();
            throw;
        }
        passes = planes.passes();
    } catch (const PlatformError& e) {
        result.stoppedWith = e.text();
    }
    result.searchPasses = passes;
    if (!found) return result;
    // No fraction of the load at all: the zero load, without stress.
    const LimitState state = found->lamda > 0 ? found->state : LimitState{};
    const std::array<double, 3>& R = state.R;
    const double lamda = found->lamda;
    const double size = norm3(R[0], R[1], R[2]);
    result.lamda = lamda;
    result.axialLeft = lamda * LL[1] - R[0];
    result.err = size > 0 ? norm3(lamda * LL[1] - R[0], lamda * LL[2] - R[1], lamda * LL[3] - R[2]) / size : 0.0;
    result.converged = result.err < FRACTION_TOLERANCE && std::fabs(result.axialLeft) <= axialTolerance(R[0]);
    for (int k = 0; k < 3; ++k) work.SS[k + 1] = R[k];
    trace.fibresSet = trace.checksSet = true;
    trace.fibrePlane = trace.checkPlane = state.plane;
    return result;
}

}  // namespace

FractionResult solveLoadFraction(const FibreSection& section, LoadFractionWork& work, SolverTrace& trace, double P,
                                 double MX, double MY) {
    const SolverTrace before = trace;
    const int exponent = scaleLoad(work.LL, P, MX, MY);
    for (int k = 1; k <= 3; ++k) work.ABC[k] = work.LL[k];
    FORM_SECTION_STIFF_MATRIX(section, work.KK);
    GAUSSJ(work.KK, 3, work.ABC);

    // A plane the elastic iteration drives beyond the arithmetic is one it does not
    // settle: the search takes over.
    ElasticEnd elastic;
    try {
        elastic = elasticIteration(section, work, trace, exponent);
    } catch (const PlatformError&) {
        elastic = {};
        elastic.result.iterations = ELASTIC_ITERATIONS;
    }
    FractionResult result = elastic.result;
    const bool capacity = isCapacity(section, elastic, work.LL, work.SS);
    std::optional<FractionResult> finished;
    if (!capacity && elastic.limitState && elastic.result.lamda > 0 && elastic.result.err < POLISH_FROM) {
        try {
            finished = polished(section, work, elastic, trace);
        } catch (const PlatformError&) {
        }
    }
    if (finished) {
        result = *finished;
    } else if (!capacity) {
        const double hint = elastic.result.lamda > 0 && std::isfinite(elastic.result.lamda) ? elastic.result.lamda : 0;
        const FractionResult searched = limitStateFraction(section, work, trace, hint, elastic.result.iterations);
        if (searched.converged) {
            result = searched;
        } else {
            result.converged = false;
            result.searchPasses = std::max(searched.searchPasses, 1);
            result.stoppedWith = searched.stoppedWith;
        }
    }

    // Back to the load as given. A fraction beyond the largest number (or below the
    // smallest) has no value to return.
    const double lamda = std::ldexp(result.lamda, -exponent);
    if (!result.converged) {
        trace = before;
        result.lamda = lamda;
        return result;
    }
    if (result.lamda != 0 && !std::isnormal(lamda))
        throw PlatformError(Format("The load P = %s kN, Mx = %s kNm, My = %s kNm is too %s for the solver's "
                                   "arithmetic: its load fraction would lie %s",
                                   {messageNumber(P, 3), messageNumber(MX, 3), messageNumber(MY, 3),
                                    exponent < 0 ? "small" : "large",
                                    exponent < 0 ? "beyond the largest number" : "below the smallest number"}));
    result.lamda = lamda;
    return result;
}

double convergedFraction(const FractionResult& result, double P, double MX, double MY) {
    if (result.converged) return result.lamda;
    const std::string search = result.stoppedWith.empty()
                                    ? Format("%d trial planes of the search over the limit states found no bracket",
                                             {result.searchPasses})
                                    : "the search over the limit states stopped with \"" + result.stoppedWith + "\"";
    throw PlatformError(Format("The load P = %s kN, Mx = %s kNm, My = %s kNm has no load fraction: no limit state of "
                               "the section was found to carry it (after %d iterations the solver's plane still "
                               "misses equilibrium by %s %% of its resultant and %s kN of axial force, where at most "
                               "%s %% and %s kN are allowed, and %s)",
                               {messageNumber(P, 3), messageNumber(MX, 3), messageNumber(MY, 3), result.iterations,
                                messageNumber(100 * result.err, 4), messageNumber(result.axialLeft / 1000, 3),
                                messageNumber(100 * FRACTION_TOLERANCE, 4), messageNumber(AXIAL_TOLERANCE / 1000, 3),
                                search}));
}

double CALC_LOAD_FRACTION(Model& m, double P, double MX, double MY) {
    const FibreSection section = sectionOf(m);
    LoadFractionWork work;
    double lamda = 0;
    storeAfterRun(m, section, [&](SolverTrace& trace) {
        lamda = convergedFraction(solveLoadFraction(section, work, trace, P, MX, MY), P, MX, MY);
    });
    return lamda;
}

std::vector<CallOutcome> solveLoads(const FibreSection& section, const std::vector<LoadCase>& loads, int threads,
                                    std::vector<double>& fractions) {
    fractions.assign(loads.size(), 0.0);
    return runCapturedInOrder(static_cast<int>(loads.size()), threads, [&](int i, SolverTrace& trace) {
        const LoadCase& load = loads[static_cast<std::size_t>(i)];
        LoadFractionWork work;
        fractions[static_cast<std::size_t>(i)] =
            convergedFraction(solveLoadFraction(section, work, trace, load.P, load.MX, load.MY), load.P, load.MX, load.MY);
    });
}

void CALC_LOAD_FRACTIONS(Model& m, const std::vector<LoadCase>& loads, std::vector<double>& fractions) {
    fractions.clear();
    planWork(static_cast<long long>(loads.size()));
    const FibreSection section = sectionOf(m);
    std::vector<double> solved;
    const std::vector<CallOutcome> outcomes = solveLoads(section, loads, batchThreads(section.fibres(), loads.size()), solved);
    SolverTrace state;
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
        commitOutcome(m, section, state, outcomes[i]);
        fractions.push_back(solved[i]);
    }
    storeTrace(m, section, state);
}

}  // namespace zor
