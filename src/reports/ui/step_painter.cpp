/*
 * Replays drawing steps on a QPainter and measures them without painting. paintSteps draws each
 * step in order. stepsBounds walks the same steps, with the same font changes, to find the pixels
 * they cover. measureWith and measureOn give layout code text extents from the same font metrics.
 * A step that carries a face or a size changes the font for itself and every later step in both
 * walks, so stepsBounds must start with the font the painter starts with.
 */
#include "reports/ui/step_painter.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>
#include <QTransform>

#include "reports/ui/analysis_window.h"

namespace zor::ui {

namespace {

QColor colourOf(zor::ChartColour c) {
    switch (c) {
        case zor::ChartColour::Black: return QColor(0, 0, 0);
        case zor::ChartColour::White: return QColor(255, 255, 255);
        case zor::ChartColour::Grey: return QColor(128, 128, 128);
        case zor::ChartColour::Blue: return QColor(0, 0, 255);
        case zor::ChartColour::Red: return QColor(255, 0, 0);
        case zor::ChartColour::Cream: return QColor(255, 251, 240);
        case zor::ChartColour::Aqua: return QColor(0, 255, 255);
    }
    // Reached only by a value outside the named colours, which is then drawn black.
    return QColor(0, 0, 0);
}

// Truncates toward zero: (3.7, -0.5) becomes (3, 0).
QPoint pt(const zor::ChartPoint& p) { return QPoint(static_cast<int>(p.x), static_cast<int>(p.y)); }

// A box given by its top-left and its exclusive bottom-right corner, as a rectangle
// whose 1-pixel outline stays inside it.
QRect box(const zor::ChartPoint& a, const zor::ChartPoint& b) {
    // For corners (10, 10) and (20, 20) this gives a 9 x 9 rectangle at (10, 10), whose one-pixel
    // outline reaches pixel 19, just short of the exclusive corner 20.
    return QRect(pt(a), QSize(static_cast<int>(b.x - a.x - 1), static_cast<int>(b.y - a.y - 1)));
}

// No colour means the shape is outlined only.
QBrush brushOf(const std::optional<zor::ChartColour>& brush) {
    return brush ? QBrush(colourOf(*brush)) : QBrush(Qt::NoBrush);
}

}  // namespace

// Starts from the current font, so an empty face keeps its family and a size of 0 or less keeps
// its point size; only the parts given change.
QFont qtFont(const zor::FontSpec& font, const QFont& current) {
    QFont f = current;
    if (!font.face.empty()) {
        f.setFamily(QString::fromStdString(font.face));
        // The hint lets Qt substitute a fixed-pitch face when COURIER_NEW is missing, and a
        // sans-serif one for any other missing face.
        f.setStyleHint(font.face == zor::COURIER_NEW ? QFont::TypeWriter : QFont::SansSerif);
    }
    if (font.size > 0) f.setPointSize(font.size);
    return f;
}

zor::MeasureText measureWith(const QFont& font, QPaintDevice* device) {
    // The metrics are built once and captured by value, so each call only measures: the width is
    // the horizontal advance and the height is the font's full line height.
    return [metrics = QFontMetrics(font, device)](const std::string& text) {
        const QString s = QString::fromStdString(text);
        return zor::TextExtent{metrics.horizontalAdvance(s), metrics.height()};
    };
}

zor::MeasureFont measureOn(QPaintDevice* device) {
    // Each call starts from a default QFont, so the result depends only on the spec and not on any
    // painter's font; an empty face or size 0 keeps the default's.
    return [device](const zor::FontSpec& font, const std::string& text) {
        return measureWith(qtFont(font, QFont()), device)(text);
    };
}

QRect stepsBounds(const std::vector<zor::ChartItem>& steps, QPaintDevice* device, const QFont& start) {
    QRect bounds;
    QFont font = start;
    for (const zor::ChartItem& item : steps) {
        // Same rule as paintSteps: a step with a face or size changes the font from here on.
        if (item.font.size > 0 || !item.font.face.empty()) font = qtFont(item.font, font);
        const QString text = QString::fromStdString(item.text);
        switch (item.kind) {
            case zor::ChartItem::Rectangle:
            case zor::ChartItem::Circle:
                // Widening by one pixel takes in the row and column the pen adds, so corners (10,
                // 10) and (20, 20) give bounds from 10 to 19.
                bounds |= box(item.points[0], item.points[1]).adjusted(0, 0, 1, 1);
                break;
            case zor::ChartItem::Line:
            case zor::ChartItem::Polyline:
            case zor::ChartItem::Polygon:
                // Only the vertices are counted, each as one pixel.
                for (const zor::ChartPoint& p : item.points) bounds |= QRect(pt(p), QSize(1, 1));
                break;
            case zor::ChartItem::Text: {
                const QFontMetrics metrics(font, device);
                // The box starts at the step's point, because paintSteps puts the top of the text
                // there.
                bounds |= QRect(pt(item.points[0]), QSize(metrics.horizontalAdvance(text), metrics.height()));
                break;
            }
            case zor::ChartItem::RotatedText: {
                // As TForm3::DrawRotatedText turns it about its corner.
                QFont turned = font;
                turned.setFixedPitch(true);
                turned.setPointSize(zor::CHART_FONT_SIZE);
                const QFontMetrics metrics(turned, device);
                QTransform turn;
                turn.translate(static_cast<qreal>(item.points[0].x), static_cast<qreal>(item.points[0].y));
                turn.rotate(-item.angle);
                // The text's box is turned about the anchor, and mapRect takes the upright box
                // around it. At 90 degrees, a w x h text spans x from 0 to h and y from -w to 0
                // around the anchor, so it runs upward.
                bounds |= turn.mapRect(QRect(0, 0, metrics.horizontalAdvance(text), metrics.height()));
                break;
            }
        }
    }
    return bounds;
}

void paintSteps(QPainter& canvas, const std::vector<zor::ChartItem>& steps) {
    canvas.setBackgroundMode(Qt::TransparentMode);  // opaque texts get their box below
    for (const zor::ChartItem& item : steps) {
        // Each step sets its own one-pixel pen, so a dotted line never carries into the next step.
        canvas.setPen(QPen(colourOf(item.pen), 1, item.dotted ? Qt::DotLine : Qt::SolidLine));
        if (item.font.size > 0 || !item.font.face.empty()) canvas.setFont(qtFont(item.font, canvas.font()));
        const QString text = QString::fromStdString(item.text);
        switch (item.kind) {
            case zor::ChartItem::Rectangle:
                // Only the filled shapes set the brush, each afresh from its own step, so no fill
                // carries over.
                canvas.setBrush(brushOf(item.brush));
                canvas.drawRect(box(item.points[0], item.points[1]));
                break;
            case zor::ChartItem::Line:
                canvas.drawLine(pt(item.points[0]), pt(item.points[1]));
                break;
            case zor::ChartItem::Polyline:
            case zor::ChartItem::Polygon: {
                QPolygon line;
                for (const zor::ChartPoint& p : item.points) line << pt(p);
                if (item.kind == zor::ChartItem::Polyline) {
                    canvas.drawPolyline(line);
                } else {
                    canvas.setBrush(brushOf(item.brush));
                    canvas.drawPolygon(line);
                }
                break;
            }
            case zor::ChartItem::Circle:
                canvas.setBrush(brushOf(item.brush));
                canvas.drawEllipse(box(item.points[0], item.points[1]));
                break;
            case zor::ChartItem::Text: {
                const QFontMetrics metrics(canvas.font(), canvas.device());
                const QPoint at = pt(item.points[0]);
                // An opaque text first fills its box with the step's brush colour, or white when
                // it has none.
                if (item.opaque)
                    canvas.fillRect(QRect(at, QSize(metrics.horizontalAdvance(text), metrics.height())),
                                    colourOf(item.brush.value_or(zor::ChartColour::White)));
                // The step's point is the text's top-left, but drawText takes the baseline: with
                // an ascent of 12, a point at (5, 20) draws on baseline 32.
                canvas.drawText(at + QPoint(0, metrics.ascent()), text);
                break;
            }
            case zor::ChartItem::RotatedText:
                // Rotated text ignores the font steps and is given CHART_FONT_SIZE, the size
                // stepsBounds also measures it at.
                TForm3::DrawRotatedText(canvas, text, pt(item.points[0]).x(), pt(item.points[0]).y(), item.angle,
                                        zor::CHART_FONT_SIZE);
                break;
        }
    }
}

}  // namespace zor::ui
