// The default material grades and the copy of grade constants into the fibres.
#pragma once

#include "model/model.h"

namespace zor {

constexpr double STEEL_FIBRE_MODULUS = 205000.0;  // MPa, what steel and bar fibres get

// Fills CONCMAT (17 grades C20 .. C100) and STEELMAT (STEEL1 .. STEEL5).
void GEN_MAT(Model& m);

// Copies each fibre's grade constants into the fibre and clears the check-point strains.
void GEN_FIB_MAT(Model& m);

}  // namespace zor
