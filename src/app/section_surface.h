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
};

}  // namespace zor::ui
