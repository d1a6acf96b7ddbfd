// What the solver reads of a meshed section, laid out for its inner loop, and what its
// calls leave behind in the fibres and check points.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "analysis/stress_laws.h"
#include "model/model.h"

namespace zor {

// A snapshot of the fibres and check points as contiguous arrays, in fibre order
// (entry i is fibre i + 1). Solver calls only read it, so several can share one.
struct FibreSection {
    std::vector<double> X, Y, AREA, E;
    std::vector<int> TY;
    std::vector<double> STRENGTH;  // FC for concrete, FY1 for steel and bars
    std::vector<double> EPS_0;     // concrete only
    std::vector<double> CX, CY;    // check points

    int fibres() const { return static_cast<int>(X.size()); }
    int checkPoints() const { return static_cast<int>(CX.size()); }

    // Strain at fibre i of the plane (centre strain, gradient along X, gradient along Y).
    double strain(const std::array<double, 3>& a, int i) const { return a[1] * X[i] + a[0] + a[2] * Y[i]; }

    // Strain at check point i of the plane, summed in the same order.
    double checkStrain(const std::array<double, 3>& a, int i) const { return a[1] * CX[i] + a[0] + a[2] * CY[i]; }

    // Stress of fibre i at the strain eps by the fibre's law; other types carry none.
    double stress(int i, double eps) const { return lawStress(TY[i], STRENGTH[i], EPS_0[i], eps); }

    static double lawStress(int ty, double strength, double eps0, double eps) {
        double s = 0;
        if (ty == TY_CONCRETE) {
            CONCRETE01(strength, eps0, eps, s);
        } else if (ty == TY_STEEL || ty == TY_REBAR) {
            STEEL01(STEEL_LAW_ES, strength, eps, s);
        }
        return s;
    }

    // The slope of the same law at eps.
    static double lawTangent(int ty, double strength, double eps0, double eps) {
        if (ty == TY_CONCRETE) return concreteTangent(strength, eps0, eps);
        if (ty == TY_STEEL || ty == TY_REBAR) return steelTangent(STEEL_LAW_ES, strength, eps);
        return 0;
    }

    // The fibres once more, grouped into patches of near neighbours (concrete apart from
    // the rest) for the stress pass: a concrete patch that a plane leaves wholly in
    // tension carries no stress, and the pass skips it without reading its fibres.
    struct Patch {
        int begin, end;  // positions in the P* arrays
        double xmin, xmax, ymin, ymax;
        bool concrete;

        // Whether every fibre of a concrete patch is in tension or unstrained under the
        // plane a, with room for the rounding of the fibres' strains: the largest strain
        // over the patch's box must lie clearly below zero.
        bool withoutStress(const std::array<double, 3>& a) const {
            if (!concrete) return false;
            const double most = a[0] + std::max(a[1] * xmin, a[1] * xmax) + std::max(a[2] * ymin, a[2] * ymax);
            const double size = std::fabs(a[0]) + std::fabs(a[1]) * std::max(std::fabs(xmin), std::fabs(xmax)) +
                                std::fabs(a[2]) * std::max(std::fabs(ymin), std::fabs(ymax));
            return most < -1e-12 * size;
        }
    };
    std::vector<Patch> patches;
    std::vector<int> FIBRE;  // the fibre (entry in the arrays above) at each position
    std::vector<double> PX, PY, PAREA, PSTRENGTH, PEPS_0;
    std::vector<int> PTY;
};

FibreSection sectionOf(const Model& m);

// Working room of the stress pass, one per thread of solver calls: stress times area of
// the fibres that carry stress, and a bit per fibre marking them.
struct StressPass {
    std::vector<double> forces;
    std::vector<std::uint64_t> stressed;
};

// The resultants (N, N mm, N mm) of the fibre stresses under the plane a, summed in fibre
// order. The stresses are found patch by patch, skipping the patches without stress, and
// only fibres with a stress are added: adding zero never changes a sum that started at
// +0, so the sums are exactly those of adding every fibre.
std::array<double, 3> resultantsOf(const FibreSection& section, const std::array<double, 3>& a, StressPass& pass);

// Refuses at once, with the platform's error saying what to do, a section the solver
// cannot run on: no fibres (not meshed), no fibre that can carry load (no area, or
// grades without strength or modulus), or fibres with stiffness that all lie on one line
// or at one point (no stiffness in bending across it). The run commands (the curves and
// the member check) call it before their first solver call.
void checkSectionCanRun(const Model& m);

// What a sequence of solver calls leaves in the model, kept as the two strain planes it
// comes from: the fibres' strains and stresses follow from the scaled plane of the last
// iteration, the check points' strains from the plane at its start. Calls run on a
// helper thread hand this back instead of writing the model.
struct SolverTrace {
    bool fibresSet = false;
    std::array<double, 3> fibrePlane{};
    bool checksSet = false;
    std::array<double, 3> checkPlane{};

    // Lays what a later sequence of calls left over this one.
    void after(const SolverTrace& later);
};

// Writes EPS and STRESS of every fibre and EPS of every check point as the traced calls
// left them; what the calls never reached stays as it is.
void storeTrace(Model& m, const FibreSection& section, const SolverTrace& trace);

// Runs solver calls on the section and writes what they left into the model, also when
// they fail (the error then goes on to the caller).
void storeAfterRun(Model& m, const FibreSection& section, const std::function<void(SolverTrace& trace)>& run);

}  // namespace zor
