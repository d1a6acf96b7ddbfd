// A picture with its own drawing surface: what is drawn on it stays until it is drawn
// over, and the surface keeps the font it was last left with.
#pragma once

#include <QFont>
#include <QImage>
#include <QWidget>

namespace zor::ui {

class CanvasImage : public QWidget {
    Q_OBJECT
public:
    CanvasImage(int width, int height, QWidget* parent);

    // The surface, as large as the picture, made white on first use.
    QImage& canvas();
    // Makes the surface white again, as it was before anything was drawn.
    void clear();
    // The font the surface holds between drawings.
    QFont canvasFont;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
};

}  // namespace zor::ui
