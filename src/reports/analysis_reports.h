// The printed analysis reports (figure report, text report, section data) and the
// section picture they share with the analysis window, laid out in printer pixels for
// 1200 dots per inch on a landscape page. The same pixel positions serve on any printer.
#pragma once

#include <string>
#include <vector>

#include "model/model.h"
#include "reports/curve_charts.h"
#include "reports/page_canvas.h"
#include "reports/report_texts.h"

namespace zor {

// The fit of the section into a WX by WY area: the centre (MIDX, MIDY) of the outline's
// box in mm and the scale SCR in pixels per mm that makes the box fill the area in one
// direction. The concrete outline is fitted, else the structural-steel outline; a box
// without width or height is fitted by its other side. False when there is nothing to
// fit (no outline vertices, or all of them at one point): the values are then untouched.
bool CALC_POLY_ZONE_IMAGE(const Model& m, int WX, int WY, double& SCR, double& MIDX, double& MIDY);

// Where the picture in the box (SX, SY, WX, WY) puts an outline vertex (x, y) in mm: the
// offset from the centre is rounded to whole millimetres before it is scaled, y points up.
ChartPoint sectionVertex(double SCR, double MIDX, double MIDY, int SX, int SY, int WX, int WY, double x, double y);
// A bar's circle in that picture: the box of its circle at its diameter to scale.
struct BarCircle {
    ChartPoint centre;
    long long radius = 0;
};
BarCircle sectionBar(double SCR, double MIDX, double MIDY, int SX, int SY, int WX, int WY, const TBAR& bar);

// The section picture in the box with top left (SX, SY), width WX and height WY: a white
// box framed in black, the concrete outline in cream, the steel outline in aqua, the bars
// in red. Leaves the brush solid white and the pen black.
void PRINT_DESIGN_SECTION(PageCanvas& canvas, const Model& m, int SX, int SY, int WX, int WY);

// The figure report's page frame, title block and section-data box, in the canvas's
// current pen and font.
void PRINT_TABLE_GRID(PageCanvas& canvas);

// Every line of PMM_DATA in the current font, line i (from 0) at (SX, SY + TH * i).
void PRINT_SECTION_DATA_TEXT(PageCanvas& canvas, const std::vector<std::string>& PMM_DATA, int SX, int SY, int TH);

// Sets "Courier New" 5 and prints every line of data, line i (from 0) at (SX, SY + 90 * i).
void PRINT_PM_TEXT(PageCanvas& canvas, const std::vector<std::string>& data, int SX, int SY);

// The interaction charts at scale 7 in the rectangle (SX, SY, WX, WY) of the page. The
// P-M chart sets "Courier New" 8; the Myy-Mzz chart keeps the face and converts the axial
// force text again for its caption.
void PRINT_PM_CURVE_IMAGE_PDF(PageCanvas& canvas, const Model& m, int SX, int SY, int WX, int WY, double SANG,
                              const LoadMarks& marks);
void PRINT_MM_CURVE_IMAGE_PDF(PageCanvas& canvas, const Model& m, int SX, int SY, int WX, int WY,
                              const std::string& axialForceText, const LoadMarks& marks);

// What the reports read from the analysis window as it stands when they run.
struct AnalysisReportInputs {
    SectionPicks picks;
    std::string angleText;       // "Moment Angle", as typed
    std::string axialForceText;  // "Axial Force (kN)", as typed
    LoadMarks marks;             // the window's "All Load Comb" and "Critical Load Comb"
};

// The figure and the text report each run four curves, one part of their progress each.
inline constexpr int REPORT_CURVE_RUNS = 4;

// "Print PMM Report(Fig)": the section picture, the section data text, the title block and
// four charts on one page. Runs the P-M curves at 0, 90 and 45 degrees and the Myy-Mzz
// curve at the typed axial force; fills PMM_DATA with the section data text.
void layOutFigureReport(PageCanvas& canvas, Model& m, const AnalysisReportInputs& in,
                        std::vector<std::string>& PMM_DATA);

// "Print PMM Report(Txt)": four result texts side by side in a frame. Runs the P-M curves
// at 0, 90 and the typed angle and the Myy-Mzz curve at the typed axial force.
void layOutTextReport(PageCanvas& canvas, Model& m, const AnalysisReportInputs& in, std::vector<std::string>& PM_DATA_0,
                      std::vector<std::string>& PM_DATA_90, std::vector<std::string>& PM_DATA_ANG,
                      std::vector<std::string>& MM_DATA);

// "Print Section Data": the section summary (into PMM_DATA) in columns of 60 lines, its
// first line (a rule) left out, in a frame. Nothing checks that it fits.
void layOutSectionData(PageCanvas& canvas, const Model& m, const SectionPicks& picks,
                       std::vector<std::string>& PMM_DATA);

// Where "Print Section Data" writes line i (from 1) of the summary.
ChartPoint sectionDataLinePosition(int i);

}  // namespace zor
