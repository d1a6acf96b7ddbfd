// The mesh command's assembly of the fibre section: triangles of concrete and structural
// steel, one fibre per bar, and a strain check point at every outline vertex.
#pragma once

#include <string>

#include "model/engine_message.h"
#include "model/model.h"

namespace zor {

// Grade numbers from the "Section" page's pickers (position + 1).
struct MeshGrades {
    int concrete = 1;
    int steel = 1;
    int bar = 1;
};

// Empties the fibres, check points, triangles and the bar selection (counts only), and
// forgets what the fibres were meshed from.
void CLEAR_MESH(Model& m);

// Triangulates the merged nodes into SHELL, corners in model coordinates. `message` shows
// the triangulator's level-corners box, in order, while the triangulation runs.
void GEN_MESH_TRIANGLE(Model& m, const MessageSink& message);
void CALC_TRI_AREA(Model& m);
// A triangle is concrete when its centroid lies strictly inside the concrete outline,
// steel (overriding concrete) when strictly inside the steel outline, else unused.
void CHECK_MESH_AREA(Model& m, int concreteGrade, int steelGrade);
// Stops with the platform's error when the used triangles do not all turn the same way:
// then some overlap and the fibres would have more area than the section.
void checkTrianglesDoNotOverlap(const Model& m);
// The fibres (used triangles, then bars) and check points, relative to the section centre.
// A bar whose diameter checkBarDiameter refuses is refused before anything changes.
void GEN_USER_DEFINE_SECTION(Model& m, int barGrade);

// The mesh command's steps after the extents: nodes, triangles, areas, materials, fibres.
// When a step fails the mesh is cleared (CLEAR_MESH) before the error goes on.
void meshSection(Model& m, const MeshGrades& grades, const MessageSink& message);

// The mesh command once the "Mesh Size" field has read as `size` (its text sizeText):
// the mesh, the extents and the fit for a window of outer size W x H, the grade constants
// copied into the fibres, and what the fibres were meshed from; the selection is emptied
// and the member check made on the mesh before is forgotten. The new mesh is made aside
// and replaces the model's only when it is whole: a step that fails, or a cancel, leaves
// the model with its mesh, view and selection as they were.
void meshCommand(Model& m, double size, const std::string& sizeText, const MeshGrades& grades, int W, int H,
                 const MessageSink& message);

}  // namespace zor
