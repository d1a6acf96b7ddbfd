// The default rectangular column of the typical-section window (800 x 1000, twelve 25 mm
// bars), and the other typical sections, meshed as "Gen Section" and "Fiber Section Mesh"
// leave them: the first grades, or the concrete grade picked (5 is C40).
#pragma once

#include <string>

#include "builders/steel_section.h"
#include "builders/typical_section.h"
#include "mesh/mesh_section.h"
#include "model/grades.h"
#include "model/model.h"
#include "workspace/view_transform.h"

namespace zor::test {

// Meshes a built section as "Fiber Section Mesh" does.
inline void meshBuiltSection(Model& m, double meshSize, int concreteGrade) {
    CALC_POLY_ZONE(m, 1000, 800);
    m.MESH_SIZE = m.MESH_H = meshSize;
    meshSection(m, MeshGrades{.concrete = concreteGrade}, [](const std::string&) {});
    GEN_FIB_MAT(m);
}

// Typical section `shape` with its default dimensions; with `steelShape` (0 .. 9) the
// steel window's default section of that shape is added inside it before the mesh.
inline Model meshedTypicalSection(int shape, double meshSize, int concreteGrade = 1, int steelShape = -1) {
    Model m;
    FormCreateDefaults(m);
    buildTypicalSection(m, typicalSectionDefaults(shape));
    if (steelShape >= 0) FORM_STEEL_SECTION(m, steelShape, steelSectionDefaults(steelShape));
    meshBuiltSection(m, meshSize, concreteGrade);
    return m;
}

inline Model meshedDefaultColumn(double meshSize, int concreteGrade = 1) {
    return meshedTypicalSection(0, meshSize, concreteGrade);
}

// The default column as a beam reinforced on one face only: the four bars at y = -465.
inline Model meshedOneFaceColumn(double meshSize, int concreteGrade = 5) {
    Model m;
    FormCreateDefaults(m);
    buildTypicalSection(m, typicalSectionDefaults(0));
    int kept = 0;
    for (int i = 1; i <= m.NBAR; ++i) {
        if (m.BAR[static_cast<std::size_t>(i)].Y == -465) m.BAR[static_cast<std::size_t>(++kept)] = m.BAR[static_cast<std::size_t>(i)];
    }
    m.NBAR = kept;
    meshBuiltSection(m, meshSize, concreteGrade);
    return m;
}

}  // namespace zor::test
