#include "analysis/load_fraction.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <utility>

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

// Newton is tried once the error lies below this, and a failed Newton step is halved
// down to this share before the secant step takes over.
constexpr double NEWTON_BELOW = 0.1;
constexpr double SMALLEST_SHARE = 1.0 / 16;
// The secant stiffness gets this much of the elastic one, so that it stays invertible
// where the stressed fibres lie on one line (bars in one row, the concrete in tension).
constexpr double SECANT_FLOOR = 1e-9;
// The most a secant step is stretched where the resultants stand still.
constexpr double LONGEST_STRETCH = 0x1p40;

// Solves A x = b for n = 3 or 4 by elimination with full pivoting; false when a pivot
// falls below 1e-12 of the largest entry (A is scaled so that its entries are near 1).
template <int n>
bool solveSmall(std::array<std::array<double, n + 1>, n> A, std::array<double, n>& x) {
    std::array<int, n> column{};
    for (int j = 0; j < n; ++j) column[j] = j;
    double largest = 0;
    for (const auto& row : A)
        for (int j = 0; j < n; ++j) largest = std::max(largest, std::fabs(row[j]));
    for (int k = 0; k < n; ++k) {
        int pr = k, pc = k;
        double big = 0;
        for (int i = k; i < n; ++i)
            for (int j = k; j < n; ++j)
                if (std::fabs(A[i][j]) > big) {
                    big = std::fabs(A[i][j]);
                    pr = i;
                    pc = j;
                }
        if (!(big > 1e-12 * largest)) return false;
        std::swap(A[pr], A[k]);
        if (pc != k) {
            for (auto& row : A) std::swap(row[pc], row[k]);
            std::swap(column[pc], column[k]);
        }
        for (int i = k + 1; i < n; ++i) {
            const double f = A[i][k] / A[k][k];
            for (int j = k; j <= n; ++j) A[i][j] -= f * A[k][j];
        }
    }
    std::array<double, n> z{};
    for (int k = n - 1; k >= 0; --k) {
        double s = A[k][n];
        for (int j = k + 1; j < n; ++j) s -= A[k][j] * z[j];
        z[k] = s / A[k][k];
    }
    for (int k = 0; k < n; ++k) x[column[k]] = z[k];
    for (double v : x)
        if (!std::isfinite(v)) return false;
    return true;
}

std::array<std::array<double, 3>, 3> matrixOf(const StiffnessSums& s) {
    return {{{s.s11, s.s12, s.s13}, {s.s12, s.s22, s.s23}, {s.s13, s.s23, s.s33}}};
}

}  // namespace

PlaneCorrection::PlaneCorrection(const std::vector<double>& LL, const matrx2& elastic, const matrx2& inverse)
    : newtonBelow_(NEWTON_BELOW) {
    for (int i = 0; i < 3; ++i) {
        LL_[i] = LL[i + 1];
        for (int j = 0; j < 3; ++j) {
            elastic_[i][j] = elastic[i + 1][j + 1];
            inverse_[i][j] = inverse[i + 1][j + 1];
        }
        scale_[i] = elastic_[i][i] > 0 ? 1 / std::sqrt(elastic_[i][i]) : 1.0;
    }
}

std::array<double, 3> PlaneCorrection::next(const PlaneIterate& it) {
    auto along = [](const std::array<double, 3>& from, const std::array<double, 3>& step, double share) {
        return std::array<double, 3>{checked(from[0] + share * step[0]), checked(from[1] + share * step[1]),
                                     checked(from[2] + share * step[2])};
    };
    if (trial_ && it.err > accepted_.err) {
        // The Newton step led uphill: a shorter one, or the secant step from where it started.
        if (share_ > SMALLEST_SHARE) {
            share_ /= 2;
            return along(accepted_.plane, step_, share_);
        }
        trial_ = false;
        newtonBelow_ = accepted_.err / 2;
        return secantStep(accepted_, stretch_);
    }
    // Where every stressed fibre stays plastic (on the concrete's plateau, steel yielding)
    // the resultants do not move with the plane and the secant step crawls: it doubles
    // while they stay as they were.
    stretch_ = it.SS == accepted_.SS ? std::min(2 * stretch_, LONGEST_STRETCH) : 1;
    accepted_ = it;
    trial_ = false;
    if (it.err < newtonBelow_ && newtonStep(it, step_)) {
        trial_ = true;
        share_ = 1;
        return along(it.plane, step_, 1);
    }
    return secantStep(it, stretch_);
}

// The step d, with the multiplier's change dl, of [Kt, -LL; p^T, 0] (d, dl) = (lamda LL -
// SS, 0): the linearised resultants meet the load, and the governing check point p keeps
// its strain. Rows and columns are scaled by the elastic stiffness's diagonal.
bool PlaneCorrection::newtonStep(const PlaneIterate& it, std::array<double, 3>& step) const {
    if (!it.governed) return false;
    const auto Kt = matrixOf(it.tangent);
    const std::array<double, 3> p{1, it.governingX, it.governingY};
    double loadNorm = 0, pointNorm = 0;
    for (int i = 0; i < 3; ++i) {
        loadNorm += (LL_[i] * scale_[i]) * (LL_[i] * scale_[i]);
        pointNorm += (p[i] * scale_[i]) * (p[i] * scale_[i]);
    }
    loadNorm = std::sqrt(loadNorm);
    pointNorm = std::sqrt(pointNorm);
    std::array<std::array<double, 5>, 4> A{};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) A[i][j] = Kt[i][j] * scale_[i] * scale_[j];
        A[i][3] = -LL_[i] * scale_[i] / loadNorm;
        A[i][4] = (it.lamda * LL_[i] - it.SS[i]) * scale_[i];
        A[3][i] = p[i] * scale_[i] / pointNorm;
    }
    std::array<double, 4> x{};
    if (!solveSmall<4>(A, x)) return false;
    for (int i = 0; i < 3; ++i) step[i] = x[i] * scale_[i];
    return true;
}

// The plane moved by `share` times d = (Ks + SECANT_FLOOR K)^-1 (lamda LL - SS), or by the
// elastic step where even that matrix is singular.
std::array<double, 3> PlaneCorrection::secantStep(const PlaneIterate& it, double share) const {
    const auto Ks = matrixOf(it.secant);
    std::array<double, 3> r{};
    for (int i = 0; i < 3; ++i) r[i] = it.lamda * LL_[i] - it.SS[i];
    std::array<std::array<double, 4>, 3> A{};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) A[i][j] = (Ks[i][j] + SECANT_FLOOR * elastic_[i][j]) * scale_[i] * scale_[j];
        A[i][3] = r[i] * scale_[i];
    }
    std::array<double, 3> x{};
    std::array<double, 3> step{};
    if (solveSmall<3>(A, x)) {
        for (int i = 0; i < 3; ++i) step[i] = x[i] * scale_[i];
    } else {
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) step[i] += inverse_[j][i] * r[j];
    }
    std::array<double, 3> plane{};
    for (int i = 0; i < 3; ++i) plane[i] = checked(it.plane[i] + share * step[i]);
    return plane;
}

namespace {

double norm3(double a, double b, double c) { return fpSqrt(a * a + b * b + c * c); }

// Whether every fibre of a concrete patch is in tension or unstrained under the plane a,
// with room for the rounding of the fibres' strains: the largest strain over the patch's
// box must lie clearly below zero.
bool patchWithoutStress(const FibreSection::Patch& p, const std::array<double, 3>& a) {
    if (!p.concrete) return false;
    const double most = a[0] + std::max(a[1] * p.xmin, a[1] * p.xmax) + std::max(a[2] * p.ymin, a[2] * p.ymax);
    const double size = std::fabs(a[0]) + std::fabs(a[1]) * std::max(std::fabs(p.xmin), std::fabs(p.xmax)) +
                        std::fabs(a[2]) * std::max(std::fabs(p.ymin), std::fabs(p.ymax));
    return most < -1e-12 * size;
}

// The resultants (N, N mm, N mm) of the fibre stresses under the plane a, summed in fibre
// order, and with `stiffness` the secant and tangent stiffness of the fibres that carry
// stress. The stresses are found patch by patch, skipping the patches without stress, and
// only fibres with a stress are added: adding zero never changes a sum that started at
// +0, so the sums are exactly those of adding every fibre.
template <bool stiffness>
std::array<double, 3> resultants(const FibreSection& section, const std::array<double, 3>& a, LoadFractionWork& work,
                                 PlaneIterate* it = nullptr) {
    const int n = section.fibres();
    const auto size = static_cast<std::size_t>(n);
    work.forces.resize(size);
    if constexpr (stiffness) {
        work.secants.resize(size);
        work.tangents.resize(size);
    }
    work.stressed.assign(size / 64 + 1, 0);
    double* SA = work.forces.data();
    double* SEC = work.secants.data();
    double* TAN = work.tangents.data();
    std::uint64_t* marks = work.stressed.data();
    const double* PX = section.PX.data();
    const double* PY = section.PY.data();
    for (const FibreSection::Patch& p : section.patches) {
        if (patchWithoutStress(p, a)) continue;
        for (int k = p.begin; k < p.end; ++k) {
            const double eps = a[1] * PX[k] + a[0] + a[2] * PY[k];
            const double sa =
                FibreSection::lawStress(section.PTY[k], section.PSTRENGTH[k], section.PEPS_0[k], eps) * section.PAREA[k];
            if (sa == 0) continue;
            const int i = section.FIBRE[k];
            SA[i] = sa;
            if constexpr (stiffness) {
                SEC[i] = sa / eps;
                TAN[i] = FibreSection::lawTangent(section.PTY[k], section.PSTRENGTH[k], section.PEPS_0[k], eps) *
                         section.PAREA[k];
            }
            marks[i / 64] |= std::uint64_t{1} << (i % 64);
        }
    }
    const double* X = section.X.data();
    const double* Y = section.Y.data();
    double s1 = 0, s2 = 0, s3 = 0;
    for (int w = 0; w <= n / 64; ++w) {
        for (std::uint64_t bits = marks[w]; bits != 0; bits &= bits - 1) {
            const int i = w * 64 + std::countr_zero(bits);
            const double sa = SA[i];
            s1 += sa;
            s2 += sa * X[i];
            s3 += sa * Y[i];
            if constexpr (stiffness) {
                it->secant.add(SEC[i], X[i], Y[i]);
                it->tangent.add(TAN[i], X[i], Y[i]);
            }
        }
    }
    return {s1, s2, s3};
}

}  // namespace

FractionResult solveLoadFraction(const FibreSection& section, LoadFractionWork& work, SolverTrace& trace, double P,
                                 double MX, double MY) {
    matrx2& KK = work.KK;
    std::vector<double>& LL = work.LL;
    std::vector<double>& ABC = work.ABC;
    std::vector<double>& ABC2 = work.ABC2;
    std::vector<double>& SS = work.SS;
    const SolverTrace before = trace;

    // Only the load's direction enters the iteration, and a factor of a power of two
    // changes none of its roundings: every plane, stress and error stays the same to the
    // bit, and the fraction comes out multiplied by the factor. The load is brought near
    // 1 by such a factor, so that a load of 1e300 kN or 1e-300 kN does not overflow the
    // products of the load with itself (which gave a fraction of 0 without a word) or
    // underflow them; the fraction is scaled back at the end.
    int exponent = 0;
    std::frexp(std::max({std::fabs(P), std::fabs(MX), std::fabs(MY)}), &exponent);
    LL[1] = std::ldexp(P, -exponent) * 1000;
    LL[2] = std::ldexp(MX, -exponent) * 1e6;
    LL[3] = std::ldexp(MY, -exponent) * 1e6;
    for (int k = 1; k <= 3; ++k) ABC[k] = LL[k];
    FORM_SECTION_STIFF_MATRIX(section, KK);
    work.K = KK;
    GAUSSJ(KK, 3, ABC);
    const double lkl = CALC_LKL(3, KK, LL);
    PlaneCorrection correction(LL, work.K, KK);

    // The scale factor brings the most compressed check point to the ultimate strain. An
    // iteration without a compressed check point reuses the previous factor. Until some
    // iteration has found compression there is none to reuse: the load is then
    // tension-dominated, and the plane is scaled so that its most stretched check point
    // reaches the ultimate strain in tension, which yields every bar of a section in
    // uniform tension (so pure tension gives NMIN / P). A plane with no strain at any
    // check point (a zero load, or no check points) is left unscaled.
    double scale = 1;
    bool compressionFactor = false;
    // The elastic iteration hands over to the plane correction; where that does not
    // settle, the elastic iteration takes up again where it stopped: slow, but it has
    // found equilibrium wherever the correction's steps go astray.
    struct ElasticState {
        std::array<double, 3> plane;
        double scale;
        bool compressionFactor;
    } resume{};
    enum class Phase { elastic, correcting, elasticAgain } phase = Phase::elastic;
    int correctionsLeft = CORRECTION_ITERATIONS;
    FractionResult result;
    for (int r = 1; r <= ELASTIC_ITERATIONS + CORRECTION_ITERATIONS + ELASTIC_AFTER_CORRECTION; ++r) {
        pollCancel();
        std::array<double, 3> a{ABC[1], ABC[2], ABC[3]};
        double most = 0;
        double least = 0;
        int mostAt = -1, leastAt = -1;
        for (int i = 0; i < section.checkPoints(); ++i) {
            const double eps = section.checkStrain(a, i);
            if (eps > most) {
                most = eps;
                mostAt = i;
            }
            if (eps < least) {
                least = eps;
                leastAt = i;
            }
        }
        trace.checksSet = true;
        trace.checkPlane = a;
        if (r == 1) {
            // The elastic plane still carries the load's factor: the check points get it
            // as the load itself gives it (where that is a number at all).
            const std::array<double, 3> own{std::ldexp(a[0], exponent), std::ldexp(a[1], exponent),
                                            std::ldexp(a[2], exponent)};
            if (std::isfinite(own[0]) && std::isfinite(own[1]) && std::isfinite(own[2])) trace.checkPlane = own;
        }
        int governing = -1;
        if (most != 0) {
            scale = ULTIMATE_STRAIN / most;
            compressionFactor = true;
            governing = mostAt;
        } else if (!compressionFactor) {
            scale = least != 0 ? -ULTIMATE_STRAIN / least : 1.0;
            governing = leastAt;
        }
        for (int k = 0; k < 3; ++k) {
            ABC[k + 1] = checked(a[k] * scale);
            a[k] = ABC[k + 1];
        }

        trace.fibresSet = true;
        trace.fibrePlane = a;
        PlaneIterate it;
        const bool correcting = phase == Phase::correcting;
        const std::array<double, 3> sums =
            correcting ? resultants<true>(section, a, work, &it) : resultants<false>(section, a, work);
        for (int k = 0; k < 3; ++k) SS[k + 1] = checked(sums[k]);

        const double lamda = fpDiv(CALC_SKL(3, KK, SS, LL), lkl);
        // Resultants of zero (no fibre stressed) stop the elastic iteration with 0 / 0; after
        // it they are a plane that missed, as far as can be.
        const double size = norm3(SS[1], SS[2], SS[3]);
        const double err = size == 0 && phase != Phase::elastic
                               ? std::numeric_limits<double>::infinity()
                               : fpDiv(norm3(lamda * LL[1] - SS[1], lamda * LL[2] - SS[2], lamda * LL[3] - SS[3]), size);
        result = {lamda, false, err, lamda * LL[1] - SS[1], r};
        // The correction only stops where the resultants point along the load: its steps
        // can also settle them against it, at a fraction below 0.
        result.converged = err < FRACTION_TOLERANCE && std::fabs(result.axialLeft) <= AXIAL_TOLERANCE &&
                           (!correcting || lamda > 0);
        if (!correcting) {
            CALC_KLS(KK, lamda, LL, SS, ABC, ABC2);
            for (int k = 1; k <= 3; ++k) ABC[k] = checked(ABC2[k]);
            if (result.converged) break;
            if (phase == Phase::elastic && (err < FRACTION_TOLERANCE || r == ELASTIC_ITERATIONS)) {
                phase = Phase::correcting;
                resume = {{ABC[1], ABC[2], ABC[3]}, scale, compressionFactor};
            }
            continue;
        }
        if (result.converged) break;
        if (--correctionsLeft == 0) {
            phase = Phase::elasticAgain;
            for (int k = 0; k < 3; ++k) ABC[k + 1] = resume.plane[static_cast<std::size_t>(k)];
            scale = resume.scale;
            compressionFactor = resume.compressionFactor;
            continue;
        }
        it.plane = a;
        it.SS = sums;
        it.lamda = lamda;
        it.err = err;
        if (!(lamda > 0)) {
            it.lamda = fpSqrt(std::max(CALC_SKL(3, KK, SS, SS), 0.0) / lkl);
            it.err = std::numeric_limits<double>::infinity();
        }
        it.governed = governing >= 0;
        if (it.governed) {
            it.governingX = section.CX[static_cast<std::size_t>(governing)];
            it.governingY = section.CY[static_cast<std::size_t>(governing)];
        }
        const std::array<double, 3> next = correction.next(it);
        for (int k = 0; k < 3; ++k) ABC[k + 1] = next[k];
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
    throw PlatformError(Format("The load P = %s kN, Mx = %s kNm, My = %s kNm has no load fraction: after %d "
                               "iterations the solver's plane still misses equilibrium by %s %% of its resultant "
                               "and %s kN of axial force (at most %s %% and %s kN are allowed)",
                               {messageNumber(P, 3), messageNumber(MX, 3), messageNumber(MY, 3), result.iterations,
                                messageNumber(100 * result.err, 4), messageNumber(result.axialLeft / 1000, 3),
                                messageNumber(100 * FRACTION_TOLERANCE, 4), messageNumber(AXIAL_TOLERANCE / 1000, 3)}));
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
