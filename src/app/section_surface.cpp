#include "app/section_surface.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "app/dialogs.h"
#include "app/main_window.h"

namespace zor::ui {

namespace {
constexpr int WHEEL_STEP = 120;  // angle units of one notch of a plain mouse wheel
}

SectionSurface::SectionSurface(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Surface"));
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SectionSurface::paintEvent(QPaintEvent*) {
    QPainter canvas(this);
    paintGuard([&] { static_cast<TForm1*>(window())->FormPaint(canvas); });
}

// Clicks that the controls over the surface leave unused come on to the surface; they
// are not the view's.
bool SectionSurface::onDrawingArea(const QPoint& at) const { return rect().contains(at) && !childAt(at); }

void SectionSurface::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (!viewButtons_ && !onDrawingArea(at)) {
        event->ignore();
        return;
    }
    viewButtons_ |= event->button();
    guard([&] { static_cast<TForm1*>(window())->FormMouseDown(event->button(), at.x(), at.y()); });
}

void SectionSurface::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (!viewButtons_ && !onDrawingArea(at)) {
        event->ignore();
        return;
    }
    guard([&] { static_cast<TForm1*>(window())->FormMouseMove(at.x(), at.y()); });
}

void SectionSurface::mouseReleaseEvent(QMouseEvent* event) {
    if (!(viewButtons_ & event->button())) {
        event->ignore();
        return;
    }
    viewButtons_ &= ~event->button();
    const QPoint at = event->position().toPoint();
    guard([&] { static_cast<TForm1*>(window())->FormMouseUp(event->button(), at.x(), at.y()); });
}

// Fine wheels and touchpads send parts of a notch: they add up, and every whole notch
// is one zoom step, as the platform's wheel messages count them.
void SectionSurface::wheelEvent(QWheelEvent* event) {
    wheelRest_ += event->angleDelta().y();
    auto* form = static_cast<TForm1*>(window());
    while (wheelRest_ >= WHEEL_STEP) {
        wheelRest_ -= WHEEL_STEP;
        guard([&] { form->FormMouseWheelUp(); });
    }
    while (wheelRest_ <= -WHEEL_STEP) {
        wheelRest_ += WHEEL_STEP;
        guard([&] { form->FormMouseWheelDown(); });
    }
    event->accept();
}

}  // namespace zor::ui
