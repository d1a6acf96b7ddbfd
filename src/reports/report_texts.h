// The text blocks of the printed analysis reports, in a fixed-pitch layout.
#pragma once

#include <string>
#include <vector>

#include "model/model.h"

namespace zor {

// What the reports take from the main window's pickers and fields as they stand now.
struct SectionPicks {
    int concreteGrade = 0;  // concrete grade number (picker position + 1)
    int rebarGrade = 0;     // bar grade number
    int steelGrade = 0;     // structural-steel grade number
    std::string meshSizeText;  // the "Mesh Size" field as typed
};

// Materials, section properties and, when there is one, the critical load combination.
void GEN_SECTION_DATA_TEXT(const Model& m, const SectionPicks& picks, std::vector<std::string>& DATA);

// Grades and mesh size, the outline vertices and the bars in model coordinates.
void GEN_SECTION_SUMMARY(const Model& m, const SectionPicks& picks, std::vector<std::string>& DATA);

// The P-M curve in two halves side by side; ANG (degrees) is shown in the heading only.
void GEN_PM_analysis_result(const Model& m, std::vector<std::string>& data, double ANG);

// The Myy-Mzz curve; AXIAL (kN) is shown in the heading only.
void GEN_MM_analysis_result(const Model& m, std::vector<std::string>& data, double AXIAL);

}  // namespace zor
