// The curve texts of the analysis window and the column padding that every
// fixed-column text of the window is built with.
#pragma once

#include <string>
#include <vector>

#include "model/model.h"
#include "model/numbers.h"

namespace zor {

// Blanks before text up to width characters; a text as long as the width or longer is
// returned whole, never cut.
std::string PadLeft(int width, const std::string& text);

// Point k of a curve array. The arrays are empty until the first run, and a step count
// changed since the last run may ask for more points than the run made: such points
// read as 0.
double curveValue(const std::vector<double>& values, int k);

// The P-M curve as text: a header, then one line per point 1 .. 2*NPM+2, each field 12
// wide and ending in a comma. Its numbers carry FIELD_DECIMAL_SEPARATOR, on the screen as
// in the file the text is saved to.
void GEN_PM_CURVE_TEXT(const Model& m, std::vector<std::string>& DATA);

// The Myy-Mzz curve as text: a header, then one line per point 0 .. NMM, two columns
// 12 wide, no commas. Numbers carry the given decimal separator: the user's on the
// screen, FILE_DECIMAL_SEPARATOR in the file the text is saved to.
void GEN_MM_CURVE_TEXT(const Model& m, std::vector<std::string>& DATA,
                       char decimalSeparator = numberSettings().decimalSeparator);

}  // namespace zor
