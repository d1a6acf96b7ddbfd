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

// Refuses, with the platform's error naming it, a grade value that is no positive number,
// e.g. "Fc of the concrete grade "C20" must be greater than 0 (-8.93333)": a concrete
// grade of 0 or less in E, Fc, eps_0 or eps_cu, or a steel grade in Fy, is no material
// the stress laws can take. `symbol` is the value's name in the material window.
void checkGradeValue(const TMAT& g, bool steel, const char* symbol, double value);
// checkGradeValue for E, Fc, eps_0 and eps_cu of a concrete grade, Fy of a steel grade.
// A steel grade's E is not checked: the steel law takes its own modulus, not the grade's.
void checkGrade(const TMAT& g, bool steel);

// Copies each fibre's grade constants into the fibre and clears the check-point strains.
void GEN_FIB_MAT(Model& m);

}  // namespace zor
