/*
 * Paints the legend strips of the two section builders and cuts single pictures out of them. For
 * each shape number, drawStrip asks legendTile for its tile and hands the tile's centre to a
 * lambda, which builds that shape's default section into a fresh Model, fits the outline into the
 * tile with a TileFrame, fills it and draws the dimension lines that typicalDims or steelDims
 * list; only the concrete strip also draws bars. Dimensions are kept in model coordinates as Dim
 * records and go through the same frame as the outline, so they follow whatever scale the outline
 * got. cutLegendTile later copies one tile's columns into a picture kTileWidth wide.
 */
#include "builders/ui/legend_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <vector>

#include "builders/legend_tiles.h"
#include "builders/steel_section.h"
#include "builders/typical_section.h"
#include "model/model.h"

namespace zor::ui {

namespace {

// Width of one picture: used both to fit an outline and as the width of the picture cutLegendTile
// returns.
constexpr int kTileWidth = 222;
constexpr double kMarginX = 38;  // room for a dimension line and its letter on either side
// Subtracted at top and bottom, so an outline gets LEGEND_HEIGHT − 60 pixels of height.
constexpr double kMarginY = 30;

// Concrete outlines are filled with kConcrete and steel outlines with kSteel; kDimension colours
// the dimension lines, their arrowheads and their letters.
const QColor kConcrete(208, 208, 208);
const QColor kSteel(172, 184, 204);
const QColor kEdge(64, 64, 64);
const QColor kBar(24, 24, 24);
const QColor kDimension(0, 0, 160);

// A dimension in model coordinates. It measures (x1, y1) to (x2, y2) along x, or along
// y when vertical, and stands at `at` (a y, or an x when vertical) moved `offset` pixels
// outward: up (right when vertical) when positive, down (left) when negative.
struct Dim {
    const char* letter;
    bool vertical;
    double x1, y1, x2, y2;
    double at;
    int offset;
    bool letterAtEnd = false;  // for a dimension across a web: its letter past the right end
};

// A horizontal dimension; the letter goes past the right end only when letterAtEnd is set or the
// dimension is too narrow for it.
Dim across(const char* letter, double x1, double y1, double x2, double y2, double at, int offset,
           bool letterAtEnd = false) {
    return Dim{letter, false, x1, y1, x2, y2, at, offset, letterAtEnd};
}
// A vertical dimension; drawDimension's vertical branch never reads letterAtEnd, so the flag stays
// false.
Dim upright(const char* letter, double x1, double y1, double x2, double y2, double at, int offset) {
    return Dim{letter, true, x1, y1, x2, y2, at, offset, false};
}

// Dimensions of the flanged shapes that both builders offer (3 I, 4 T, 5 channel,
// 6 angle, by the shape numbers they share).
std::vector<Dim> flangedDims(int shape, double D, double W, double T, double t) {
    // Shape 3 (I) puts W above the top flange, D right of the section, T left of the top flange
    // and t across the web at mid-height.
    const double d2 = D / 2, w2 = W / 2;
    switch (shape) {
        case 3:
            return {across("W", -w2, d2, w2, d2, d2, 12), upright("D", w2, -d2, w2, d2, w2, 12),
                    upright("T", -w2, d2 - T, -w2, d2, -w2, -12), across("t", -T / 2, 0, T / 2, 0, 0, 0, true)};
        case 4:
            return {across("W", -w2, d2, w2, d2, d2, 12), upright("D", w2, -d2, w2, d2, w2, 12),
                    upright("T", -w2, d2 - T, -w2, d2, -w2, -12), across("t", -t / 2, -d2, t / 2, -d2, -d2, -12)};
        // The channel has its web on the left, so D stands left of the section, T right of the
        // flange tips, and t across the web at mid-height.
        case 5:
            return {across("W", -w2, d2, w2, d2, d2, 12), upright("D", -w2, -d2, -w2, d2, -w2, -12),
                    upright("T", w2, d2 - T, w2, d2, w2, 12), across("t", -w2, 0, -w2 + t, 0, 0, 0, true)};
        // Any other number, 6 among them, gets the angle: W under the bottom leg, D to the left, T
        // on the bottom leg's right end, and t across the top of the upright leg.
        default:
            return {across("W", -w2, -d2, w2, -d2, -d2, -12), upright("D", -w2, -d2, -w2, d2, -w2, -12),
                    upright("T", w2, -d2, w2, -d2 + T, w2, 12), across("t", -w2, d2, -w2 + t, d2, d2, 12)};
    }
}

// Dimensions of an I with unequal flanges: Wt, Wb, D, Tt, Tb and the web at mid-height.
std::vector<Dim> generalIDims(double D, double Wt, double Wb, double Tt, double Tb, double t) {
    // wide is half the wider flange, so D and the flange thicknesses stand clear of both flanges;
    // D's extension lines start at the two flanges' right corners.
    const double d2 = D / 2, wide = std::max(Wt, Wb) / 2;
    return {across("Wt", -Wt / 2, d2, Wt / 2, d2, d2, 12),
            across("Wb", -Wb / 2, -d2, Wb / 2, -d2, -d2, -12),
            upright("D", Wb / 2, -d2, Wt / 2, d2, wide, 12),
            upright("Tt", -Wt / 2, d2 - Tt, -Wt / 2, d2, -wide, -12),
            upright("Tb", -Wb / 2, -d2, -Wb / 2, -d2 + Tb, -wide, -12),
            across("t", -t / 2, 0, t / 2, 0, 0, 0, true)};
}

// Follows the typical numbering; 3 to 6 and any number past 14 fall through to flangedDims.
std::vector<Dim> typicalDims(int shape, const TypicalSectionInput& in) {
    const double d2 = in.D / 2, w2 = in.W / 2;
    switch (shape) {
        case 0:
        case 1:
            return {across("B", -in.B / 2, -in.H / 2, in.B / 2, -in.H / 2, -in.H / 2, -12),
                    upright("H", in.B / 2, -in.H / 2, in.B / 2, in.H / 2, in.B / 2, 12)};
        // The diameter is measured along the centre line but drawn 12 px below the circle.
        case 2: return {across("D", -d2, 0, d2, 0, -d2, -12)};
        case 7: {
            const double wide = std::max(in.Wt, in.Wb) / 2;
            return {across("Wt", -in.Wt / 2, d2, in.Wt / 2, d2, d2, 12),
                    across("Wb", -in.Wb / 2, -d2, in.Wb / 2, -d2, -d2, -12),
                    upright("D", in.Wb / 2, -d2, in.Wt / 2, d2, wide, 12)};
        }
        // W is measured at mid-height and drawn below the section; D is drawn at the right edge.
        case 8: return {across("W", -w2, 0, w2, 0, -d2, -12), upright("D", 0, -d2, 0, d2, w2, 12)};
        case 9: return generalIDims(in.D, in.Wt, in.Wb, in.Tt, in.Tb, in.t);
        case 10:
            // Taper T: the web's top width tt is measured where it meets the flange's underside
            // and drawn 8 px below it, and its bottom width tb is drawn below the foot.
            return {across("W", -w2, d2, w2, d2, d2, 12), upright("D", w2, -d2, w2, d2, w2, 12),
                    upright("T", -w2, d2 - in.T, -w2, d2, -w2, -12),
                    across("tt", -in.tt / 2, d2 - in.T, in.tt / 2, d2 - in.T, d2 - in.T, -8, true),
                    across("tb", -in.tb / 2, -d2, in.tb / 2, -d2, -d2, -12)};
        // Taper angle: tt is drawn across the upright leg's top, and tb across that leg's foot on
        // the bottom leg, 8 px above, lettered past its end.
        case 11:
            return {across("W", -w2, -d2, w2, -d2, -d2, -12), upright("D", -w2, -d2, -w2, d2, -w2, -12),
                    upright("T", w2, -d2, w2, -d2 + in.T, w2, 12),
                    across("tt", -w2, d2, -w2 + in.tt, d2, d2, 12),
                    across("tb", -w2, -d2 + in.T, -w2 + in.tb, -d2 + in.T, -d2 + in.T, 8, true)};
        case 12: {
            const double wide = std::max(in.Wt, in.Wb) / 2;
            return {across("Wt", -in.Wt / 2, d2, in.Wt / 2, d2, d2, 12),
                    across("Wb", -in.Wb / 2, -d2, in.Wb / 2, -d2, -d2, -12),
                    upright("D", in.Wb / 2, -d2, in.Wt / 2, d2, wide, 12),
                    upright("Tt", -in.Wt / 2, d2 - in.Tt, -in.Wt / 2, d2, -wide, -12),
                    upright("Tb", -in.Wb / 2, -d2, -in.Wb / 2, -d2 + in.Tb, -wide, -12),
                    across("tt", -in.tt / 2, d2 - in.Tt, in.tt / 2, d2 - in.Tt, d2 - in.Tt, -8, true),
                    across("tb", -in.tb / 2, -d2 + in.Tb, in.tb / 2, -d2 + in.Tb, -d2 + in.Tb, 8, true)};
        }
        // W is measured half a width above the bottom, at y = −d2 + w2, and drawn below the
        // section.
        case 13:
            return {across("W", -w2, -d2 + w2, w2, -d2 + w2, -d2, -12), upright("D", 0, -d2, 0, d2, w2, 12)};
        // W is measured at the lower end of d, w across the top, and d stands left of the section.
        case 14:
            return {across("W", -w2, -in.d / 2, w2, -in.d / 2, -d2, -12),
                    across("w", -in.w / 2, d2, in.w / 2, d2, d2, 12),
                    upright("D", in.w / 2, -d2, in.w / 2, d2, w2, 12),
                    upright("d", -w2, -in.d / 2, -w2, in.d / 2, -w2, -12)};
        default: return flangedDims(shape, in.D, in.W, in.T, in.t);
    }
}

// Uses the steel numbering, which differs from the typical one at 0, 1, 7 and 8; other numbers go
// to flangedDims.
std::vector<Dim> steelDims(int shape, const SteelSectionInput& in) {
    const double d2 = in.D / 2, w2 = in.W / 2;
    switch (shape) {
        case 0:  // B is the depth here, H the width
            return {across("H", -in.H / 2, -in.B / 2, in.H / 2, -in.B / 2, -in.B / 2, -12),
                    upright("B", in.H / 2, -in.B / 2, in.H / 2, in.B / 2, in.H / 2, 12)};
        case 1:
            // Hollow rectangle: as the I, but t measures the left wall at mid-height.
            return {across("W", -w2, d2, w2, d2, d2, 12), upright("D", w2, -d2, w2, d2, w2, 12),
                    upright("T", -w2, d2 - in.T, -w2, d2, -w2, -12), across("t", -w2, 0, -w2 + in.t, 0, 0, 0, true)};
        case 2: return {across("D", -d2, 0, d2, 0, -d2, -12)};
        // Cross: W is measured along the bottom of the horizontal plate, T is that plate's
        // thickness, t is the upright plate's width on top, and D stands at the right edge of W.
        case 7:
            return {across("W", -w2, -in.T / 2, w2, -in.T / 2, -d2, -12),
                    upright("D", in.t / 2, -d2, in.t / 2, d2, w2, 12),
                    upright("T", -w2, -in.T / 2, -w2, in.T / 2, -w2, -12),
                    across("t", -in.t / 2, d2, in.t / 2, d2, d2, 12)};
        // Tube: the wall thickness T is measured inward from the right end of the diameter and
        // lettered past its end.
        case 8: return {across("D", -d2, 0, d2, 0, -d2, -12), across("T", d2 - in.T, 0, d2, 0, 0, 0, true)};
        case 9: return generalIDims(in.D, in.Wt, in.Wb, in.Tt, in.Tb, in.t);
        default: return flangedDims(shape, in.D, in.W, in.T, in.t);
    }
}

// Model coordinates (y upward) to strip pixels, fitting an outline into one tile.
class TileFrame {
public:
    // Bounding box of the NPOINT outline vertices; the scale is the smaller of the two ratios, so
    // the whole box fits inside the margins on both axes. For a 400 mm wide outline the width
    // alone allows (222 − 76) / 400 = 0.365 px per mm; a smaller height ratio wins.
    TileFrame(const TPOLYSHAPE& outline, double centreX) : cx_(centreX) {
        double x0 = outline.PT[0].X, x1 = x0, y0 = outline.PT[0].Y, y1 = y0;
        for (int i = 0; i < outline.NPOINT; ++i) {
            const TPOS& p = outline.PT[static_cast<std::size_t>(i)];
            x0 = std::min(x0, p.X);
            x1 = std::max(x1, p.X);
            y0 = std::min(y0, p.Y);
            y1 = std::max(y1, p.Y);
        }
        // The box's middle, not the centroid, lands on the tile centre.
        mx_ = (x0 + x1) / 2;
        my_ = (y0 + y1) / 2;
        scale_ = std::min((kTileWidth - 2 * kMarginX) / (x1 - x0), (LEGEND_HEIGHT - 2 * kMarginY) / (y1 - y0));
    }
    // cx_ is the tile's centre column within the whole strip.
    double x(double mx) const { return cx_ + (mx - mx_) * scale_; }
    // Pixel rows grow downward, so model y is subtracted from the tile's middle row.
    double y(double my) const { return LEGEND_HEIGHT / 2.0 - (my - my_) * scale_; }
    QPointF operator()(double mx, double my) const { return {x(mx), y(my)}; }
    double scale() const { return scale_; }

private:
    double cx_, mx_ = 0, my_ = 0, scale_ = 1;
};

// Fills the outline and draws the edges of the filled area, so the zero-width cut that
// joins a hole to its outer ring leaves no line.
void drawOutline(QPainter& g, const TileFrame& f, const TPOLYSHAPE& poly, const QColor& fill) {
    // Every vertex goes through the frame in order; the closed path joins the last vertex back to
    // the first.
    QPolygonF shape;
    for (int i = 0; i < poly.NPOINT; ++i) {
        const TPOS& p = poly.PT[static_cast<std::size_t>(i)];
        shape << f(p.X, p.Y);
    }
    QPainterPath path;
    path.addPolygon(shape);
    path.closeSubpath();
    path.setFillRule(Qt::WindingFill);
    g.fillPath(path, fill);
    // simplified() reduces the path to the border of its filled area, so the two coincident edges
    // of the cut cancel; stroking the raw path would show the cut.
    g.strokePath(path.simplified(), QPen(kEdge, 1.2));
}

// Draws the bars as filled discs of their true diameter at the outline's scale.
void drawBars(QPainter& g, const TileFrame& f, const Model& m) {
    g.setPen(Qt::NoPen);
    g.setBrush(kBar);
    // Bars are read from index 1 to NBAR; slot 0 is not drawn.
    for (int i = 1; i <= m.NBAR; ++i) {
        const TBAR& b = m.BAR[static_cast<std::size_t>(i)];
        // At least 2 px in radius: a 25 mm bar at 0.1 px per mm would be 1.25 px and is drawn at
        // 2.
        const double r = std::max(2.0, b.DB / 2 * f.scale());
        g.drawEllipse(f(b.X, b.Y), r, r);
    }
    g.setBrush(Qt::NoBrush);
}

// A filled arrowhead with its tip at `tip`, pointing along the unit vector (dx, dy).
void drawArrow(QPainter& g, QPointF tip, double dx, double dy) {
    const double len = 6, half = 2.5;
    const QPointF back(tip.x() - dx * len, tip.y() - dy * len);
    QPolygonF head;
    // The base corners lie 2.5 px either side of a point 6 px behind the tip, along the
    // perpendicular (−dy, dx).
    head << tip << QPointF(back.x() - dy * half, back.y() + dx * half) << QPointF(back.x() + dy * half, back.y() - dx * half);
    g.setBrush(kDimension);
    g.drawPolygon(head);
    g.setBrush(Qt::NoBrush);
}

// From a feature point to a little past the dimension line.
void drawExtension(QPainter& g, QPointF from, QPointF to) {
    const double dx = to.x() - from.x(), dy = to.y() - from.y();
    const double len = std::hypot(dx, dy);
    // Skipped when the feature lies within 3 px of the dimension line, as for a t across a web at
    // offset 0.
    if (len < 3) return;
    const double ux = dx / len, uy = dy / len;
    // Leaves a 2 px gap at the feature and runs 3 px past the dimension line.
    g.drawLine(QPointF(from.x() + 2 * ux, from.y() + 2 * uy), QPointF(to.x() + 3 * ux, to.y() + 3 * uy));
}

void drawDimension(QPainter& g, const TileFrame& f, const Dim& d) {
    g.setPen(QPen(kDimension, 1));
    const QFontMetrics fm = g.fontMetrics();
    const QString letter = QString::fromLatin1(d.letter);
    const int tw = fm.horizontalAdvance(letter), th = fm.height();
    if (!d.vertical) {
        // A positive offset moves the line up, so it is subtracted from the pixel row.
        const double ly = f.y(d.at) - d.offset;
        double a = f.x(d.x1), b = f.x(d.x2);
        drawExtension(g, f(d.x1, d.y1), QPointF(a, ly));
        drawExtension(g, f(d.x2, d.y2), QPointF(b, ly));
        if (a > b) std::swap(a, b);
        // Under 18 px the two 6 px arrows would not fit inside, so the line runs 9 px past each
        // end and the arrows point inward from outside.
        const bool tight = b - a < 18;
        if (tight) {  // arrows outside, pointing in
            g.drawLine(QPointF(a - 9, ly), QPointF(b + 9, ly));
            drawArrow(g, QPointF(a, ly), 1, 0);
            drawArrow(g, QPointF(b, ly), -1, 0);
        } else {
            g.drawLine(QPointF(a, ly), QPointF(b, ly));
            drawArrow(g, QPointF(a, ly), -1, 0);
            drawArrow(g, QPointF(b, ly), 1, 0);
        }
        QRectF box;
        // A tight dimension puts its letter 11 px right of its end, clearing the outer arrow; a
        // letterAtEnd one 4 px right; otherwise the letter is centred above the line for offset ≥
        // 0 and below it for a negative one.
        if (tight || d.letterAtEnd) box = QRectF(b + (tight ? 11 : 4), ly - th / 2.0, tw + 2, th);
        else if (d.offset >= 0) box = QRectF((a + b - tw) / 2, ly - th - 1, tw + 2, th);
        else box = QRectF((a + b - tw) / 2, ly + 1, tw + 2, th);
        g.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, letter);
    } else {
        // In pixels x grows rightward as in the model, so a positive offset is added.
        const double lx = f.x(d.at) + d.offset;
        double a = f.y(d.y1), b = f.y(d.y2);
        drawExtension(g, f(d.x1, d.y1), QPointF(lx, a));
        drawExtension(g, f(d.x2, d.y2), QPointF(lx, b));
        if (a > b) std::swap(a, b);
        if (b - a < 18) {
            g.drawLine(QPointF(lx, a - 9), QPointF(lx, b + 9));
            drawArrow(g, QPointF(lx, a), 0, 1);
            drawArrow(g, QPointF(lx, b), 0, -1);
        } else {
            g.drawLine(QPointF(lx, a), QPointF(lx, b));
            drawArrow(g, QPointF(lx, a), 0, -1);
            drawArrow(g, QPointF(lx, b), 0, 1);
        }
        // The letter sits right of the line for offset ≥ 0 and left of it, its own width away, for
        // a negative offset.
        const double left = d.offset >= 0 ? lx + 4 : lx - 4 - tw - 2;
        g.drawText(QRectF(left, (a + b - th) / 2, tw + 2, th), Qt::AlignLeft | Qt::AlignVCenter, letter);
    }
}

// A white strip of the given width with room for `count` pictures at the legend pitch;
// draw(g, k, centreX) paints picture k about the centre of its tile.
template <typename DrawOne>
QImage drawStrip(int width, int count, DrawOne draw) {
    // Format_RGB32 has no alpha; the white fill is the background left between pictures.
    QImage strip(width, LEGEND_HEIGHT, QImage::Format_RGB32);
    strip.fill(Qt::white);
    QPainter g(&strip);
    g.setRenderHint(QPainter::Antialiasing);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    font.setItalic(true);
    font.setBold(true);
    g.setFont(font);
    // The tiles come from legendTile, the layout that showLegend and cutLegendTile read again, so
    // each picture is cut from where it was drawn.
    for (int k = 0; k < count; ++k) {
        const LegendTile tile = legendTile(k);
        draw(g, k, (tile.left + tile.right) / 2.0);
    }
    return strip;
}

}  // namespace

// Each shape gets the window's default inputs and the full build, so the picture shows the bars a
// first "Gen Section" would give; the frame is fitted to POLY alone, and bars and dimensions take
// its scale.
QImage drawTypicalLegendStrip() {
    return drawStrip(TYPICAL_LEGEND_WIDTH, TYPICAL_SHAPES, [](QPainter& g, int k, double centreX) {
        Model m;
        const TypicalSectionInput in = typicalSectionDefaults(k);
        buildTypicalSection(m, in);
        const TileFrame f(m.POLY, centreX);
        drawOutline(g, f, m.POLY, kConcrete);
        drawBars(g, f, m);
        for (const Dim& d : typicalDims(k, in)) drawDimension(g, f, d);
    });
}

// The steel build writes STEELPOLY, which frames and fills the picture; no bars are drawn.
QImage drawSteelLegendStrip() {
    return drawStrip(STEEL_LEGEND_WIDTH, STEEL_SHAPES, [](QPainter& g, int k, double centreX) {
        Model m;
        const SteelSectionInput in = steelSectionDefaults(k);
        FORM_STEEL_SECTION(m, k, in);
        const TileFrame f(m.STEELPOLY, centreX);
        drawOutline(g, f, m.STEELPOLY, kSteel);
        for (const Dim& d : steelDims(k, in)) drawDimension(g, f, d);
    });
}

// The tile's columns are scaled onto the kTileWidth picture, so a tile of another width is
// stretched or squeezed; the white fill shows where no strip column lands.
QPixmap cutLegendTile(const QImage& strip, int k) {
    const LegendTile tile = legendTile(k);
    QPixmap picture(kTileWidth, LEGEND_HEIGHT);
    picture.fill(Qt::white);
    QPainter g(&picture);
    // A source rectangle reaching left of the strip is clipped, and the target with it.
    g.drawImage(QRectF(0, 0, kTileWidth, LEGEND_HEIGHT), strip,
                QRectF(tile.left, 0, tile.right - tile.left, LEGEND_HEIGHT));
    return picture;
}

}  // namespace zor::ui
