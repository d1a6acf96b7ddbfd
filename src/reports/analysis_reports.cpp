/*
 * Lays out the printed analysis reports on a PageCanvas in printer pixels: the section picture, a
 * fixed page frame and title block, section data text, and P-M and Myy-Mzz charts. The three
 * layout functions run each curve analysis on the model just before the chart or text for that
 * angle or force, because those are built from the model's curve arrays. The section picture fits
 * the outline once with CALC_POLY_ZONE_IMAGE, then maps every vertex and bar through the same SCR,
 * MIDX and MIDY. Charts are planned as items, drawn, and followed by afterChart.
 */
#include "reports/analysis_reports.h"

#include <algorithm>

#include "analysis/curves.h"
#include "model/numbers.h"
#include "zor_version.h"
#include "model/platform_error.h"
#include "model/work_progress.h"

namespace zor {

namespace {

// Passed as ChartArea's S, so the P-M chart's gaps and ticks of 5 * S come to 35 pixels on paper.
constexpr int PRINT_SCALE = 7;  // charts on paper: margins, gaps and circles seven times the screen's

// The figure report's rules and texts, in the order they are drawn.
struct GridLine {
    int x1, y1, x2, y2;
};
// Each entry is drawn as one MoveTo/LineTo segment from (x1, y1) to (x2, y2); the page frame spans
// 262 to 13740 across and 162 to 9060 down.
constexpr GridLine FIGURE_GRID_LINES[] = {
    {425, 4095, 3005, 4095},     // top of the section data box
    {11212, 552, 13553, 552},    // title block: rules under the rows of the right-hand cells
    {11212, 779, 13553, 779},
    {11212, 995, 13553, 995},
    {262, 9060, 262, 162},       // page frame: left, bottom, right, top
    {13740, 9060, 262, 9060},
    {13740, 162, 13740, 9060},
    {262, 162, 13740, 162},
    {11212, 1212, 11212, 324},   // title block: dividers, bottom, top, left, right
    {12237, 1212, 12237, 324},
    {2289, 1212, 2289, 324},
    {425, 1212, 13553, 1212},
    {425, 324, 13553, 324},
    {425, 1212, 425, 324},
    {13553, 1212, 13553, 324},
    {3005, 8912, 3005, 4095},    // section data box: right, left, bottom
    {425, 8912, 425, 4095},
    {3005, 8912, 425, 8912},
};

struct PlacedText {
    int x, y;
    const char* text;
};
// The version text is joined at compile time, so ZOR_VERSION must expand to a string literal.
constexpr PlacedText FIGURE_GRID_TEXTS[] = {
    {11330, 404, "Project"},
    {11334, 620, "Prepared by"},
    {11341, 841, "Checked by"},
    {11346, 1040, "Date"},
    {514, 875, "SECTION ANLAYSIS"},
    {514, 1042, "AND DESIGN"},
    {12557, 9131, "ZOR SECTION V" ZOR_VERSION},
    {12858, 9277, "HK-COP-2013"},
};

// What a chart leaves on the canvas it was drawn on.
void afterChart(PageCanvas& canvas) {
    canvas.state.pen = ChartColour::Blue;
    canvas.state.brush = ChartColour::White;
}

struct Box {
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
};

// The first vertex seeds all four bounds, so the zero defaults never leak in; with no vertices the
// box stays all zero. For vertices (0,0) and (300,-200) the box is x 0 to 300 and y -200 to 0.
Box boxOf(const TPOLYSHAPE& poly) {
    Box b;
    for (int i = 0; i < poly.NPOINT; ++i) {
        const TPOS& p = poly.PT[static_cast<std::size_t>(i)];
        if (i == 0) b = {p.X, p.X, p.Y, p.Y};
        b.xmin = std::min(b.xmin, p.X);
        b.xmax = std::max(b.xmax, p.X);
        b.ymin = std::min(b.ymin, p.Y);
        b.ymax = std::max(b.ymax, p.Y);
    }
    return b;
}

}  // namespace

bool CALC_POLY_ZONE_IMAGE(const Model& m, int WX, int WY, double& SCR, double& MIDX, double& MIDY) {
    // The steel outline is used only when the concrete outline has no vertices.
    const TPOLYSHAPE& poly = m.POLY.NPOINT > 0 ? m.POLY : m.STEELPOLY;
    if (poly.NPOINT <= 0) return false;
    const Box b = boxOf(poly);
    const long double w = static_cast<long double>(b.xmax) - b.xmin;
    const long double h = static_cast<long double>(b.ymax) - b.ymin;
    // A single point gives no scale, so the outputs are left as they were.
    if (w == 0 && h == 0) return false;
    MIDX = toDouble((static_cast<long double>(b.xmin) + b.xmax) / 2);
    MIDY = toDouble((static_cast<long double>(b.ymin) + b.ymax) / 2);
    // A zero width or height would divide by zero, so a line-shaped outline is fitted by its other
    // side alone.
    if (w == 0) {
        SCR = toDouble(WY / h);
    } else if (h == 0) {
        SCR = toDouble(WX / w);
    } else {
        // With 1935 by 1935 pixels and a box 500 mm wide and 300 mm high, min(3.87, 6.45) gives
        // 3.87, so the width fills the area.
        SCR = toDouble(std::min(WX / w, WY / h));
    }
    return true;
}

// Positions far off the picture (a bar far from the outline) are held at the pixel limit.
ChartPoint sectionVertex(double SCR, double MIDX, double MIDY, int SX, int SY, int WX, int WY, double x, double y) {
    const long double dx = RoundPixel(static_cast<long double>(x) - MIDX);
    const long double dy = RoundPixel(static_cast<long double>(y) - MIDY);
    // The y offset is subtracted because page y grows downward. For SX 425, WX 2580, dx 100 and
    // SCR 3.87, x = 425 + 1290 + 387 = 2102.
    return {RoundPixel(SX + WX / 2.0L + dx * SCR), RoundPixel(SY + WY / 2.0L - dy * SCR)};
}

BarCircle sectionBar(double SCR, double MIDX, double MIDY, int SX, int SY, int WX, int WY, const TBAR& bar) {
    const long double dx = RoundPixel(static_cast<long double>(bar.X) - MIDX);
    const long double dy = RoundPixel(static_cast<long double>(bar.Y) - MIDY);
    // This rounds the scaled offset plus the half-width before adding SX, whereas sectionVertex
    // rounds the whole sum. The radius is half the diameter DB times SCR.
    return {{SX + RoundPixel(dx * SCR + WX / 2.0L), SY + RoundPixel(WY / 2.0L - dy * SCR)},
            RoundPixel(static_cast<long double>(bar.DB) / 2 * SCR)};
}

void PRINT_DESIGN_SECTION(PageCanvas& canvas, const Model& m, int SX, int SY, int WX, int WY) {
    double SCR = 0, MIDX = 0, MIDY = 0;
    // The fit uses 75% of the box, leaving 12.5% on each side; a 2580-wide box fits into 1935
    // pixels.
    const bool fitted = CALC_POLY_ZONE_IMAGE(m, static_cast<int>(Round(0.75L * WX)), static_cast<int>(Round(0.75L * WY)),
                                             SCR, MIDX, MIDY);
    canvas.state.pen = ChartColour::Black;
    canvas.state.brush = ChartColour::White;
    canvas.Rectangle(SX, SY, SX + WX, SY + WY);
    // When nothing can be fitted, only the empty framed box is printed.
    if (fitted) {
        auto outline = [&](const TPOLYSHAPE& poly, ChartColour fill) {
            if (poly.NPOINT <= 0) return;
            std::vector<ChartPoint> points;
            for (int i = 0; i < poly.NPOINT; ++i) {
                const TPOS& p = poly.PT[static_cast<std::size_t>(i)];
                points.push_back(sectionVertex(SCR, MIDX, MIDY, SX, SY, WX, WY, p.X, p.Y));
            }
            canvas.state.brush = fill;
            canvas.Polygon(points);
        };
        // The concrete is filled first, so the steel outline is painted over it.
        outline(m.POLY, ChartColour::Cream);
        outline(m.STEELPOLY, ChartColour::Aqua);
        canvas.state.brush = ChartColour::Red;
        // Bars are indexed from 1 to NBAR, so BAR[0] is never drawn.
        for (int i = 1; i <= m.NBAR; ++i) {
            const BarCircle c = sectionBar(SCR, MIDX, MIDY, SX, SY, WX, WY, m.BAR[static_cast<std::size_t>(i)]);
            canvas.Ellipse(c.centre.x - c.radius, c.centre.y - c.radius, c.centre.x + c.radius, c.centre.y + c.radius);
        }
    }
    // Restores the white brush so shapes drawn later are not filled red.
    canvas.state.brush = ChartColour::White;
}

void PRINT_TABLE_GRID(PageCanvas& canvas) {
    for (const GridLine& l : FIGURE_GRID_LINES) {
        canvas.MoveTo(l.x1, l.y1);
        canvas.LineTo(l.x2, l.y2);
    }
    for (const PlacedText& t : FIGURE_GRID_TEXTS) canvas.TextOut(t.x, t.y, t.text);
}

void PRINT_SECTION_DATA_TEXT(PageCanvas& canvas, const std::vector<std::string>& PMM_DATA, int SX, int SY, int TH) {
    for (std::size_t i = 0; i < PMM_DATA.size(); ++i)
        canvas.TextOut(SX, SY + static_cast<long long>(TH) * static_cast<long long>(i), PMM_DATA[i]);
}

void PRINT_PM_TEXT(PageCanvas& canvas, const std::vector<std::string>& data, int SX, int SY) {
    canvas.setFont(COURIER_NEW, 5);
    // The 90-pixel line pitch is fixed and does not follow the font size.
    for (std::size_t i = 0; i < data.size(); ++i) canvas.TextOut(SX, SY + 90LL * static_cast<long long>(i), data[i]);
}

void PRINT_PM_CURVE_IMAGE_PDF(PageCanvas& canvas, const Model& m, int SX, int SY, int WX, int WY, double SANG,
                              const LoadMarks& marks) {
    canvas.setFont(PM_CHART_FACE, CHART_FONT_SIZE);
    // measure() gives the planner text sizes in the current font, so setFont must come before it.
    canvas.draw(planPmChart(m, ChartArea{SX, SY, WX, WY, PRINT_SCALE}, SANG, marks, canvas.measure()));
    afterChart(canvas);
}

void PRINT_MM_CURVE_IMAGE_PDF(PageCanvas& canvas, const Model& m, int SX, int SY, int WX, int WY,
                              const std::string& axialForceText, const LoadMarks& marks) {
    const double axialForce = StrToFloat(axialForceText);
    // Only the size changes; the face is whatever the previous drawing left set.
    canvas.setFont(canvas.state.font.face, CHART_FONT_SIZE);
    canvas.draw(planMmChart(m, ChartArea{SX, SY, WX, WY, PRINT_SCALE}, axialForce, marks, canvas.measure()));
    afterChart(canvas);
}

void layOutFigureReport(PageCanvas& canvas, Model& m, const AnalysisReportInputs& in,
                        std::vector<std::string>& PMM_DATA) {
    // 425 + 2580 = 3005 matches the section data box's left and right rules in FIGURE_GRID_LINES.
    PRINT_DESIGN_SECTION(canvas, m, 425, 1350, 2580, 2580);
    canvas.setFont(COURIER_NEW, 8);
    GEN_SECTION_DATA_TEXT(m, in.picks, PMM_DATA);
    // Lines start at 4100, just under the box top at 4095, and are 140 pixels apart.
    PRINT_SECTION_DATA_TEXT(canvas, PMM_DATA, 425, 4100, 140);
    canvas.setFont(COURIER_NEW, 8);
    PRINT_TABLE_GRID(canvas);
    // Always these three directions, whatever the window shows.
    RUN_PM_CURVE_ANALYSIS(m, 0);
    // The four charts form a 2 by 2 grid, with columns at 3100 and 8350 and rows at 1350 and 5150.
    PRINT_PM_CURVE_IMAGE_PDF(canvas, m, 3100, 1350, 5150, 3720, 0, in.marks);
    // Called once between consecutive runs, three times for the four runs.
    nextWorkPart();
    RUN_PM_CURVE_ANALYSIS(m, 90);
    PRINT_PM_CURVE_IMAGE_PDF(canvas, m, 8350, 1350, 5150, 3720, 90, in.marks);
    nextWorkPart();
    RUN_PM_CURVE_ANALYSIS(m, 45);
    PRINT_PM_CURVE_IMAGE_PDF(canvas, m, 3100, 5150, 5150, 3720, 45, in.marks);
    nextWorkPart();
    RUN_MM_CURVE_ANALYSIS(m, StrToFloat(in.axialForceText));
    PRINT_MM_CURVE_IMAGE_PDF(canvas, m, 8350, 5150, 5150, 3720, in.axialForceText, in.marks);
}

void layOutTextReport(PageCanvas& canvas, Model& m, const AnalysisReportInputs& in, std::vector<std::string>& PM_DATA_0,
                      std::vector<std::string>& PM_DATA_90, std::vector<std::string>& PM_DATA_ANG,
                      std::vector<std::string>& MM_DATA) {
    canvas.setFont(COURIER_NEW, 5);
    RUN_PM_CURVE_ANALYSIS(m, 0);
    GEN_PM_analysis_result(m, PM_DATA_0, 0);
    // The four text columns are 3400 pixels apart: 425, 3825, 7225 and 10625.
    PRINT_PM_TEXT(canvas, PM_DATA_0, 425, 450);
    nextWorkPart();
    RUN_PM_CURVE_ANALYSIS(m, 90);
    GEN_PM_analysis_result(m, PM_DATA_90, 90);
    PRINT_PM_TEXT(canvas, PM_DATA_90, 3825, 450);
    // The angle as typed, not negated as the window's own run does.
    const double angle = StrToFloat(in.angleText);
    nextWorkPart();
    RUN_PM_CURVE_ANALYSIS(m, angle);
    GEN_PM_analysis_result(m, PM_DATA_ANG, angle);
    PRINT_PM_TEXT(canvas, PM_DATA_ANG, 7225, 450);
    const double force = StrToFloat(in.axialForceText);
    nextWorkPart();
    RUN_MM_CURVE_ANALYSIS(m, force);
    GEN_MM_analysis_result(m, MM_DATA, force);
    PRINT_PM_TEXT(canvas, MM_DATA, 10625, 450);
    canvas.state.brush.reset();
    // The frame is drawn last, around all four columns.
    canvas.Rectangle(420, 445, 13420, 9445);
}

ChartPoint sectionDataLinePosition(int i) {
    // For i = 1 the position is (425, 590) and for i = 60 it is (425, 8850). At i = 61 a new
    // column starts at (3675, 590), because (i - 1) / 60 picks the column and the remainder picks
    // the row.
    return {425 + 3250LL * ((i - 1) / 60), 450 + 140LL * (((i - 1) % 60) + 1)};
}

void layOutSectionData(PageCanvas& canvas, const Model& m, const SectionPicks& picks,
                       std::vector<std::string>& PMM_DATA) {
    GEN_SECTION_SUMMARY(m, picks, PMM_DATA);
    canvas.setFont(COURIER_NEW, 8);
    // Four columns of 60 lines fill the frame; more run on to the right of it unchecked.
    for (int i = 1; i < static_cast<int>(PMM_DATA.size()); ++i) {
        const ChartPoint at = sectionDataLinePosition(i);
        canvas.TextOut(at.x, at.y, PMM_DATA[static_cast<std::size_t>(i)]);
    }
    canvas.state.brush.reset();
    canvas.Rectangle(425, 450, 13425, 9450);
}

}  // namespace zor
