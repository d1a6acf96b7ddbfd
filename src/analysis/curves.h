// Interaction curve generators and the squash and tension loads.
#pragma once

#include "model/model.h"

namespace zor {

// The step counts a run takes. A P-M curve has 2n + 2 points of one solver call each and
// is drawn some 500 pixels wide: 10000 steps (20002 points) lie far beyond any visible
// gain and still run in seconds to minutes. A Myy-Mzz point costs up to 1001 calls:
// 3600 steps put a point every tenth of a degree. Counts beyond these would only spend
// time and memory (2147483647 would not even fit the arrays' sizes).
inline constexpr int MAX_PM_STEPS = 10000;
inline constexpr int MAX_MM_STEPS = 3600;
// Refuse, with the platform's error, a count below 0 or above its bound.
void checkPmSteps(int n);
void checkMmSteps(int m);

// The squash load NMAX and the tension load NMIN (kN) of the fibre section.
struct AxialLimits {
    double NMAX = 0.0, NMIN = 0.0;
};
AxialLimits axialLimits(const Model& m);

// NMAX and NMIN (kN) of the fibre section, into the model.
void CALC_NMAX(Model& m);

// Moment capacity (MX, MY in kNm) at the axial force NN (kN) in the direction (SINA, COSA).
void CALC_PMM_POINT(Model& m, double SINA, double COSA, double NN, double& MX, double& MY);

// The P-M curve of the moment direction ANG (degrees): PM_P, PM_MX, PM_MY, PM_M, NMAX, NMIN.
// A section the solver cannot run on (checkSectionCanRun) and a step count outside
// 0 .. MAX_PM_STEPS are refused before anything changes.
void RUN_PM_CURVE_ANALYSIS(Model& m, double ANG);

// The Myy-Mzz curve at AXIAL_FORCE (kN, compression positive): MM_X, MM_Y. A force above
// the squash load or below the tension load has no curve: it is refused with the platform's
// error naming both, before anything is solved or written; so are a section the solver
// cannot run on (checkSectionCanRun) and a step count outside 0 .. MAX_MM_STEPS.
void RUN_MM_CURVE_ANALYSIS(Model& m, double AXIAL_FORCE);

}  // namespace zor
