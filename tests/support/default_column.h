// The default rectangular column of the typical-section window (800 x 1000, twelve 25 mm
// bars), meshed with the first grades as "Gen Section" and "Fiber Section Mesh" leave it.
#pragma once

#include <string>

#include "builders/typical_section.h"
#include "mesh/mesh_section.h"
#include "model/grades.h"
#include "model/model.h"
#include "workspace/view_transform.h"

namespace zor::test {

inline Model meshedDefaultColumn(double meshSize) {
    Model m;
    FormCreateDefaults(m);
    buildTypicalSection(m, typicalSectionDefaults(0));
    CALC_POLY_ZONE(m, 1000, 800);
    m.MESH_SIZE = m.MESH_H = meshSize;
    meshSection(m, MeshGrades{}, [](const std::string&) {});
    GEN_FIB_MAT(m);
    return m;
}

}  // namespace zor::test
