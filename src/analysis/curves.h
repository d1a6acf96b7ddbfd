// Interaction curve generators and the squash and tension loads.
#pragma once

#include "model/model.h"

namespace zor {

// NMAX and NMIN (kN) of the fibre section.
void CALC_NMAX(Model& m);

// Moment capacity (MX, MY in kNm) at the axial force NN (kN) in the direction (SINA, COSA).
void CALC_PMM_POINT(Model& m, double SINA, double COSA, double NN, double& MX, double& MY);

// The P-M curve of the moment direction ANG (degrees): PM_P, PM_MX, PM_MY, PM_M, NMAX, NMIN.
void RUN_PM_CURVE_ANALYSIS(Model& m, double ANG);

// The Myy-Mzz curve at AXIAL_FORCE (kN, compression positive): MM_X, MM_Y.
void RUN_MM_CURVE_ANALYSIS(Model& m, double AXIAL_FORCE);

}  // namespace zor
