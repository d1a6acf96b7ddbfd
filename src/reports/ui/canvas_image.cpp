/*
 * A fixed-size widget backed by an image that keeps whatever is drawn on it. canvas() creates or
 * resizes that image on demand, and paintEvent copies it to the screen.
 */
#include "reports/ui/canvas_image.h"

#include <QPainter>

namespace zor::ui {

namespace {
// 3780 dots per metre is 96 per inch (3780 × 0.0254 ≈ 96.01).
constexpr int DOTS_PER_METRE_96_DPI = 3780;  // the screen resolution fonts are sized for
}

CanvasImage::CanvasImage(int width, int height, QWidget* parent) : QWidget(parent) {
    setFixedSize(width, height);
    canvasFont = font();
}

QImage& CanvasImage::canvas() {
    // The image is rebuilt whenever its size differs from the widget's, including the first call
    // when it is still null; earlier content is copied to the top left and any new area is white.
    if (picture_.size() != size()) {
        QImage grown(size(), QImage::Format_RGB32);
        grown.setDotsPerMeterX(DOTS_PER_METRE_96_DPI);
        grown.setDotsPerMeterY(DOTS_PER_METRE_96_DPI);
        grown.fill(Qt::white);
        if (!picture_.isNull()) {
            QPainter p(&grown);
            p.drawImage(0, 0, picture_);
        }
        picture_ = grown;
    }
    return picture_;
}

void CanvasImage::clear() {
    canvas().fill(Qt::white);
    update();
}

void CanvasImage::paintEvent(QPaintEvent*) {
    // Until canvas() is first called nothing is painted, and the widget's own background shows.
    if (picture_.isNull()) return;
    QPainter p(this);
    p.drawImage(0, 0, picture_);
}

}  // namespace zor::ui
