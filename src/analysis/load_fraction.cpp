#include "analysis/load_fraction.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

#include "analysis/parallel_runs.h"
#include "analysis/solver.h"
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
// order. The stresses are found patch by patch, skipping the patches without stress, and
// only fibres with a stress are added: adding zero never changes a sum that started at
// +0, so the sums are exactly those of adding every fibre.
std::array<double, 3> resultants(const FibreSection& section, const std::array<double, 3>& a,
                                 LoadFractionWork& work) {
    const int n = section.fibres();
    work.forces.resize(static_cast<std::size_t>(n));
    work.stressed.assign(static_cast<std::size_t>(n) / 64 + 1, 0);
    double* SA = work.forces.data();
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
        }
    }
    return {s1, s2, s3};
}

}  // namespace

double solveLoadFraction(const FibreSection& section, LoadFractionWork& work, SolverTrace& trace, double P,
                         double MX, double MY) {
    matrx2& KK = work.KK;
    std::vector<double>& LL = work.LL;
    std::vector<double>& ABC = work.ABC;
    std::vector<double>& ABC2 = work.ABC2;
    std::vector<double>& SS = work.SS;

    LL[1] = P * 1000;
    LL[2] = MX * 1e6;
    LL[3] = MY * 1e6;
    for (int k = 1; k <= 3; ++k) ABC[k] = LL[k];
    FORM_SECTION_STIFF_MATRIX(section, KK);
    GAUSSJ(KK, 3, ABC);
    const double lkl = CALC_LKL(3, KK, LL);

    // The scale factor brings the most compressed check point to the ultimate strain. An
    // iteration without a compressed check point reuses the previous factor. Until some
    // iteration has found compression there is none to reuse: the load is then
    // tension-dominated, and the plane is scaled so that its most stretched check point
    // reaches the ultimate strain in tension, which yields every bar of a section in
    // uniform tension (so pure tension gives NMIN / P). A plane with no strain at any
    // check point (a zero load, or no check points) is left unscaled.
    double scale = 1;
    bool compressionFactor = false;
    double lamda = 0;
    for (int r = 1; r <= FRACTION_ITERATIONS; ++r) {
        pollCancel();
        std::array<double, 3> a{ABC[1], ABC[2], ABC[3]};
        double most = 0;
        double least = 0;
        for (int i = 0; i < section.checkPoints(); ++i) {
            const double eps = section.checkStrain(a, i);
            if (eps > most) most = eps;
            if (eps < least) least = eps;
        }
        trace.checksSet = true;
        trace.checkPlane = a;
        if (most != 0) {
            scale = ULTIMATE_STRAIN / most;
            compressionFactor = true;
        } else if (!compressionFactor) {
            scale = least != 0 ? -ULTIMATE_STRAIN / least : 1.0;
        }
        for (int k = 0; k < 3; ++k) {
            ABC[k + 1] = checked(a[k] * scale);
            a[k] = ABC[k + 1];
        }

        trace.fibresSet = true;
        trace.fibrePlane = a;
        const std::array<double, 3> sums = resultants(section, a, work);
        for (int k = 0; k < 3; ++k) SS[k + 1] = checked(sums[k]);

        lamda = fpDiv(CALC_SKL(3, KK, SS, LL), lkl);
        CALC_KLS(KK, lamda, LL, SS, ABC, ABC2);
        for (int k = 1; k <= 3; ++k) ABC[k] = checked(ABC2[k]);

        const double err = fpDiv(norm3(lamda * LL[1] - SS[1], lamda * LL[2] - SS[2], lamda * LL[3] - SS[3]),
                                 norm3(SS[1], SS[2], SS[3]));
        if (err < FRACTION_TOLERANCE) break;
    }
    return lamda;
}

double CALC_LOAD_FRACTION(Model& m, double P, double MX, double MY) {
    const FibreSection section = sectionOf(m);
    LoadFractionWork work;
    double lamda = 0;
    storeAfterRun(m, section, [&](SolverTrace& trace) { lamda = solveLoadFraction(section, work, trace, P, MX, MY); });
    return lamda;
}

std::vector<CallOutcome> solveLoads(const FibreSection& section, const std::vector<LoadCase>& loads, int threads,
                                    std::vector<double>& fractions) {
    fractions.assign(loads.size(), 0.0);
    return runCapturedInOrder(static_cast<int>(loads.size()), threads, [&](int i, SolverTrace& trace) {
        const LoadCase& load = loads[static_cast<std::size_t>(i)];
        LoadFractionWork work;
        fractions[static_cast<std::size_t>(i)] = solveLoadFraction(section, work, trace, load.P, load.MX, load.MY);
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
