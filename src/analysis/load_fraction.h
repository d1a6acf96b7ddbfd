// The load-fraction iteration on a fibre section, with its working data kept per call so
// that calls can run side by side.
#pragma once

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "analysis/fibre_section.h"
#include "analysis/parallel_runs.h"
#include "analysis/section_stiffness.h"
#include "analysis/solver.h"

namespace zor {

// A plane is in equilibrium with the load when |lamda LL - SS| / |SS| lies below this
// and its axial force matches the load's within AXIAL_TOLERANCE (N). The first measure
// mixes N and N mm, so on its own it lets kilonewtons of axial force through where the
// moments are large.
inline constexpr double FRACTION_TOLERANCE = 1e-5;
inline constexpr double AXIAL_TOLERANCE = 1.0;
// The axial force that may be left over by a plane that carries the axial force N (N):
// AXIAL_TOLERANCE, or a billionth of N on a section so large that rounding alone leaves
// more.
inline double axialTolerance(double N) { return std::fabs(N) > 1e9 * AXIAL_TOLERANCE ? 1e-9 * std::fabs(N) : AXIAL_TOLERANCE; }
// The elastic-stiffness iteration runs at most ELASTIC_ITERATIONS. Where it ends in
// equilibrium on a limit state (the most compressed check point at the ultimate strain)
// or on the tension load, its fraction is the load's; elsewhere (it did not settle, or
// settled on a plane scaled to anything else, which is no limit state) the search over
// the limit states finds the fraction.
inline constexpr int ELASTIC_ITERATIONS = 1000;

// S^T KK L over rows and columns 1..N.
double CALC_SKL(int N, const matrx2& KK, const std::vector<double>& S, const std::vector<double>& L);
// L^T KK L.
double CALC_LKL(int N, const matrx2& KK, const std::vector<double>& L);
// ABC2 = ABC + KK^T (LAMDA LL - SS), order 3.
void CALC_KLS(const matrx2& KK, double LAMDA, const std::vector<double>& LL, const std::vector<double>& SS,
              const std::vector<double>& ABC, std::vector<double>& ABC2);

// The working data of one call, used from slot 1: the target load LL (N, N mm, N mm),
// the plane ABC and its correction ABC2, the resultants SS and the inverted stiffness KK;
// and the room of the stress pass.
struct LoadFractionWork {
    matrx2 KK = newMatrix(3);
    std::vector<double> LL = std::vector<double>(5, 0.0);
    std::vector<double> ABC = std::vector<double>(5, 0.0);
    std::vector<double> ABC2 = std::vector<double>(5, 0.0);
    std::vector<double> SS = std::vector<double>(5, 0.0);
    StressPass pass;
};

// How a call ended: its load fraction, and whether its plane met the tolerances (err
// below FRACTION_TOLERANCE, axialLeft within AXIAL_TOLERANCE).
struct FractionResult {
    double lamda = 0;
    bool converged = false;
    double err = 0;        // |lamda LL - SS| / |SS|
    double axialLeft = 0;  // N: lamda LL - SS in the axial force
    int iterations = 0;    // of the elastic iteration
    int searchPasses = 0;  // stress passes of the search over the limit states (0: none ran)
    std::string stoppedWith;  // the error the search stopped with, if it did
};

// The load fraction of P (kN), MX, MY (kNm) on the section: the largest fraction of the
// load that a limit state of the section carries. What it leaves in the fibres and check
// points is laid into `trace`, also when it fails part way; a call that ends without
// converging leaves `trace` as it found it.
FractionResult solveLoadFraction(const FibreSection& section, LoadFractionWork& work, SolverTrace& trace, double P,
                                 double MX, double MY);

// The converged load fraction, or the platform's error naming the load, how far the
// elastic iteration's last plane was from equilibrium, and that no limit state was found
// to carry it.
double convergedFraction(const FractionResult& result, double P, double MX, double MY);

// Solves the loads on up to `threads` threads, each call as CALC_LOAD_FRACTION would make
// it, into `fractions` and the calls' outcomes (see runCapturedInOrder). Nothing is
// written to the model.
std::vector<CallOutcome> solveLoads(const FibreSection& section, const std::vector<LoadCase>& loads, int threads,
                                    std::vector<double>& fractions);

}  // namespace zor
