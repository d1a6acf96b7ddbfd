// The interaction charts painted on the analysis window's picture.
#include <QCheckBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPainter>

#include "app/fields.h"
#include "app/startup.h"
#include "model/numbers.h"
#include "reports/ui/analysis_window.h"
#include "reports/ui/canvas_image.h"
#include "reports/ui/step_painter.h"

using zor::ui::measureWith;
using zor::ui::model;
using zor::ui::paintSteps;

void TForm3::DrawRotatedText(QPainter& canvas, const QString& text, int X, int Y, int angle, int size) {
    // The painter's font is restored at the end, but its background mode is left transparent.
    const QFont saved = canvas.font();
    QFont turned = saved;
    turned.setFixedPitch(true);
    turned.setPointSize(size);
    canvas.setFont(turned);
    canvas.setBackgroundMode(Qt::TransparentMode);
    canvas.save();
    canvas.translate(X, Y);
    canvas.rotate(-angle);
    // drawText places the baseline at y, so moving down by the ascent puts the text's top at the
    // turned origin; the metrics are taken on the painter's device so that they match its
    // resolution.
    canvas.drawText(QPoint(0, QFontMetrics(turned, canvas.device()).ascent()), text);
    canvas.restore();
    canvas.setFont(saved);
}

zor::LoadMarks TForm3::loadMarks() const { return zor::LoadMarks{CheckBox2->isChecked(), CheckBox1->isChecked()}; }

void TForm3::drawPmChart(QPainter& canvas, const zor::ChartArea& area, double SANG) {
    // The P-M chart always sets PM_CHART_FACE, and this face stays on the surface for the next
    // chart.
    const QFont font = zor::ui::qtFont({zor::PM_CHART_FACE, zor::CHART_FONT_SIZE}, canvas.font());
    canvas.setFont(font);
    paintSteps(canvas, zor::planPmChart(model(), area, SANG, loadMarks(), measureWith(font, canvas.device())));
}

// Sets only the size: the face is the one the surface holds.
void TForm3::drawMmChart(QPainter& canvas, const zor::ChartArea& area, double axialForce) {
    const QFont font = zor::ui::qtFont({"", zor::CHART_FONT_SIZE}, canvas.font());
    canvas.setFont(font);
    paintSteps(canvas, zor::planMmChart(model(), area, axialForce, loadMarks(), measureWith(font, canvas.device())));
}

namespace {

// Draws on the picture's surface over its whole area; the surface keeps the font.
template <typename Draw>
void drawOnPicture(zor::ui::CanvasImage* image, Draw draw) {
    // canvas() makes sure the surface matches the picture's size before the painter opens on it.
    QPainter canvas(&image->canvas());
    canvas.setFont(image->canvasFont);
    draw(canvas, zor::ChartArea{0, 0, image->width(), image->height(), 1});
    // Storing the painter's final font means the next chart starts from the font this one left, so
    // the Myy-Mzz chart inherits the P-M chart's face.
    image->canvasFont = canvas.font();
    canvas.end();
    // Schedules a repaint so that the new drawing appears on screen.
    image->update();
}

}  // namespace

void TForm3::GEN_PM_CURVE_IMAGE(double SANG) {
    drawOnPicture(Image1, [&](QPainter& canvas, const zor::ChartArea& area) { drawPmChart(canvas, area, SANG); });
}

void TForm3::GEN_MM_CURVE_IMAGE() {
    // The axial force is read from the edit again at drawing time, not taken from the run.
    const double axialForce = zor::ui::readFloat(Edit2);
    drawOnPicture(Image1, [&](QPainter& canvas, const zor::ChartArea& area) { drawMmChart(canvas, area, axialForce); });
}
