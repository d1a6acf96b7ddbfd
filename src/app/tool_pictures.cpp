/*
 * Draws every tool picture with QPainter in a 20 by 20 coordinate space, so no image files are
 * needed. Small helpers draw shared parts: sections, dots, crosses, arrows, sheets, lettering,
 * beams and gears. A table maps each key to a lambda that combines these helpers. toolPicture
 * renders a key once into a transparent antialiased pixmap, wraps it in a QIcon and caches it, so
 * every later request for the same key returns the same icon. Helpers set the painter's pen and
 * brush and leave them set, so each step that follows sets its own before drawing.
 */
#include "app/tool_pictures.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>

namespace zor::ui {

namespace {

// Palette shared by all pictures; kBar is the fill of the dots drawn by bars(), and kInk is the
// outline colour.
const QColor kConcrete(150, 150, 150);
const QColor kSteel(30, 90, 200);
const QColor kBar(200, 0, 200);
const QColor kRed(210, 30, 30);
const QColor kGreen(20, 150, 60);
const QColor kInk(40, 40, 40);

// Outlined light grey rectangle with a 1.2-pixel ink pen; pen and brush stay set for whatever is
// drawn next.
void section(QPainter& p, QRectF r) {
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(QColor(225, 225, 225));
    p.drawRect(r);
}

// Filled circles of radius rad, one per point, with no outline. The pen is left as NoPen, so a
// line drawn after this must set a pen first, as addbar and select do.
void bars(QPainter& p, std::initializer_list<QPointF> at, QColor c = kBar, double rad = 1.8) {
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    for (const QPointF& pt : at) p.drawEllipse(pt, rad, rad);
}

// The cross always sits at the lower-right corner, from (12,12) to (18,18), so it lies over
// whatever picture is drawn before it.
void cross(QPainter& p, QColor c) {
    p.setPen(QPen(c, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(12, 12), QPointF(18, 18));
    p.drawLine(QPointF(18, 12), QPointF(12, 18));
}

// The head is two 4-pixel barbs from the tip b, turned 30 degrees either way from the line back
// toward a. For a = (10,10), b = (10,2), the back line points straight down (270 degrees), so the
// barbs run at 240 and 300 degrees, down-left and down-right.
void arrow(QPainter& p, QPointF a, QPointF b, QColor c) {
    p.setPen(QPen(c, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(a, b);
    const QLineF l(b, a);
    QLineF h1 = l;
    h1.setLength(4);
    h1.setAngle(l.angle() + 30);
    QLineF h2 = l;
    h2.setLength(4);
    h2.setAngle(l.angle() - 30);
    p.drawLine(h1);
    p.drawLine(h2);
}

// Lens centred at (8,8) with the handle running to the lower right; the green bar is always drawn,
// and the vertical stroke turns it into a plus.
void magnifier(QPainter& p, bool plus) {
    p.setPen(QPen(kInk, 1.6));
    p.setBrush(QColor(220, 235, 255));
    p.drawEllipse(QPointF(8, 8), 5.5, 5.5);
    p.setPen(QPen(kInk, 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(12.5, 12.5), QPointF(17.5, 17.5));
    p.setPen(QPen(kGreen, 1.6));
    p.drawLine(QPointF(5.5, 8), QPointF(10.5, 8));
    if (plus) p.drawLine(QPointF(8, 5.5), QPointF(8, 10.5));
}

// The outline cuts the top-right corner from (12,2) to (16,6), and the two lines after the path
// draw the fold.
void sheet(QPainter& p, QColor fill = Qt::white) {
    QPainterPath path;
    path.moveTo(4, 2);
    path.lineTo(12, 2);
    path.lineTo(16, 6);
    path.lineTo(16, 18);
    path.lineTo(4, 18);
    path.closeSubpath();
    p.setPen(QPen(kInk, 1));
    p.setBrush(fill);
    p.drawPath(path);
    p.drawLine(QPointF(12, 2), QPointF(12, 6));
    p.drawLine(QPointF(12, 6), QPointF(16, 6));
}

// Pixel size keeps the letters at px device pixels whatever the screen's font settings; the text
// is centred in r.
void letters(QPainter& p, const QString& text, QColor c, QRectF r, int px = 7) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(px);
    f.setBold(true);
    p.setFont(f);
    p.setPen(c);
    p.drawText(r, Qt::AlignCenter, text);
}

// Flanges 14 by 3 at the top and bottom, and a web 3 wide from x 8.5 to 11.5, centred on 10.
void ibeam(QPainter& p, QColor c) {
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawRect(QRectF(3, 3, 14, 3));
    p.drawRect(QRectF(3, 14, 14, 3));
    p.drawRect(QRectF(8.5, 6, 3, 8));
}

// Eight teeth 45 degrees apart, each running from radius r - 0.5 to r + 2.5; with r = 5.5 they run
// from 5 to 8 pixels out. The body circle drawn after covers their inner ends, and the hole has
// radius r / 2.5, so 2.2 here.
void gear(QPainter& p, QPointF c, double r, QColor col) {
    p.setPen(QPen(col, 2.2, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 8; ++i) {
        QLineF l(c, c + QPointF(r + 2.5, 0));
        l.setAngle(i * 45.0);
        // pointAt takes a fraction of the line, so dividing the radius by the length places the
        // tooth's inner end at radius r - 0.5.
        QLineF t(l.pointAt((r - 0.5) / l.length()), l.p2());
        p.drawLine(t);
    }
    p.setPen(QPen(col, 1.5));
    p.setBrush(QColor(240, 240, 240));
    p.drawEllipse(c, r, r);
    p.drawEllipse(c, r / 2.5, r / 2.5);
}

using Draw = std::function<void(QPainter&)>;

// Built once on the first call. Coordinates such as 2.5 put the middle of a 1-pixel pen on a pixel
// centre, so antialiased outlines stay one pixel wide.
const QHash<QString, Draw>& drawings() {
    static const QHash<QString, Draw> table = {
        {"new", [](QPainter& p) { sheet(p); p.setPen(QPen(kGreen, 2)); p.drawLine(QPointF(7, 12), QPointF(13, 12)); p.drawLine(QPointF(10, 9), QPointF(10, 15)); }},
        {"open", [](QPainter& p) {
             p.setPen(QPen(QColor(150, 110, 20), 1));
             p.setBrush(QColor(250, 210, 90));
             p.drawRect(QRectF(2, 5, 15, 12));
             p.setBrush(QColor(255, 230, 140));
             QPolygonF flap({QPointF(4, 9), QPointF(19, 9), QPointF(16, 17), QPointF(2, 17)});
             p.drawPolygon(flap);
         }},
        {"save", [](QPainter& p) {
             p.setPen(QPen(QColor(20, 40, 110), 1));
             p.setBrush(QColor(60, 100, 200));
             p.drawRect(QRectF(2.5, 2.5, 15, 15));
             p.setBrush(Qt::white);
             p.drawRect(QRectF(5.5, 2.5, 9, 6));
             p.setBrush(QColor(200, 200, 210));
             p.drawRect(QRectF(5.5, 11.5, 9, 6));
         }},
        {"general", [](QPainter& p) { gear(p, QPointF(10, 10), 5.5, kInk); }},
        {"material", [](QPainter& p) {
             p.setPen(QPen(kInk, 1));
             p.drawLine(QPointF(3, 17), QPointF(18, 17));
             p.drawLine(QPointF(3, 17), QPointF(3, 2));
             p.setPen(QPen(kRed, 1.8));
             QPainterPath c;
             c.moveTo(3, 17);
             c.quadTo(7, 5, 11, 5);
             c.lineTo(17, 5);
             p.setBrush(Qt::NoBrush);
             p.drawPath(c);
             p.setPen(QPen(kSteel, 1.4));
             p.drawLine(QPointF(3, 17), QPointF(7, 9));
             p.drawLine(QPointF(7, 9), QPointF(17, 9));
         }},
        {"printer", [](QPainter& p) {
             p.setPen(QPen(kInk, 1));
             p.setBrush(Qt::white);
             p.drawRect(QRectF(5.5, 2.5, 9, 6));
             p.setBrush(QColor(170, 170, 180));
             p.drawRect(QRectF(2.5, 8.5, 15, 6));
             p.setBrush(Qt::white);
             p.drawRect(QRectF(5.5, 12.5, 9, 5));
             p.setPen(kGreen);
             p.drawPoint(QPointF(15, 10));
         }},
        {"moveview", [](QPainter& p) {
             arrow(p, QPointF(10, 10), QPointF(10, 2), kInk);
             arrow(p, QPointF(10, 10), QPointF(10, 18), kInk);
             arrow(p, QPointF(10, 10), QPointF(2, 10), kInk);
             arrow(p, QPointF(10, 10), QPointF(18, 10), kInk);
         }},
        {"fit", [](QPainter& p) {
             section(p, QRectF(6, 6, 8, 8));
             p.setPen(QPen(kSteel, 1.5));
             p.drawPolyline(QPolygonF({QPointF(2, 6), QPointF(2, 2), QPointF(6, 2)}));
             p.drawPolyline(QPolygonF({QPointF(14, 2), QPointF(18, 2), QPointF(18, 6)}));
             p.drawPolyline(QPolygonF({QPointF(18, 14), QPointF(18, 18), QPointF(14, 18)}));
             p.drawPolyline(QPolygonF({QPointF(6, 18), QPointF(2, 18), QPointF(2, 14)}));
         }},
        {"zoomin", [](QPainter& p) { magnifier(p, true); }},
        {"zoomout", [](QPainter& p) { magnifier(p, false); }},
        {"redraw", [](QPainter& p) {
             p.setPen(QPen(kGreen, 2));
             p.setBrush(Qt::NoBrush);
             // Arc angles are in sixteenths of a degree: the arc starts at 30 degrees and spans
             // 300, leaving a 60-degree gap at the upper right where the triangle head sits.
             p.drawArc(QRectF(3, 3, 14, 14), 30 * 16, 300 * 16);
             p.setBrush(kGreen);
             p.setPen(Qt::NoPen);
             p.drawPolygon(QPolygonF({QPointF(13, 1), QPointF(18, 6), QPointF(12, 8)}));
         }},
        {"display", [](QPainter& p) {
             p.setPen(QPen(kInk, 1));
             p.setBrush(QColor(200, 230, 255));
             p.drawRect(QRectF(2.5, 3.5, 15, 11));
             p.drawLine(QPointF(10, 14.5), QPointF(10, 17));
             p.drawLine(QPointF(6, 17.5), QPointF(14, 17.5));
             bars(p, {QPointF(6, 7), QPointF(14, 7), QPointF(6, 11), QPointF(14, 11)}, kBar, 1.3);
         }},
        {"typical", [](QPainter& p) {
             section(p, QRectF(3, 2, 14, 16));
             bars(p, {QPointF(6, 5), QPointF(14, 5), QPointF(6, 15), QPointF(14, 15), QPointF(10, 5), QPointF(10, 15)});
         }},
        {"steel", [](QPainter& p) { ibeam(p, kSteel); }},
        {"mesh", [](QPainter& p) {
             section(p, QRectF(2.5, 2.5, 15, 15));
             p.setPen(QPen(QColor(90, 90, 90), 0.8));
             // Lines at 7.5 and 12.5 split the 15-pixel square into three by three cells, and the
             // diagonals after them cross those cells.
             for (double t : {7.5, 12.5}) {
                 p.drawLine(QPointF(t, 2.5), QPointF(t, 17.5));
                 p.drawLine(QPointF(2.5, t), QPointF(17.5, t));
             }
             p.drawLine(QPointF(2.5, 2.5), QPointF(17.5, 17.5));
             p.drawLine(QPointF(2.5, 12.5), QPointF(7.5, 17.5));
             p.drawLine(QPointF(12.5, 2.5), QPointF(17.5, 7.5));
         }},
        {"deletesection", [](QPainter& p) { section(p, QRectF(2, 2, 12, 13)); bars(p, {QPointF(5, 5), QPointF(11, 5)}); cross(p, kRed); }},
        {"deletesteel", [](QPainter& p) { ibeam(p, kSteel); cross(p, kRed); }},
        {"deletemesh", [](QPainter& p) {
             section(p, QRectF(2, 2, 12, 13));
             p.setPen(QPen(QColor(90, 90, 90), 0.8));
             p.drawLine(QPointF(2, 2), QPointF(14, 15));
             p.drawLine(QPointF(8, 2), QPointF(8, 15));
             cross(p, kRed);
         }},
        {"autocad", [](QPainter& p) {
             p.setPen(QPen(QColor(160, 20, 20), 1));
             p.setBrush(QColor(220, 60, 50));
             p.drawPolygon(QPolygonF({QPointF(10, 2), QPointF(18, 17), QPointF(2, 17)}));
             letters(p, QStringLiteral("A"), Qt::white, QRectF(2, 7, 16, 11), 8);
         }},
        {"exportdxf", [](QPainter& p) { sheet(p, QColor(235, 245, 255)); letters(p, QStringLiteral("DXF"), kSteel, QRectF(3, 7, 14, 7), 6); arrow(p, QPointF(9, 16), QPointF(19, 16), kGreen); }},
        {"importdxf", [](QPainter& p) { sheet(p, QColor(235, 245, 255)); letters(p, QStringLiteral("DXF"), kSteel, QRectF(3, 7, 14, 7), 6); arrow(p, QPointF(19, 16), QPointF(9, 16), kRed); }},
        {"analysis", [](QPainter& p) {
             p.setPen(QPen(kInk, 1));
             p.drawLine(QPointF(10, 2), QPointF(10, 18));
             p.drawLine(QPointF(2, 12), QPointF(18, 12));
             p.setPen(QPen(kRed, 1.8));
             p.setBrush(Qt::NoBrush);
             QPainterPath c;
             c.moveTo(10, 18);
             c.cubicTo(2, 14, 2, 6, 10, 2);
             c.cubicTo(18, 6, 18, 14, 10, 18);
             p.drawPath(c);
         }},
        {"loads", [](QPainter& p) {
             arrow(p, QPointF(10, 2), QPointF(10, 11), kRed);
             p.setPen(QPen(kInk, 1));
             p.setBrush(QColor(200, 200, 200));
             p.drawRect(QRectF(3.5, 12.5, 13, 5));
             letters(p, QStringLiteral("P"), kRed, QRectF(11, 1, 8, 8), 7);
         }},
        {"tables", [](QPainter& p) {
             p.setPen(QPen(kInk, 1));
             p.setBrush(Qt::white);
             p.drawRect(QRectF(2.5, 3.5, 15, 13));
             p.fillRect(QRectF(3, 4, 14, 3), QColor(120, 160, 220));
             for (double y : {7.5, 10.5, 13.5}) p.drawLine(QPointF(2.5, y), QPointF(17.5, y));
             p.drawLine(QPointF(8.5, 3.5), QPointF(8.5, 16.5));
         }},
        {"select", [](QPainter& p) {
             p.setPen(QPen(kInk, 1, Qt::DashLine));
             p.setBrush(Qt::NoBrush);
             p.drawRect(QRectF(2.5, 2.5, 12, 10));
             bars(p, {QPointF(6, 6), QPointF(11, 9)}, kSteel);
             p.setPen(QPen(kInk, 1));
             p.setBrush(Qt::white);
             // The pointer polygon is drawn last, with a white fill, so it covers the corner of
             // the dashed box.
             p.drawPolygon(QPolygonF({QPointF(11, 10), QPointF(18, 15), QPointF(14.5, 15.5), QPointF(16.5, 19), QPointF(15, 19.5), QPointF(13, 16.2), QPointF(11, 18)}));
         }},
        {"addbar", [](QPainter& p) { bars(p, {QPointF(8, 10)}, kBar, 5); p.setPen(QPen(kGreen, 2)); p.drawLine(QPointF(13, 4), QPointF(19, 4)); p.drawLine(QPointF(16, 1), QPointF(16, 7)); }},
        {"addline", [](QPainter& p) {
             p.setPen(QPen(kInk, 0.8, Qt::DotLine));
             p.drawLine(QPointF(3, 16), QPointF(17, 4));
             bars(p, {QPointF(3, 16), QPointF(17, 4)}, kSteel, 2.2);
             // The inner dots sit at one and two thirds of the line from (3,16) to (17,4): (3 +
             // 14/3, 16 - 12/3) gives about (7.7, 12), and the next gives about (12.3, 8).
             bars(p, {QPointF(7.7, 12), QPointF(12.3, 8)}, kBar, 2);
         }},
        {"assign", [](QPainter& p) {
             bars(p, {QPointF(7, 11)}, kBar, 5);
             p.setPen(QPen(kInk, 1));
             p.drawLine(QPointF(2, 11), QPointF(12, 11));
             letters(p, QStringLiteral("D"), kInk, QRectF(11, 1, 9, 9), 8);
         }},
        {"deletebars", [](QPainter& p) { bars(p, {QPointF(6, 6), QPointF(12, 6), QPointF(6, 12)}, kBar, 2.4); cross(p, kRed); }},
        {"movebars", [](QPainter& p) {
             // The paler dot marks where the bar starts, the full-colour one where it ends, and
             // the arrow runs between them.
             bars(p, {QPointF(5, 14)}, QColor(200, 150, 200), 3);
             bars(p, {QPointF(15, 5)}, kBar, 3);
             arrow(p, QPointF(7, 12), QPointF(13, 7), kGreen);
         }},
        {"alignx", [](QPainter& p) {
             p.setPen(QPen(kSteel, 1, Qt::DashLine));
             p.drawLine(QPointF(1, 10), QPointF(19, 10));
             bars(p, {QPointF(4, 10), QPointF(10, 10), QPointF(16, 10)}, kBar, 2.4);
             arrow(p, QPointF(10, 3), QPointF(10, 7), kGreen);
         }},
        {"aligny", [](QPainter& p) {
             p.setPen(QPen(kSteel, 1, Qt::DashLine));
             p.drawLine(QPointF(10, 1), QPointF(10, 19));
             bars(p, {QPointF(10, 4), QPointF(10, 10), QPointF(10, 16)}, kBar, 2.4);
             arrow(p, QPointF(3, 10), QPointF(7, 10), kGreen);
         }},
        {"aligndir", [](QPainter& p) {
             p.setPen(QPen(kSteel, 1, Qt::DashLine));
             p.drawLine(QPointF(2, 18), QPointF(18, 2));
             bars(p, {QPointF(4, 16), QPointF(10, 10), QPointF(16, 4)}, kBar, 2.4);
         }},
        {"about", [](QPainter& p) {
             p.setPen(QPen(kSteel, 1.2));
             p.setBrush(QColor(225, 238, 255));
             p.drawEllipse(QPointF(10, 10), 8, 8);
             letters(p, QStringLiteral("i"), kSteel, QRectF(2, 2, 16, 16), 11);
         }},
        {"help", [](QPainter& p) {
             p.setPen(QPen(kGreen, 1.2));
             p.setBrush(QColor(225, 250, 230));
             p.drawEllipse(QPointF(10, 10), 8, 8);
             letters(p, QStringLiteral("?"), kGreen, QRectF(2, 2, 16, 16), 11);
         }},
        {"close", [](QPainter& p) {
             p.setPen(QPen(kInk, 1));
             p.setBrush(QColor(245, 245, 245));
             p.drawRect(QRectF(3.5, 2.5, 10, 15));
             arrow(p, QPointF(9, 10), QPointF(19, 10), kRed);
         }},
    };
    return table;
}

}  // namespace

// A key with no drawing gives a blank transparent picture, which is cached like any other.
QIcon toolPicture(const QString& key) {
    static QHash<QString, QIcon> cache;
    auto it = cache.find(key);
    if (it != cache.end()) return *it;
    QPixmap pixmap(20, 20);
    pixmap.fill(Qt::transparent);
    {
        // The painter lives only inside this block, so painting has ended before the pixmap is
        // turned into an icon.
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        const auto d = drawings().find(key);
        if (d != drawings().end()) (*d)(p);
    }
    QIcon icon(pixmap);
    cache.insert(key, icon);
    return icon;
}

}  // namespace zor::ui
