// Interaction curve generators and the squash and tension loads.
#pragma once

#include "model/model.h"

namespace zor {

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
void RUN_PM_CURVE_ANALYSIS(Model& m, double ANG);

// The Myy-Mzz curve at AXIAL_FORCE (kN, compression positive): MM_X, MM_Y. A force above
// the squash load or below the tension load has no curve: a meshed section refuses it
// with the platform's error naming both, before anything is solved or written.
void RUN_MM_CURVE_ANALYSIS(Model& m, double AXIAL_FORCE);

}  // namespace zor
