#include "app/section_surface.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "app/dialogs.h"
#include "app/main_window.h"

namespace zor::ui {

SectionSurface::SectionSurface(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Surface"));
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SectionSurface::paintEvent(QPaintEvent*) {
    QPainter canvas(this);
    guard([&] { static_cast<TForm1*>(window())->FormPaint(canvas); });
}

void SectionSurface::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    guard([&] { static_cast<TForm1*>(window())->FormMouseDown(event->button(), at.x(), at.y()); });
}

void SectionSurface::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    guard([&] { static_cast<TForm1*>(window())->FormMouseMove(at.x(), at.y()); });
}

void SectionSurface::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    guard([&] { static_cast<TForm1*>(window())->FormMouseUp(event->button(), at.x(), at.y()); });
}

void SectionSurface::wheelEvent(QWheelEvent* event) {
    const int steps = event->angleDelta().y() / 120;
    auto* form = static_cast<TForm1*>(window());
    for (int i = 0; i < steps; ++i) guard([&] { form->FormMouseWheelUp(); });
    for (int i = 0; i > steps; --i) guard([&] { form->FormMouseWheelDown(); });
    event->accept();
}

}  // namespace zor::ui
