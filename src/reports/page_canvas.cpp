/*
 * Records drawing calls as ChartItem steps, kept page by page, instead of painting them. MoveTo
 * and LineTo keep a current position. Shapes take the current pen and brush through add and
 * addFilled, and texts take the current font. The public state is read at each call, so changing
 * it affects only later steps. The canvas starts with one page and NewPage only appends, so
 * pages_.back() always has a page to add to.
 */
#include "reports/page_canvas.h"

#include <utility>

namespace zor {

PageCanvas::PageCanvas(const CanvasState& initial, MeasureFont measure)
    : state(initial), measure_(std::move(measure)), pages_(1) {}

void PageCanvas::setFont(const std::string& face, int size) { state.font = FontSpec{face, size}; }

void PageCanvas::MoveTo(long long x, long long y) { pos_ = {x, y}; }

void PageCanvas::LineTo(long long x, long long y) {
    ChartItem line;
    line.kind = ChartItem::Line;
    line.points = {pos_, {x, y}};
    add(std::move(line));
    // The end becomes the new start, so successive LineTo calls join into one connected path.
    pos_ = {x, y};
}

void PageCanvas::Rectangle(long long x1, long long y1, long long x2, long long y2) {
    addFilled(ChartItem::Rectangle, {{x1, y1}, {x2, y2}});
}

void PageCanvas::Polygon(const std::vector<ChartPoint>& points) { addFilled(ChartItem::Polygon, points); }

void PageCanvas::Ellipse(long long x1, long long y1, long long x2, long long y2) {
    addFilled(ChartItem::Circle, {{x1, y1}, {x2, y2}});
}

void PageCanvas::TextOut(long long x, long long y, const std::string& text) {
    ChartItem t;
    t.kind = ChartItem::Text;
    t.points = {{x, y}};
    t.text = text;
    // A text is opaque exactly when a brush is set. It is not passed through add, so its pen stays
    // the default black.
    t.opaque = state.brush.has_value();
    t.brush = state.brush;
    t.font = state.font;
    pages_.back().push_back(std::move(t));
}

void PageCanvas::NewPage() { pages_.emplace_back(); }

void PageCanvas::draw(std::vector<ChartItem> items) {
    for (ChartItem& item : items) {
        // Only texts get the canvas font, and only where their own face or size is unset; pen and
        // brush pass through as planned.
        if (item.kind == ChartItem::Text || item.kind == ChartItem::RotatedText) {
            if (item.font.face.empty()) item.font.face = state.font.face;
            if (item.font.size == 0) item.font.size = state.font.size;
        }
        pages_.back().push_back(std::move(item));
    }
}

MeasureText PageCanvas::measure() const {
    // Both the measurer and the font are copied now, so a later setFont does not change what this
    // function measures with.
    return [measure = measure_, font = state.font](const std::string& text) { return measure(font, text); };
}

// Lines and outlines are drawn in the current pen.
void PageCanvas::add(ChartItem item) {
    item.pen = state.pen;
    pages_.back().push_back(std::move(item));
}

// Shapes are filled with the current brush.
void PageCanvas::addFilled(ChartItem::Kind kind, std::vector<ChartPoint> points) {
    ChartItem shape;
    shape.kind = kind;
    shape.points = std::move(points);
    shape.brush = state.brush;
    add(std::move(shape));
}

}  // namespace zor
