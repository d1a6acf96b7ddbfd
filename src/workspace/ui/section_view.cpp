// The section view: painting, the status counters, fit and zoom.
#include "workspace/ui/section_view.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "app/main_window.h"
#include "app/section_surface.h"
#include "app/startup.h"
#include "model/numbers.h"
#include "workspace/view_transform.h"

using zor::ui::model;

namespace zor::ui {

namespace {

// Colours are written as $00BBGGRR, blue in the high byte.
QColor bgr(std::uint32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

const QColor WHITE = bgr(0xFFFFFF);
const QColor BLACK = bgr(0x000000);
const QColor MESH_GREY = bgr(0xDCDCDC);
const QColor CONCRETE_FILL = bgr(0xF5F5F5);
const QColor STEEL_FILL = bgr(0xFFFF00);  // cyan
const QColor YELLOW = bgr(0x00FFFF);
const QColor MAGENTA = bgr(0xFF00FF);
const QColor RED = bgr(0x0000FF);
const QColor BLUE = bgr(0xFF0000);

// Screen coordinates of an absurd zoom are kept inside the painter's integer range.
int px(long long v) { return static_cast<int>(std::clamp<long long>(v, -(1LL << 30), 1LL << 30)); }
QPoint pt(const ScreenPoint& p) { return {px(p.x), px(p.y)}; }

QPen solidPen(const QColor& c, int width = 1) {
    // Flat ends leave a line's last pixel out, as the platform's line drawing does.
    return QPen(c, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
}

// The view's drawing steps, in the order DRAW_STRU runs them; each later layer paints
// over the earlier ones.
class ViewPainter {
public:
    ViewPainter(QPainter& canvas, const Model& m, int W, int H) : c_(canvas), m_(m), W_(W), H_(H) {}

    void DRAW_BLANK() {
        c_.setPen(solidPen(WHITE));
        c_.setBrush(WHITE);
        c_.fillRect(0, 0, W_, H_, WHITE);
        c_.setPen(BLACK);
        text(10, 35, QStringLiteral("ZOR-Section"), font("Comic Sans MS", 12, true));
        text(10, 60, QStringLiteral("by Varnel"), font("Comic Sans MS", 8, false));
        text(10, 80, QStringLiteral("HK-COP-2013"), font("Comic Sans MS", 8, false));
        // The bar labels use this font.
        c_.setFont(font("Arial", 8, false));
    }

    void DRAW_FIBER() {
        if (m_.layerOn(LAYER_FIBER_MESH)) {
            c_.setPen(solidPen(MESH_GREY));
            // One brush of each fill, so that setting the same fill again costs nothing.
            const QBrush concrete(CONCRETE_FILL), steel(STEEL_FILL);
            for (int i = 1; i <= m_.NFIB; ++i) {
                const TFIB& f = m_.FIB[static_cast<std::size_t>(i)];
                if (f.SHAPE == SHAPE_QUAD) {
                    // A quadrilateral takes whatever fill is in use at that moment.
                    polygon(f, 4);
                } else if (f.SHAPE == SHAPE_TRIANGLE) {
                    if (f.TY == TY_CONCRETE) c_.setBrush(concrete);
                    else if (f.TY == TY_STEEL) c_.setBrush(steel);
                    triangle(f);
                }
            }
        }
        if (m_.layerOn(LAYER_FIBER_CENTER)) {
            c_.setPen(solidPen(YELLOW));
            c_.setBrush(YELLOW);
            for (int i = 1; i <= m_.NFIB; ++i) {
                const TFIB& f = m_.FIB[static_cast<std::size_t>(i)];
                if (f.SHAPE == SHAPE_QUAD || f.SHAPE == SHAPE_TRIANGLE) {
                    // The circle in the box +-2 is the full 4 x 4 square on this painter;
                    // filling the square paints the same pixels far faster.
                    const QPoint s = pt(sectionToScreen(m_, W_, H_, f.X, f.Y));
                    c_.fillRect(s.x() - 2, s.y() - 2, 4, 4, YELLOW);
                }
            }
        }
    }

    void DRAW_BARS() {
        const QFontMetrics metrics(c_.font(), c_.device());
        const bool labels = m_.layerOn(LAYER_REBAR_DIAMETER);
        const QPen outlinePen = solidPen(MAGENTA), labelPen(BLACK);
        const QBrush fill(MAGENTA), cellFill(YELLOW);
        // The part of the view's coordinates that reaches the device, with a pixel to spare.
        const QRect device(0, 0, c_.device()->width(), c_.device()->height());
        const QRect view = c_.worldTransform().inverted().mapRect(device).adjusted(-2, -2, 2, 2);
        // Bars of one section mostly share a diameter: its label and width are kept
        // from the bar before.
        double labelDb = 0;
        QString label;
        int labelWidth = 0;
        bool haveLabel = false;
        for (int i = 1; i <= m_.NBAR; ++i) {
            const TBAR& b = m_.BAR[static_cast<std::size_t>(i)];
            const QPoint s = pt(modelToScreen(m_, W_, H_, b.X, b.Y));
            const int r = px(barRadius(m_, b.DB));
            if (labels && (!haveLabel || !(b.DB == labelDb) || std::signbit(b.DB) != std::signbit(labelDb))) {
                label = QString::fromStdString(Format("%0.0F", {b.DB}));
                labelWidth = metrics.horizontalAdvance(label);
                labelDb = b.DB;
                haveLabel = !std::isnan(b.DB);
            }
            // The label's top-left corner at (sx+r, sy+r), on an opaque yellow cell.
            const QRect cell(s.x() + r, s.y() + r, labelWidth, metrics.height());
            // What lies wholly outside the view would paint nothing: a large section
            // zoomed in costs only the bars on the screen.
            const QRect disc(s.x() - r, s.y() - r, 2 * r, 2 * r);
            if (!disc.intersects(view) && !(labels && cell.intersects(view))) continue;
            c_.setPen(outlinePen);
            c_.setBrush(fill);
            circle(s, r);
            c_.setBrush(cellFill);
            if (labels) {
                c_.fillRect(cell, YELLOW);
                c_.setPen(labelPen);
                c_.drawText(cell.left(), cell.top() + metrics.ascent(), label);
            }
        }
    }

    void DRAW_REBAR_FIBER() {
        c_.setPen(solidPen(BLACK));
        c_.setBrush(RED);
        for (int i = 1; i <= m_.NFIB; ++i) {
            const TFIB& f = m_.FIB[static_cast<std::size_t>(i)];
            if (f.SHAPE == SHAPE_BAR) circle(pt(sectionToScreen(m_, W_, H_, f.X, f.Y)), px(barRadius(m_, f.DB)));
        }
    }

    void DRAW_POLYLINE() { outline(m_.POLY, solidPen(BLACK, 2)); }
    void DRAW_sTEEL_POLYLINE() { outline(m_.STEELPOLY, solidPen(BLUE, 2)); }
    void DRAW_REBAR_POLYLINE() { outline(m_.REBARPOLY, QPen(RED, 1, Qt::DotLine, Qt::FlatCap, Qt::MiterJoin)); }

    void DRAW_SEL_FIBER() {
        c_.setPen(solidPen(BLUE));
        c_.setBrush(BLUE);
        for (int k = 1; k <= m_.NSEL; ++k) {
            const int i = m_.SEL[static_cast<std::size_t>(k)];
            if (i < 1 || i > m_.NBAR) continue;  // a painting never reads outside the bar list
            const TBAR& b = m_.BAR[static_cast<std::size_t>(i)];
            circle(pt(modelToScreen(m_, W_, H_, b.X, b.Y)), 4);
        }
    }

    void DRAW_CENTER() {
        c_.setPen(solidPen(RED));
        const QPoint o = pt(sectionToScreen(m_, W_, H_, 0.0, 0.0));
        c_.drawLine(o.x() - 10, o.y(), o.x() + 10, o.y());
        c_.drawLine(o.x(), o.y() - 10, o.x(), o.y() + 10);
    }

private:
    static QFont font(const char* family, int points, bool bold) {
        QFont f(QString::fromLatin1(family), points, bold ? QFont::Bold : QFont::Normal);
        f.setStyleHint(QFont::SansSerif);
        return f;
    }

    // Transparent text with its top-left corner at (x, y).
    void text(int x, int y, const QString& s, const QFont& f) {
        c_.setFont(f);
        c_.drawText(x, y + QFontMetrics(f, c_.device()).ascent(), s);
    }

    // The circle inscribed in the box (x-r, y-r)-(x+r, y+r), right and bottom edges
    // excluded: the pen's own width takes the last pixel row and column.
    void circle(QPoint s, int r) {
        if (r <= 0) return;
        c_.drawEllipse(QRect(s.x() - r, s.y() - r, 2 * r - 1, 2 * r - 1));
    }

    // A triangle is always convex, which lets the painter take its faster fill.
    void triangle(const TFIB& f) {
        QPoint p[3];
        for (int k = 0; k < 3; ++k) {
            const TPOS& c = f.POS[static_cast<std::size_t>(k + 1)];
            p[k] = pt(sectionToScreen(m_, W_, H_, c.X, c.Y));
        }
        c_.drawPolygon(p, 3);
    }

    void polygon(const TFIB& f, int corners) {
        QPoint p[4];
        for (int k = 0; k < corners; ++k) {
            const TPOS& c = f.POS[static_cast<std::size_t>(k + 1)];
            p[k] = pt(sectionToScreen(m_, W_, H_, c.X, c.Y));
        }
        c_.drawPolygon(p, corners);
    }

    void outline(const TPOLYSHAPE& poly, const QPen& pen) {
        if (poly.NPOINT <= 0) return;
        QPolygon p(poly.NPOINT);
        for (int k = 0; k < poly.NPOINT; ++k) {
            const TPOS& v = poly.PT[static_cast<std::size_t>(k)];
            p[k] = pt(modelToScreen(m_, W_, H_, v.X, v.Y));
        }
        c_.setPen(pen);
        c_.setBrush(Qt::NoBrush);
        c_.drawPolygon(p);
    }

    QPainter& c_;
    const Model& m_;
    int W_, H_;
};

}  // namespace

void paintSectionView(QPainter& canvas, const zor::Model& m, int W, int H) {
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing, false);
    canvas.setRenderHint(QPainter::TextAntialiasing, true);
    ViewPainter view(canvas, m, W, H);
    view.DRAW_BLANK();
    if (m.NFIB > 0) view.DRAW_FIBER();
    if (m.layerOn(LAYER_REBAR)) view.DRAW_BARS();
    if (m.layerOn(LAYER_FIBER_MESH)) view.DRAW_REBAR_FIBER();
    if (m.layerOn(LAYER_POLYLINE)) {
        view.DRAW_POLYLINE();
        view.DRAW_sTEEL_POLYLINE();
        view.DRAW_REBAR_POLYLINE();
    }
    view.DRAW_SEL_FIBER();
    view.DRAW_CENTER();
    canvas.restore();
}

}  // namespace zor::ui

namespace {

// Panels 3, 5, 7 and 9 of StatusBar1: fibres, concrete-outline vertices, bars, selected bars.
void showStatusCounters(TForm1& form) {
    const zor::Model& m = model();
    form.StatusBar1->setPanelText(3, QString::number(m.NFIB));
    form.StatusBar1->setPanelText(5, QString::number(m.POLY.NPOINT));
    form.StatusBar1->setPanelText(7, QString::number(m.NBAR));
    form.StatusBar1->setPanelText(9, QString::number(m.NSEL));
}

}  // namespace

// The paint event paints the whole view from the model; a rubber band being dragged is
// drawn over the picture taken when it started.
void TForm1::FormPaint(QPainter& canvas) {
    showStatusCounters(*this);
    if (paintRubberBand(canvas)) return;
    zor::ui::paintSectionView(canvas, model(), outerWidth(), outerHeight());
}

std::function<void()>& zor::ui::drawStruObserver() {
    static std::function<void()> observer;
    return observer;
}

void TForm1::DRAW_STRU() {
    if (const auto& observer = zor::ui::drawStruObserver()) observer();
    showModel();
}

// Painted at once, not at the next turn of the message loop: a command may change the
// model again right after (the selection emptied after "Assign").
void TForm1::showModel() {
    showStatusCounters(*this);
    bandPicture_ = QImage();  // the section changed under a band being dragged
    surface()->repaint();
}

void TForm1::CALC_POLY_ZONE() { zor::CALC_POLY_ZONE(model(), outerWidth(), outerHeight()); }

void TForm1::FormMouseWheelUp() {
    zor::zoomIn(model(), outerWidth(), outerHeight());
    DRAW_STRU();
}

void TForm1::FormMouseWheelDown() {
    zor::zoomOut(model());
    DRAW_STRU();
}

void TForm1::ToolButton7Click() {
    CALC_POLY_ZONE();
    DRAW_STRU();
}

// The zoom buttons step like the wheel.
void TForm1::ToolButton9Click() { FormMouseWheelUp(); }

void TForm1::ToolButton10Click() { FormMouseWheelDown(); }

void TForm1::ToolButton11Click() { DRAW_STRU(); }
