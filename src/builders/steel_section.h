// The structural-steel sections: 10 outlines written into STEELPOLY. Shapes by number:
// 0 rectangle, 1 rectangular hollow, 2 circle, 3 I, 4 T, 5 channel, 6 angle, 7 cross,
// 8 tube, 9 general I.
#pragma once

#include <span>

#include "builders/dimension_rows.h"
#include "model/model.h"

namespace zor {

constexpr int STEEL_SHAPES = 10;

// The steel window's dimensions, converted; mm, named by the letters of their labels.
struct SteelSectionInput {
    int shape = 0;
    double B = 0, H = 0, D = 0, W = 0, T = 0, t = 0, Wt = 0, Wb = 0, Tt = 0, Tb = 0;
};

// The dimension rows of a shape, top to bottom (empty outside 0 .. 9).
std::span<const DimensionRow<SteelSectionInput>> steelDimensionRows(int shape);

// The window's default dimensions for a shape.
SteelSectionInput steelSectionDefaults(int shape = 0);

// Refuses, naming the dimension, dimensions of shape KSEC whose outline would cross
// itself or enclose nothing (a thickness of 0, flanges as thick as the depth, ...).
void checkSteelDimensions(int KSEC, const SteelSectionInput& in);

// Writes STEELPOLY for shape KSEC (nothing for another number), then the centroids and
// the section centre. Nothing else of the model changes. Dimensions that checkSteelDimensions
// refuses are refused before anything changes.
void FORM_STEEL_SECTION(Model& m, int KSEC, const SteelSectionInput& in);

}  // namespace zor
