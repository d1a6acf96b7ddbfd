// The text blocks of the printed analysis reports, in a fixed-pitch layout.
#pragma once

#include <string>
#include <vector>

#include "model/model.h"

namespace zor {

// The main window's pickers and "Mesh Size" field as they stand now, which the reports
// name only when there is no mesh (reportMaterials).
struct SectionPicks {
    int concreteGrade = 0;  // concrete grade number (picker position + 1)
    int rebarGrade = 0;     // bar grade number
    int steelGrade = 0;     // structural-steel grade number
    std::string meshSizeText;  // the "Mesh Size" field as typed
};

// The grades and the mesh size the reports name: those the fibres were meshed with; without
// a mesh, those picked and typed now.
struct ReportMaterials {
    TMAT concrete, rebar, steel;
    std::string meshSizeText;
};
ReportMaterials reportMaterials(const Model& m, const SectionPicks& picks);

// Materials, section properties and, when there is one, the critical load combination.
void GEN_SECTION_DATA_TEXT(const Model& m, const SectionPicks& picks, std::vector<std::string>& DATA);

// Grades and mesh size, the outline vertices and the bars in model coordinates.
void GEN_SECTION_SUMMARY(const Model& m, const SectionPicks& picks, std::vector<std::string>& DATA);

// The P-M curve in two halves side by side; ANG (degrees) is shown in the heading only.
void GEN_PM_analysis_result(const Model& m, std::vector<std::string>& data, double ANG);

// The Myy-Mzz curve; AXIAL (kN) is shown in the heading only.
void GEN_MM_analysis_result(const Model& m, std::vector<std::string>& data, double AXIAL);

}  // namespace zor
