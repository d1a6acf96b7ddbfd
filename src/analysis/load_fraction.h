// The load-fraction iteration on a fibre section, with its working data kept per call so
// that calls can run side by side.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "analysis/fibre_section.h"
#include "analysis/parallel_runs.h"
#include "analysis/section_stiffness.h"
#include "analysis/solver.h"

namespace zor {

inline constexpr double ULTIMATE_STRAIN = 0.0035;
// A plane is in equilibrium with the load when |lamda LL - SS| / |SS| lies below this
// and its axial force matches the load's within AXIAL_TOLERANCE (N). The first measure
// mixes N and N mm, so on its own it lets kilonewtons of axial force through where the
// moments are large.
inline constexpr double FRACTION_TOLERANCE = 1e-5;
inline constexpr double AXIAL_TOLERANCE = 1.0;
// The elastic-stiffness iteration runs at most ELASTIC_ITERATIONS, as many as it always
// has, so that every load it settles keeps its fraction to the bit; a plane it has not
// brought into equilibrium by then, or one it leaves with axial force over, is finished
// by the plane correction in at most CORRECTION_ITERATIONS. Where that does not settle,
// the elastic iteration goes on from where it stopped, for at most
// ELASTIC_AFTER_CORRECTION more.
inline constexpr int ELASTIC_ITERATIONS = 1000;
inline constexpr int CORRECTION_ITERATIONS = 500;
inline constexpr int ELASTIC_AFTER_CORRECTION = 50000;

// S^T KK L over rows and columns 1..N.
double CALC_SKL(int N, const matrx2& KK, const std::vector<double>& S, const std::vector<double>& L);
// L^T KK L.
double CALC_LKL(int N, const matrx2& KK, const std::vector<double>& L);
// ABC2 = ABC + KK^T (LAMDA LL - SS), order 3.
void CALC_KLS(const matrx2& KK, double LAMDA, const std::vector<double>& LL, const std::vector<double>& SS,
              const std::vector<double>& ABC, std::vector<double>& ABC2);

// One iteration of the solver as the plane correction sees it: the scaled plane, its
// resultants SS (N, N mm, N mm), load fraction and error, the check point whose strain
// the scaling set (none when the previous factor was reused), and the secant and tangent
// stiffness of the fibres that carry stress under the plane. Where the resultants point
// away from the load (a fraction not above 0), lamda is the ratio of their sizes instead,
// so that the steps turn them round, and err is infinite.
struct PlaneIterate {
    std::array<double, 3> plane{};
    std::array<double, 3> SS{};
    double lamda = 0, err = 0;
    bool governed = false;
    double governingX = 0, governingY = 0;
    StiffnessSums secant, tangent;
};

// Finishes what the elastic-stiffness iteration leaves: from each iterate, the plane the
// next iteration starts from. Near equilibrium it takes Newton steps with the tangent
// stiffness, holding the governing check point at its strain; a step that does not lower
// the error is halved a few times, then dropped for a step with the secant stiffness
// (each fibre's stress over its strain), which settles where the tangent misleads, and
// Newton waits until the error has halved. The steps correct the plane as the elastic
// iteration does, so the load fraction and the error stay those of the elastic metric.
class PlaneCorrection {
public:
    // LL, elastic (the section's elastic stiffness) and inverse (its inverse) used from 1.
    PlaneCorrection(const std::vector<double>& LL, const matrx2& elastic, const matrx2& inverse);
    std::array<double, 3> next(const PlaneIterate& it);

private:
    using Matrix = std::array<std::array<double, 3>, 3>;
    bool newtonStep(const PlaneIterate& it, std::array<double, 3>& step) const;
    std::array<double, 3> secantStep(const PlaneIterate& it, double share) const;

    std::array<double, 3> LL_{};
    Matrix elastic_{}, inverse_{};
    std::array<double, 3> scale_{};  // 1 / sqrt of the elastic stiffness's diagonal
    PlaneIterate accepted_;
    bool trial_ = false;  // the last step was a Newton step from accepted_
    std::array<double, 3> step_{};
    double share_ = 1;    // of step_ taken
    double stretch_ = 1;  // of the secant step
    double newtonBelow_;
};

// The working data of one call, used from slot 1: the target load LL (N, N mm, N mm),
// the plane ABC and its correction ABC2, the resultants SS and the inverted stiffness KK.
struct LoadFractionWork {
    matrx2 KK = newMatrix(3);
    matrx2 K = newMatrix(3);  // the elastic stiffness itself
    std::vector<double> LL = std::vector<double>(5, 0.0);
    std::vector<double> ABC = std::vector<double>(5, 0.0);
    std::vector<double> ABC2 = std::vector<double>(5, 0.0);
    std::vector<double> SS = std::vector<double>(5, 0.0);
    // The stress pass: stress times area of the fibres that carry stress, and a bit per
    // fibre marking them; while the plane correction runs, also their secant and tangent
    // modulus times area.
    std::vector<double> forces, secants, tangents;
    std::vector<std::uint64_t> stressed;
};

// How a call ended: the load fraction of its last iteration, and whether that iteration
// met the tolerances (err below FRACTION_TOLERANCE, axialLeft within AXIAL_TOLERANCE).
struct FractionResult {
    double lamda = 0;
    bool converged = false;
    double err = 0;        // |lamda LL - SS| / |SS|
    double axialLeft = 0;  // N: lamda LL - SS in the axial force
    int iterations = 0;
};

// The load fraction of P (kN), MX, MY (kNm) on the section. What it leaves in the fibres
// and check points is laid into `trace`, also when it fails part way; a call that ends
// without converging leaves `trace` as it found it.
FractionResult solveLoadFraction(const FibreSection& section, LoadFractionWork& work, SolverTrace& trace, double P,
                                 double MX, double MY);

// The converged load fraction, or the platform's error naming the load and how far the
// last iteration was from equilibrium.
double convergedFraction(const FractionResult& result, double P, double MX, double MY);

// Solves the loads on up to `threads` threads, each call as CALC_LOAD_FRACTION would make
// it, into `fractions` and the calls' outcomes (see runCapturedInOrder). Nothing is
// written to the model.
std::vector<CallOutcome> solveLoads(const FibreSection& section, const std::vector<LoadCase>& loads, int threads,
                                    std::vector<double>& fractions);

}  // namespace zor
