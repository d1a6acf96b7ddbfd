// The load-fraction iteration on a fibre section, with its working data kept per call so
// that calls can run side by side.
#pragma once

#include <cstdint>
#include <vector>

#include "analysis/fibre_section.h"
#include "analysis/parallel_runs.h"
#include "analysis/section_stiffness.h"
#include "analysis/solver.h"

namespace zor {

inline constexpr double ULTIMATE_STRAIN = 0.0035;
inline constexpr double FRACTION_TOLERANCE = 1e-5;
inline constexpr int FRACTION_ITERATIONS = 1000;

// S^T KK L over rows and columns 1..N.
double CALC_SKL(int N, const matrx2& KK, const std::vector<double>& S, const std::vector<double>& L);
// L^T KK L.
double CALC_LKL(int N, const matrx2& KK, const std::vector<double>& L);
// ABC2 = ABC + KK^T (LAMDA LL - SS), order 3.
void CALC_KLS(const matrx2& KK, double LAMDA, const std::vector<double>& LL, const std::vector<double>& SS,
              const std::vector<double>& ABC, std::vector<double>& ABC2);

// The working data of one call, used from slot 1: the target load LL (N, N mm, N mm),
// the plane ABC and its correction ABC2, the resultants SS and the inverted stiffness KK.
struct LoadFractionWork {
    matrx2 KK = newMatrix(3);
    std::vector<double> LL = std::vector<double>(5, 0.0);
    std::vector<double> ABC = std::vector<double>(5, 0.0);
    std::vector<double> ABC2 = std::vector<double>(5, 0.0);
    std::vector<double> SS = std::vector<double>(5, 0.0);
    // The stress pass: stress times area of the fibres that carry stress, and a bit per
    // fibre marking them.
    std::vector<double> forces;
    std::vector<std::uint64_t> stressed;
};

// The load fraction of P (kN), MX, MY (kNm) on the section. What it leaves in the fibres
// and check points is laid into `trace`, also when it fails part way.
double solveLoadFraction(const FibreSection& section, LoadFractionWork& work, SolverTrace& trace, double P,
                         double MX, double MY);

// Solves the loads on up to `threads` threads, each call as CALC_LOAD_FRACTION would make
// it, into `fractions` and the calls' outcomes (see runCapturedInOrder). Nothing is
// written to the model.
std::vector<CallOutcome> solveLoads(const FibreSection& section, const std::vector<LoadCase>& loads, int threads,
                                    std::vector<double>& fractions);

}  // namespace zor
