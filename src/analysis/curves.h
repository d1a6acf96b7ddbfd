// Interaction curve generators and the squash and tension loads.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "analysis/limit_planes.h"
#include "model/model.h"

namespace zor {

// The step counts a run takes. A P-M curve has 2n + 2 points of one solver call each and
// is drawn some 500 pixels wide: 10000 steps (20002 points) lie far beyond any visible
// gain and still run in seconds to minutes. A Myy-Mzz point is a search of its own: 3600
// steps put a point every tenth of a degree. Counts beyond these would only spend
// time and memory (2147483647 would not even fit the arrays' sizes).
inline constexpr int MAX_PM_STEPS = 10000;
inline constexpr int MAX_MM_STEPS = 3600;
// The fewest steps that give a curve: a P-M run of 0 steps gives its end point twice and
// one of 1 step divides by n - 1 = 0; a Myy-Mzz run of 0 steps divides 0 by 0, one of 1
// step gives its point at 0 degrees twice and one of 2 steps a line through 0 and 180
// degrees.
inline constexpr int MIN_PM_STEPS = 2;
inline constexpr int MIN_MM_STEPS = 3;
// Refuse, with the platform's error, a count below `least` or above its bound. The runs
// take any count their arrays can hold (from 0); the settings take only counts that give
// a curve (least MIN_PM_STEPS, MIN_MM_STEPS).
void checkPmSteps(int n, int least = 0);
void checkMmSteps(int m, int least = 0);

// The squash load NMAX and the tension load NMIN (kN) of the fibre section, and the
// moments MX_NMIN, MY_NMIN (kNm) that go with NMIN: with every steel fibre yielding in
// tension that is the one load the section carries at NMIN (no moment when the steel
// lies symmetric about the section centre). trialMoment (kNm) lies far beyond any moment
// the section carries: TRIAL_REACH times NMAX - NMIN times the farthest reach of a fibre
// from the centre (its distance plus its size), so that it grows with the section as
// its capacities do and a section drawn s times larger gets the curves of the original,
// s^3 times in moment and s^2 times in force. The runs scale their trials down from it.
inline constexpr double TRIAL_REACH = 100;
struct AxialLimits {
    double NMAX = 0.0, NMIN = 0.0;
    double MX_NMIN = 0.0, MY_NMIN = 0.0;
    double trialMoment = 0.0;
};
AxialLimits axialLimits(const Model& m);

// NMAX and NMIN (kN) of the fibre section, into the model.
void CALC_NMAX(Model& m);

// The moments t (SINA, COSA), t >= 0 (kNm), at the axial force NN (kN).
struct MomentRay {
    double NN, SINA, COSA;
};

// A moment capacity (kNm), or why none was found; with the limit state it lies on, when
// one was searched for (plane: strain at the centre, gradients along X and Y).
struct CapacityPoint {
    double MX = 0.0, MY = 0.0;
    std::string failure;  // empty when found
    std::optional<std::array<double, 3>> plane;
    bool found() const { return failure.empty(); }
};

// The moment capacity on the ray: the limit state at the axial force NN whose moments lie
// on the ray, the farthest out where the ray meets several. At NMIN and at NMAX every
// limit state has the corner's moments (every steel fibre yielding in tension; the
// uniform ultimate strain): the point is the corner's, whatever the direction. Where the
// section carries NN without a moment (`forceCarried`) but no limit state lies on the
// ray, the surface passes through the axis there: the capacity is no moment. A failure
// says why no moment in the direction is a capacity (the force lies beyond the section's,
// or the limit states at the force pass the ray by). `round`: the limit states at NN round
// the circle (LimitPlanes::sliceAt), when a run has found them for all its points.
CapacityPoint momentCapacity(LimitPlanes& planes, const AxialLimits& limits, const MomentRay& ray, bool forceCarried,
                             const LimitPlanes::Slice* round = nullptr);

// Moment capacity (MX, MY in kNm) at the axial force NN (kN) in the direction (SINA, COSA),
// by momentCapacity; a direction without one is refused with the platform's error naming
// it and the force.
void CALC_PMM_POINT(Model& m, double SINA, double COSA, double NN, double& MX, double& MY);

// The P-M curve of the moment direction ANG (degrees): PM_P, PM_MX, PM_MY, PM_M, NMAX, NMIN.
// A section the solver cannot run on (checkSectionCanRun) and a step count outside
// 0 .. MAX_PM_STEPS are refused before anything changes.
void RUN_PM_CURVE_ANALYSIS(Model& m, double ANG);

// The Myy-Mzz curve at AXIAL_FORCE (kN, compression positive): MM_X, MM_Y, each point by
// momentCapacity. A point without one stops the run with the platform's error naming the
// point and the force; the points before it stay. A force above the squash load or below
// the tension load has no curve: it is refused with the platform's error naming both,
// before anything is solved or written; so are a section the solver cannot run on
// (checkSectionCanRun) and a step count outside 0 .. MAX_MM_STEPS. So is a force that the
// section does not carry without a moment about its centroid (steel on one side, for
// instance, near the squash or the tension load): no curve runs around zero moment
// there. The refusal names the force and the range carried without a moment.
void RUN_MM_CURVE_ANALYSIS(Model& m, double AXIAL_FORCE);

}  // namespace zor
