// Replays drawing steps (charts, printed pages, the section picture) on a QPainter in
// the device pixels of its surface.
#pragma once

#include <QFont>
#include <QRect>
#include <vector>

#include "reports/curve_charts.h"
#include "reports/page_canvas.h"

class QPainter;
class QPaintDevice;

namespace zor::ui {

// Paints the steps in order. Texts with a font of their own get it (face and point size
// of the surface); the others use the painter's font.
void paintSteps(QPainter& canvas, const std::vector<zor::ChartItem>& steps);

// The device pixels the steps cover when painted on a device whose painter starts with
// `font`: outlines, fills and texts (at the device's font metrics) all inside.
QRect stepsBounds(const std::vector<zor::ChartItem>& steps, QPaintDevice* device, const QFont& font);

// The Qt font for a face and size; fixed-pitch faces fall back to a fixed-pitch face.
QFont qtFont(const zor::FontSpec& font, const QFont& current);

// Text extents in a font on a device, as the painter will draw them there.
zor::MeasureText measureWith(const QFont& font, QPaintDevice* device);
zor::MeasureFont measureOn(QPaintDevice* device);

}  // namespace zor::ui
