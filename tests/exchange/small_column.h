// A small column for the model tables: a 400 x 600 rectangle with its corner at the origin,
// four bars of three sizes (so that no curve direction mirrors another), meshed at 100 mm,
// and three load combinations with their load fractions.
#pragma once

#include <string>

#include "mesh/mesh_section.h"
#include "mesh/sections.h"
#include "model/grades.h"

namespace zor::test {

inline void makeSmallColumn(Model& m) {
    const Model shaped = sectionModel(
        {"small_column", rectangle(400, 600, 200, 300), {}, {{100, 50, 25}, {300, 50, 25}, {300, 550, 32}, {100, 550, 16}}});
    m.POLY = shaped.POLY;
    m.STEELPOLY = shaped.STEELPOLY;
    m.BAR = shaped.BAR;
    m.NBAR = shaped.NBAR;
    CALC_POLY_CENTER_POINT(m);
    CALC_POLY_ZONE(m, 1000, 800);
    m.MESH_SIZE = m.MESH_H = 100;
    meshSection(m, MeshGrades{}, [](const std::string&) {});
    GEN_FIB_MAT(m);
    m.FORCE = {TFORCE{}, TFORCE{-2000, 100, 300, "ULS1", 1.23456}, TFORCE{-4500, -50, 250, "ULS2", 0.98765},
               TFORCE{500, 80, -120.5, "ULS3", 0.5}};
    m.NFORCE = 3;
}

inline Model smallColumn() {
    Model m = startedModel();
    makeSmallColumn(m);
    return m;
}

}  // namespace zor::test
