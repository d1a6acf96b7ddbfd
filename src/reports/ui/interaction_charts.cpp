// The interaction charts painted on the analysis window's picture or on a printed page.
#include <QCheckBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPainter>

#include "app/startup.h"
#include "model/numbers.h"
#include "reports/ui/analysis_window.h"
#include "reports/ui/canvas_image.h"

using zor::ui::model;

namespace {

constexpr int PRINT_SCALE = 7;

QColor colourOf(zor::ChartColour c) {
    switch (c) {
        case zor::ChartColour::Black: return QColor(0, 0, 0);
        case zor::ChartColour::White: return QColor(255, 255, 255);
        case zor::ChartColour::Grey: return QColor(128, 128, 128);
        case zor::ChartColour::Blue: return QColor(0, 0, 255);
        case zor::ChartColour::Red: return QColor(255, 0, 0);
    }
    return QColor(0, 0, 0);
}

QPoint pt(const zor::ChartPoint& p) { return QPoint(static_cast<int>(p.x), static_cast<int>(p.y)); }

// A box given by its top-left and its exclusive bottom-right corner, as a rectangle
// whose 1-pixel outline stays inside it.
QRect box(const zor::ChartPoint& a, const zor::ChartPoint& b) {
    return QRect(pt(a), QSize(static_cast<int>(b.x - a.x - 1), static_cast<int>(b.y - a.y - 1)));
}

zor::MeasureText measureWith(const QFont& font, QPaintDevice* device) {
    return [metrics = QFontMetrics(font, device)](const std::string& text) {
        const QString s = QString::fromStdString(text);
        return zor::TextExtent{metrics.horizontalAdvance(s), metrics.height()};
    };
}

void paintChart(QPainter& canvas, const std::vector<zor::ChartItem>& items) {
    const QFontMetrics metrics(canvas.font(), canvas.device());
    canvas.setBackgroundMode(Qt::TransparentMode);  // opaque texts get their white box below
    for (const zor::ChartItem& item : items) {
        canvas.setPen(QPen(colourOf(item.pen), 1, item.dotted ? Qt::DotLine : Qt::SolidLine));
        const QString text = QString::fromStdString(item.text);
        switch (item.kind) {
            case zor::ChartItem::Frame:
                canvas.setBrush(Qt::white);
                canvas.drawRect(box(item.points[0], item.points[1]));
                break;
            case zor::ChartItem::Line:
                canvas.drawLine(pt(item.points[0]), pt(item.points[1]));
                break;
            case zor::ChartItem::Polyline: {
                QPolygon line;
                for (const zor::ChartPoint& p : item.points) line << pt(p);
                canvas.drawPolyline(line);
                break;
            }
            case zor::ChartItem::Circle:
                canvas.setBrush(Qt::NoBrush);
                canvas.drawEllipse(box(item.points[0], item.points[1]));
                break;
            case zor::ChartItem::Text: {
                const QPoint at = pt(item.points[0]);
                if (item.opaque)
                    canvas.fillRect(QRect(at, QSize(metrics.horizontalAdvance(text), metrics.height())), Qt::white);
                canvas.drawText(at + QPoint(0, metrics.ascent()), text);
                break;
            }
            case zor::ChartItem::RotatedText:
                TForm3::DrawRotatedText(canvas, text, pt(item.points[0]).x(), pt(item.points[0]).y(), item.angle,
                                        zor::CHART_FONT_SIZE);
                break;
        }
    }
    // What the next drawing on this surface finds.
    canvas.setPen(QPen(QColor(0, 0, 255), 1, Qt::SolidLine));
    canvas.setBrush(Qt::white);
}

}  // namespace

void TForm3::DrawRotatedText(QPainter& canvas, const QString& text, int X, int Y, int angle, int size) {
    const QFont saved = canvas.font();
    QFont turned = saved;
    turned.setFixedPitch(true);
    turned.setPointSize(size);
    canvas.setFont(turned);
    canvas.setBackgroundMode(Qt::TransparentMode);
    canvas.save();
    canvas.translate(X, Y);
    canvas.rotate(-angle);
    canvas.drawText(QPoint(0, QFontMetrics(turned, canvas.device()).ascent()), text);
    canvas.restore();
    canvas.setFont(saved);
}

zor::LoadMarks TForm3::loadMarks() const { return zor::LoadMarks{CheckBox2->isChecked(), CheckBox1->isChecked()}; }

void TForm3::drawPmChart(QPainter& canvas, const zor::ChartArea& area, double SANG) {
    QFont font = canvas.font();
    font.setFamily(QString::fromLatin1(zor::PM_CHART_FACE));
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSize(zor::CHART_FONT_SIZE);
    canvas.setFont(font);
    paintChart(canvas, zor::planPmChart(model(), area, SANG, loadMarks(), measureWith(font, canvas.device())));
}

// Sets only the size: the face is the one the surface holds.
void TForm3::drawMmChart(QPainter& canvas, const zor::ChartArea& area, double axialForce) {
    QFont font = canvas.font();
    font.setPointSize(zor::CHART_FONT_SIZE);
    canvas.setFont(font);
    paintChart(canvas, zor::planMmChart(model(), area, axialForce, loadMarks(), measureWith(font, canvas.device())));
}

namespace {

// Draws on the picture's surface over its whole area; the surface keeps the font.
template <typename Draw>
void drawOnPicture(zor::ui::CanvasImage* image, Draw draw) {
    QPainter canvas(&image->canvas());
    canvas.setFont(image->canvasFont);
    draw(canvas, zor::ChartArea{0, 0, image->width(), image->height(), 1});
    image->canvasFont = canvas.font();
    canvas.end();
    image->update();
}

}  // namespace

void TForm3::GEN_PM_CURVE_IMAGE(double SANG) {
    drawOnPicture(Image1, [&](QPainter& canvas, const zor::ChartArea& area) { drawPmChart(canvas, area, SANG); });
}

void TForm3::GEN_MM_CURVE_IMAGE() {
    const double axialForce = zor::StrToFloat(Edit2->text().toStdString());
    drawOnPicture(Image1, [&](QPainter& canvas, const zor::ChartArea& area) { drawMmChart(canvas, area, axialForce); });
}

void TForm3::PRINT_PM_CURVE_IMAGE_PDF(QPainter& canvas, int SX, int SY, int WX, int WY, double SANG) {
    drawPmChart(canvas, zor::ChartArea{SX, SY, WX, WY, PRINT_SCALE}, SANG);
}

void TForm3::PRINT_MM_CURVE_IMAGE_PDF(QPainter& canvas, int SX, int SY, int WX, int WY) {
    const double axialForce = zor::StrToFloat(Edit2->text().toStdString());
    drawMmChart(canvas, zor::ChartArea{SX, SY, WX, WY, PRINT_SCALE}, axialForce);
}
