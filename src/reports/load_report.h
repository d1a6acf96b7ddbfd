// The printed load-combination report: one line per combination, three columns of 60
// lines a page under a page frame, a title block and the program's logo on every page,
// laid out in printer pixels for 1200 dots per inch on a landscape page.
#pragma once

#include <string>
#include <vector>

#include "model/model.h"
#include "reports/page_canvas.h"

namespace zor {

// The text followed by blanks up to width characters; a text as long as the width or
// longer is returned whole, never cut.
std::string PadRight(int width, const std::string& text);

// The report lines into FORCE_DATA (its content replaced): per combination its number as
// "COMB_n", P, MX, MY and the load fraction, each field padded to 12 characters.
void forceReportLines(const Model& m, std::vector<std::string>& FORCE_DATA);

inline constexpr int REPORT_LINES_PER_COLUMN = 60;
inline constexpr int REPORT_LINES_PER_PAGE = 180;

// The pages the report takes: none without lines.
int reportPageCount(int lines);
// Where line k (from 1) stands: its page (from 1) and the top-left corner of its text.
struct ReportLinePlace {
    int page = 0;
    ChartPoint at;
};
ReportLinePlace reportLinePlace(int k);

// Every line of FORCE_DATA, page after page, each page with the logo and the grid first.
// Without lines nothing is drawn.
void PRINT_OUT_REPORT(PageCanvas& canvas, const std::vector<std::string>& FORCE_DATA);

// The page frame, the title block and the three column groups with their heads. Draws in
// black and in "Arial" at the current size; leaves the face "Courier New".
void PRINT_OUT_TABLE_GRID(PageCanvas& canvas);

// The program's logo in the title block's left cell, in the current pen.
void PRINT_PROGRAM_LOGO(PageCanvas& canvas);

// The logo's strokes, each from one point to the other, all inside (525, 509) - (2199, 772).
struct Stroke {
    ChartPoint from, to;
};
const std::vector<Stroke>& programLogoStrokes();

}  // namespace zor
