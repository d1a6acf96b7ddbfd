// Whether a mesh holds the materials of its outlines. A triangle takes its material from
// its centroid, so a mesh coarser than a steel plate meshes part of the steel as concrete
// (or leaves it out): the fibres then hold less steel than the outline, and every result
// taken from them is too small or too large without a word. The mesh command compares
// the areas after meshing and tells the user.
#pragma once

#include <string>

#include "model/model.h"

namespace zor {

// A mesh whose steel or concrete area differs from its outline's by more than this
// share is reported.
inline constexpr double MESH_AREA_TOLERANCE = 0.01;

// The area (mm²) that two outlines cover in common, a point counting as inside an outline
// when a ray from it crosses the outline's edges an odd number of times (as the mesher
// places triangles). Zero-width cuts, as in the hollow shapes, add nothing.
double outlineOverlapArea(const TPOLYSHAPE& a, const TPOLYSHAPE& b);

// The meshed steel (structural-steel fibres) against the steel outline's area, and the
// meshed concrete against the concrete outline's area less the steel it holds. Empty when
// both are within MESH_AREA_TOLERANCE; otherwise one sentence naming each area that is
// off, its outline's area and the difference, and what to do, e.g. "The mesh holds 9203
// of the steel outline's 13663 mm² (-32.6 %): mesh with a smaller size for a true result."
std::string meshAreaCheck(const Model& m);

}  // namespace zor
