// The default material grades and the copy of grade constants into the fibres.
#pragma once

#include "model/model.h"

namespace zor {

constexpr double STEEL_FIBRE_MODULUS = 205000.0;  // MPa, what steel and bar fibres get

// Fills CONCMAT (17 grades C20 .. C100) and STEELMAT (STEEL1 .. STEEL5).
void GEN_MAT(Model& m);

// The design yield strength of a steel grade whose characteristic strength is FY: FY / 1.15.
// What the start-up grades carry, what the material window's "Modify" stores and what
// opening a model file derives, so that a grade's design strength always belongs to the FY
// shown (the file does not carry it) and a save and an open change no result.
double steelDesignStrength(double FY);

// Copies each fibre's grade constants into the fibre and clears the check-point strains.
void GEN_FIB_MAT(Model& m);

}  // namespace zor
