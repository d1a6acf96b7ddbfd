// The interaction charts as a list of drawing steps in device pixels: the P-M chart
// (moment across, axial force up) and the Myy-Mzz chart (the two moments). The windows
// paint the list on the screen or on paper; everything measured or placed is here.
// Printed pages are made of the same steps (reports/page_canvas.h).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/model.h"

namespace zor {

// The P-M chart sets this face; the Myy-Mzz chart keeps the face the surface holds.
inline constexpr const char* PM_CHART_FACE = "Courier New";
inline constexpr int CHART_FONT_SIZE = 8;  // points of the target surface
// Written in the plot area when the curve has no extent on an axis.
inline constexpr const char* NO_CURVE_NOTE = "No curve to draw";

// The chart's rectangle on its surface and its scale factor (1 on the screen, 7 on paper).
struct ChartArea {
    int x0 = 0, y0 = 0, W = 0, H = 0, S = 1;
    int margin() const { return 80 * S; }
};

// Width and height of a text in the chart's font on the target surface.
struct TextExtent {
    int width = 0;
    int height = 0;
};
using MeasureText = std::function<TextExtent(const std::string&)>;

// Extents and scales: the horizontal axis runs from xlo to xhi, the vertical one from
// ylo to yhi, each over the plot area inside the margin, with grid steps of an eighth.
struct ChartScales {
    bool drawable = false;  // false when an axis has no extent: the scales would divide by 0
    double xlo = 0, xhi = 0, ylo = 0, yhi = 0;
    double sx = 0, sy = 0;  // pixels per unit
    double stepX = 0, stepY = 0;
    ChartArea area;
    // Device position of a value, before rounding.
    long double X(double v) const;
    long double Y(double v) const;
};

// P-M chart: moment -Mext .. Mext across, axial force Pmin .. Pmax up, over points
// 1 .. 2*NPM+2 of PM_M and PM_P.
ChartScales pmChartScales(const Model& m, const ChartArea& area);
// Myy-Mzz chart: MM_X across and MM_Y up, both symmetric about 0, over points 0 .. NMM.
ChartScales mmChartScales(const Model& m, const ChartArea& area);

enum class ChartColour { Black, White, Grey, Blue, Red, Cream, Aqua };

// A font by face and size in points of the target surface; an empty face keeps the face
// the surface holds, a size of 0 the whole font.
struct FontSpec {
    std::string face;
    int size = 0;
    bool operator==(const FontSpec&) const = default;
};

struct ChartPoint {
    long long x = 0;
    long long y = 0;
    bool operator==(const ChartPoint&) const = default;
};

// One drawing step. Lines are solid or dotted and 1 pixel wide.
struct ChartItem {
    enum Kind {
        Rectangle,    // points: top-left, bottom-right (exclusive); 1-pixel outline, filled with brush if set
        Line,         // points: the two ends
        Polyline,     // points in order, no closing segment
        Polygon,      // points in order, closed; outlined in pen, filled with brush
        Circle,       // points: bounding box top-left, bottom-right (exclusive); filled with brush if set
        Text,         // points: the text's top-left corner
        RotatedText,  // points: the lower-left corner of the text turned by angle degrees
    };
    Kind kind = Line;
    ChartColour pen = ChartColour::Black;
    bool dotted = false;
    bool opaque = false;  // Text: on the brush colour (white when unset) over the text's extent
    int angle = 0;        // RotatedText, degrees counter-clockwise
    std::vector<ChartPoint> points;
    std::string text;
    std::optional<ChartColour> brush;  // unset: hollow
    FontSpec font;                     // texts; unset: the font the surface holds
};

// Which load combinations get a circle: all of them (grey) and the critical one (blue).
struct LoadMarks {
    bool all = false;
    bool critical = false;
};

// No tick label of a chart meets another text: labels too wide or too high for their grid
// step are thinned out evenly, the captions under and left of the plot area make way for
// the labels of the axis across where the chart has room, and what still meets a caption,
// or an up label that meets an across label near the origin, is left out.

// The P-M chart of the curve made for the moment angle SANG (degrees).
std::vector<ChartItem> planPmChart(const Model& m, const ChartArea& area, double SANG, const LoadMarks& marks,
                                   const MeasureText& measure);
// The Myy-Mzz chart of the curve made at axialForce (kN), shown in its caption.
std::vector<ChartItem> planMmChart(const Model& m, const ChartArea& area, double axialForce, const LoadMarks& marks,
                                   const MeasureText& measure);

}  // namespace zor
