// The main window's drawing surface. It hands paint, mouse and wheel events to the
// main window's handlers; the tool bar, the command panel and the status bars are its
// children and lie over it.
#pragma once

#include <QWidget>

namespace zor::ui {

class SectionSurface : public QWidget {
    Q_OBJECT
public:
    explicit SectionSurface(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // True where the section shows, not under the tool bar, panel or status bars.
    bool onDrawingArea(const QPoint& at) const;
    // Buttons pressed on the drawing area and not yet released: their moves and releases
    // belong to the view wherever the pointer goes.
    Qt::MouseButtons viewButtons_;
    // Wheel units not yet turned into a zoom step (one step per 120).
    int wheelRest_ = 0;
};

}  // namespace zor::ui
