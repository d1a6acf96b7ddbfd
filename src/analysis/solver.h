// The load-fraction solver.
#pragma once

#include <vector>

#include "model/model.h"

namespace zor {

// Load fraction of an axial force P (kN, compression positive) with moments MX, MY (kNm):
// the factor that brings the load to the section's ultimate state. Leaves the strains
// and stresses of its last iteration in the fibres and check points. A load whose plane
// the solver cannot bring into equilibrium has no fraction: it is refused with the
// platform's error naming the load and how far the plane missed, and the fibres and
// check points stay as they were.
double CALC_LOAD_FRACTION(Model& m, double P, double MX, double MY);

struct LoadCase {
    double P = 0.0;
    double MX = 0.0;
    double MY = 0.0;
};

// The load fraction of each load, exactly as CALC_LOAD_FRACTION called on them one after
// another would give them, while the calls run on all cores; the fibres and check points
// end as the last call leaves them. When a call fails, `fractions` holds the results of
// the calls before it and that call's error is thrown.
void CALC_LOAD_FRACTIONS(Model& m, const std::vector<LoadCase>& loads, std::vector<double>& fractions);

}  // namespace zor
