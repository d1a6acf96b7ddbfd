// The main window's mouse tools (MOUSE_MODE and its transitions), the rubber band, the
// cursor read-out and the Delete key.
#include <QPainter>
#include <QToolButton>

#include "app/main_window.h"
#include "app/section_surface.h"
#include "app/startup.h"
#include "model/numbers.h"
#include "workspace/ui/section_view.h"
#include "workspace/view_transform.h"

using zor::ui::model;

namespace {

// The band's rectangle in surface pixels: its left and top edges belong to it, its
// right and bottom edges do not. Empty while the band has no area.
QRect bandRect(const zor::Model& m) {
    const int left = std::min(m.BAND_X0, m.BAND_X1), right = std::max(m.BAND_X0, m.BAND_X1);
    const int top = std::min(m.BAND_Y0, m.BAND_Y1), bottom = std::max(m.BAND_Y0, m.BAND_Y1);
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

}  // namespace

void TForm1::FormMouseDown(Qt::MouseButton button, int X, int Y) {
    zor::Model& m = model();
    if (m.MOUSE_MODE == zor::MOUSE_MOVE_VIEW) m.MOUSE_MODE = zor::MOUSE_PANNING;
    if (button == Qt::MiddleButton) m.MOUSE_MODE = zor::MOUSE_PANNING;
    if (button == Qt::RightButton) {
        m.MOUSE_MODE = zor::MOUSE_NONE;
        m.NSEL = 0;
        StatusBar1->setPanelText(1, QStringLiteral("None"));
    }
    if (m.MOUSE_MODE == zor::MOUSE_SELECT) {
        m.BAND_X0 = m.BAND_X1 = X;
        m.BAND_Y0 = m.BAND_Y1 = Y;
        m.MOUSE_MODE = zor::MOUSE_RUBBER_BAND;
        takeBandPicture();
    }
    m.LAST_MX = X;
    m.LAST_MY = Y;
}

void TForm1::FormMouseMove(int X, int Y) {
    zor::Model& m = model();
    const int W = outerWidth(), H = outerHeight();
    long long mx = 0, my = 0;
    if (zor::cursorPosition(m, W, H, X, Y, mx, my))
        StatusBar2->setPanelText(1, QString::fromStdString(zor::FormatWith(zor::FIELD_DECIMAL_SEPARATOR,
                                                                           "X=%0.2F,Y=%0.2F[mm]",
                                                                           {static_cast<double>(mx), static_cast<double>(my)})));
    if (m.ZOOM != 0.0 && m.MOUSE_MODE == zor::MOUSE_PANNING) {
        zor::panView(m, X - m.LAST_MX, Y - m.LAST_MY);
        DRAW_STRU();
    }
    if (m.MOUSE_MODE == zor::MOUSE_RUBBER_BAND) {
        const QRect old = bandRect(m);
        m.BAND_X1 = X;
        m.BAND_Y1 = Y;
        // Only the band's old and new place are painted again, from the picture.
        surface()->update(old.united(bandRect(m)).adjusted(-1, -1, 1, 1));
    }
    m.LAST_MX = X;
    m.LAST_MY = Y;
}

void TForm1::FormMouseUp(Qt::MouseButton, int X, int Y) {
    zor::Model& m = model();
    const int W = outerWidth(), H = outerHeight();
    // A pan always ends in the move-view tool, however it started.
    if (m.MOUSE_MODE == zor::MOUSE_PANNING) m.MOUSE_MODE = zor::MOUSE_MOVE_VIEW;
    if (m.MOUSE_MODE == zor::MOUSE_RUBBER_BAND) {
        bandPicture_ = QImage();
        zor::selectBarsInBand(m, W, H, m.BAND_X0, m.BAND_Y0, m.BAND_X1, m.BAND_Y1);
        m.MOUSE_MODE = zor::MOUSE_SELECT;
    }
    if (m.MOUSE_MODE == zor::MOUSE_ADD_BAR) {
        const zor::TPOS at = zor::screenToModel(m, W, H, X, Y);
        ADD_SINGLE_REBAR(at.X, at.Y, 20.0);
    }
    DRAW_STRU();
    m.LAST_MX = X;
    m.LAST_MY = Y;
}

// Keys reach this before the focused control (keyboard preview): Delete deletes the
// selected bars and still acts in the control.
void TForm1::FormKeyDown(int& Key) {
    if (Key == Qt::Key_Delete) SpeedButton10->click();
}

void TForm1::ToolButton16Click() {
    model().MOUSE_MODE = zor::MOUSE_MOVE_VIEW;
    StatusBar1->setPanelText(1, QStringLiteral("Move View"));
}

void TForm1::SpeedButton8Click() {
    model().MOUSE_MODE = zor::MOUSE_SELECT;
    model().NSEL = 0;
    StatusBar1->setPanelText(1, QStringLiteral("Select Rebars"));
}

void TForm1::SpeedButton11Click() { model().MOUSE_MODE = zor::MOUSE_ADD_BAR; }

void TForm1::takeBandPicture() {
    const qreal ratio = surface()->devicePixelRatioF();
    bandPicture_ = QImage(surface()->size() * ratio, QImage::Format_RGB32);
    bandPicture_.setDevicePixelRatio(ratio);
    QPainter picture(&bandPicture_);
    zor::ui::paintSectionView(picture, model(), outerWidth(), outerHeight());
}

// While a band is dragged: the picture of the section, then the band drawn dotted by
// inverting the pixels under it. False when no band is being dragged.
bool TForm1::paintRubberBand(QPainter& canvas) {
    const zor::Model& m = model();
    if (m.MOUSE_MODE != zor::MOUSE_RUBBER_BAND) {
        bandPicture_ = QImage();
        return false;
    }
    // A repaint or a resize during the drag calls for a new picture.
    if (bandPicture_.size() != surface()->size() * surface()->devicePixelRatioF()) takeBandPicture();
    canvas.drawImage(0, 0, bandPicture_);
    const QRect band = bandRect(m);
    if (!band.isEmpty()) {
        canvas.save();
        canvas.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        canvas.setPen(QPen(Qt::white, 1, Qt::DotLine, Qt::FlatCap));
        canvas.setBrush(Qt::NoBrush);
        canvas.drawRect(band.adjusted(0, 0, -1, -1));
        canvas.restore();
    }
    return true;
}
