// A printed document laid out as drawing steps before anything reaches the printer.
// PageCanvas records what a report draws the way the printer's canvas would take it: it
// keeps the current pen, brush and font, and every step it records carries them
// resolved, so the windows replay the pages without any state of their own. A report
// that stops on an error has then printed nothing.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "reports/curve_charts.h"

namespace zor {

inline constexpr const char* COURIER_NEW = "Courier New";
inline constexpr const char* ARIAL = "Arial";

// What the printer's canvas holds between drawings: the pen colour (solid, 1 pixel), the
// brush (unset: clear) and the font. It is kept from one printed document to the next.
struct CanvasState {
    ChartColour pen = ChartColour::Black;
    std::optional<ChartColour> brush = ChartColour::White;
    FontSpec font{ARIAL, 8};
};

// Width and height of a text in a font on the target surface.
using MeasureFont = std::function<TextExtent(const FontSpec& font, const std::string& text)>;

using PageSteps = std::vector<ChartItem>;

class PageCanvas {
public:
    PageCanvas(const CanvasState& state, MeasureFont measure);

    // The canvas as the document leaves it.
    CanvasState state;

    void setFont(const std::string& face, int size);
    void MoveTo(long long x, long long y);
    void LineTo(long long x, long long y);
    // The rectangle from (x1, y1) to (x2, y2), right and bottom edges excluded.
    void Rectangle(long long x1, long long y1, long long x2, long long y2);
    void Polygon(const std::vector<ChartPoint>& points);
    // The ellipse in the box from (x1, y1) to (x2, y2), right and bottom edges excluded.
    void Ellipse(long long x1, long long y1, long long x2, long long y2);
    // Text with its top-left corner at (x, y), on the brush when there is one.
    void TextOut(long long x, long long y, const std::string& text);
    void NewPage();

    // Steps planned elsewhere (a chart): their texts take the current font.
    void draw(std::vector<ChartItem> items);
    // Measures texts in the current font.
    MeasureText measure() const;

    // Page 1 exists from the start, as a print document's first page does.
    const std::vector<PageSteps>& pages() const { return pages_; }

private:
    void add(ChartItem item);
    void addFilled(ChartItem::Kind kind, std::vector<ChartPoint> points);
    MeasureFont measure_;
    ChartPoint pos_;
    std::vector<PageSteps> pages_;
};

}  // namespace zor
