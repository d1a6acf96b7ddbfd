/*
 * Paints a stress-strain diagram for concrete or steel into a widget. paintEvent takes its words
 * from labels() by index, draws two arrowed axes, then builds the curve as a path. It draws the
 * dashed stress and strain guides with their names and strokes the curve last. Nothing is kept
 * between paints except the kind chosen at construction.
 */
#include "workspace/ui/stress_strain_sketch.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace zor::ui {

namespace {

const QColor kInk(30, 30, 30);
const QColor kGuide(120, 120, 120);
const QColor kConcreteCurve(20, 90, 200);
const QColor kSteelCurve(200, 40, 40);

// Builds a filled triangle at tip, with its two back corners 7 px from the tip along the line
// towards from, turned by plus and minus 25 degrees. save and restore keep the caller's pen and
// brush.
void arrowHead(QPainter& p, QPointF tip, QPointF from) {
    const QLineF back(tip, from);
    QPolygonF head{tip};
    for (double turn : {25.0, -25.0}) {
        QLineF side = back;
        side.setLength(7);
        side.setAngle(back.angle() + turn);
        head << side.p2();
    }
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawPolygon(head);
    p.restore();
}

// A dashed guide from the curve down to the strain axis, named below it.
void strainMark(QPainter& p, QPointF onCurve, double axisY, const QString& name) {
    p.setPen(QPen(kGuide, 1, Qt::DashLine));
    p.drawLine(onCurve, QPointF(onCurve.x(), axisY));
    p.setPen(kInk);
    p.drawText(QRectF(onCurve.x() - 40, axisY + 4, 80, 18), Qt::AlignHCenter | Qt::AlignTop, name);
}

// A dashed guide from the stress axis to the curve, named left of the axis.
void stressMark(QPainter& p, double axisX, QPointF onCurve, const QString& name) {
    p.setPen(QPen(kGuide, 1, Qt::DashLine));
    p.drawLine(QPointF(axisX, onCurve.y()), onCurve);
    p.setPen(kInk);
    p.drawText(QRectF(axisX - 44, onCurve.y() - 9, 38, 18), Qt::AlignRight | Qt::AlignVCenter, name);
}

}  // namespace

StressStrainSketch::StressStrainSketch(Kind kind, QWidget* parent) : QWidget(parent), kind_(kind) {
    setMinimumSize(240, 200);
    // Qt may skip erasing the background because paintEvent fills its whole rectangle white before
    // drawing anything.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// paintEvent reads these by index: 0 and 1 name the axes, 2 the slope, 3 the stress mark, 4 the
// first strain mark. Index 5 exists and is read only for concrete.
QStringList StressStrainSketch::labels() const {
    if (kind_ == Kind::Concrete) {
        return {QStringLiteral("Stress"), QStringLiteral("Strain"), QStringLiteral("Ec"), QStringLiteral("fc"),
                QStringLiteral("eps_0"), QStringLiteral("eps_cu")};
    }
    return {QStringLiteral("Stress"), QStringLiteral("Strain"), QStringLiteral("Es"), QStringLiteral("fy"),
            QStringLiteral("eps_0")};
}

void StressStrainSketch::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setRenderHint(QPainter::Antialiasing);
    const QStringList words = labels();

    // Axes: origin low left, room on the left for the stress names and below for the strains.
    const double left = 52, right = width() - 18.0, top = 30, bottom = height() - 34.0;
    const QPointF origin(left, bottom);
    const QPointF xEnd(right, bottom), yEnd(left, top);
    p.setPen(QPen(kInk, 1.4));
    p.drawLine(origin, xEnd);
    p.drawLine(origin, yEnd);
    arrowHead(p, xEnd, origin);
    arrowHead(p, yEnd, origin);
    p.setPen(kInk);
    p.drawText(QRectF(left + 8, top - 24, 120, 18), Qt::AlignLeft | Qt::AlignVCenter, words[0]);
    p.drawText(QRectF(right - 120, bottom - 22, 120, 18), Qt::AlignRight | Qt::AlignVCenter, words[1]);

    // The curve's usable box stops 20 px short of each arrow tip. The plateau sits at 72 % of that
    // height, so the stress name above the axis has room.
    const double w = right - left - 20, h = bottom - top - 20;
    const double yPeak = bottom - 0.72 * h;
    QPainterPath curve(origin);
    QPointF yieldPoint, end;
    if (kind_ == Kind::Concrete) {
        // parabola up to eps_0 (its tangent at the origin is Ec), then flat up to eps_cu
        const double x0 = left + 0.45 * w;
        const int steps = 40;
        for (int i = 1; i <= steps; ++i) {
            const double r = static_cast<double>(i) / steps;
            // The height share 2r - r^2 rises from 0 to 1 with zero slope at r = 1, so the
            // parabola meets the plateau smoothly. For example, r = 0.5 gives 0.75 of the peak
            // height.
            curve.lineTo(left + r * (x0 - left), bottom - (2 * r - r * r) * (bottom - yPeak));
        }
        yieldPoint = QPointF(x0, yPeak);
        end = QPointF(left + 0.85 * w, yPeak);
        // The slope of 2r - r^2 at the origin is 2, so the tangent reaches the peak height at half
        // of the strain x0. That is where this dotted Ec line ends.
        const QPointF tangentEnd(left + 0.5 * (x0 - left), yPeak);
        p.setPen(QPen(kGuide, 1, Qt::DotLine));
        p.drawLine(origin, tangentEnd);
        p.setPen(kInk);
        const QPointF mid = (origin + tangentEnd) / 2;
        p.drawText(QRectF(mid.x() - 36, mid.y() - 9, 30, 18), Qt::AlignRight | Qt::AlignVCenter, words[2]);
    } else {
        // straight up to the yield point at the slope Es, then flat
        yieldPoint = QPointF(left + 0.3 * w, yPeak);
        end = QPointF(left + 0.92 * w, yPeak);
        curve.lineTo(yieldPoint);
        const QPointF mid = (origin + yieldPoint) / 2;
        p.setPen(kInk);
        p.drawText(QRectF(mid.x() + 6, mid.y() - 4, 30, 18), Qt::AlignLeft | Qt::AlignVCenter, words[2]);
    }
    // Both kinds continue flat at the peak height to their end strain.
    curve.lineTo(end);

    stressMark(p, left, yieldPoint, words[3]);
    strainMark(p, yieldPoint, bottom, words[4]);
    if (kind_ == Kind::Concrete) strainMark(p, end, bottom, words[5]);

    // The curve is stroked after the guides so it lies on top of their dashed lines.
    p.setPen(QPen(kind_ == Kind::Concrete ? kConcreteCurve : kSteelCurve, 2.4, Qt::SolidLine, Qt::RoundCap,
                  Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(curve);
}

}  // namespace zor::ui
