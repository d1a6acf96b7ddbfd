// The program's own CAD drawing window: it shows a DXF drawing as a CAD viewer would
// (lines, polylines, circles and arcs in their layers' colours; fit, wheel zoom, pan),
// shows the import's prompt in its prompt line and lets the user pick entities for it.
// It answers the CAD operations of the import through CadDrawingHost. Like the other
// secondary windows it is owned by the main window and stays in front of it; it is modal
// only while the user picks.
#pragma once

#include <QColor>
#include <QPoint>
#include <QWidget>
#include <memory>
#include <vector>

#include "app/dialogs.h"
#include "app/secondary_window.h"
#include "exchange/cad_drawing.h"
#include "exchange/cad_drawing_automation.h"

class QEventLoop;
class QLabel;
class QPushButton;

namespace zor::ui {

class CadDrawingWindow;

// The drawing surface: model Y up, the model point centre() at the middle.
class DrawingView : public QWidget {
    Q_OBJECT
public:
    explicit DrawingView(CadDrawingWindow& window);

    // The drawing's geometry changed: the paths are taken anew and the view fitted.
    void load();
    void fit();
    double scale() const { return scale_; }
    zor::TPOS centre() const { return centre_; }
    QPointF toScreen(zor::TPOS p) const;
    zor::TPOS toModel(QPointF q) const;
    // Zooms by factor about the pixel q, which keeps its model point.
    void zoomAt(QPointF q, double factor);
    // The visible entity nearest to q within a few pixels, or -1; a click inside a circle
    // picks the circle.
    int entityAt(QPointF q) const;
    // The visible entities lying wholly in the box with corners a and b, in drawing order.
    std::vector<int> entitiesIn(QPointF a, QPointF b) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // The model box the widget shows, a few pixels wider all round.
    zor::CadExtents shownBox() const;

    CadDrawingWindow& window_;
    // Per entity, taken when the drawing is loaded: its extents (empty for one on a layer
    // that is off or frozen, so that nothing shows, fits or picks it) and its colour.
    std::vector<zor::CadExtents> extents_;
    std::vector<QRgb> colours_;
    double scale_ = 1.0;
    zor::TPOS centre_;
    bool autoFit_ = true;
    // the mouse
    Qt::MouseButton pressed_ = Qt::NoButton;
    QPoint pressAt_, lastAt_;
    bool dragging_ = false;
};

class CadDrawingWindow : public SecondaryWindow, public zor::CadDrawingHost {
    Q_OBJECT
public:
    CadDrawingWindow();
    ~CadDrawingWindow() override;

    QPushButton* OpenButton;
    QPushButton* FitButton;
    QPushButton* DoneButton;
    DrawingView* View;
    QLabel* PromptLine;
    QLabel* HintLine;
    FileDialog OpenDialog;

    // ---- CadDrawingHost -------------------------------------------------------------
    // The drawing open here; when none is, asks for a DXF drawing and shows it. A
    // cancelled choice raises CadCancelled, and nothing is open then.
    std::shared_ptr<zor::CadDrawing> attachDrawing() override;
    std::shared_ptr<zor::CadDrawing> activeDrawing() override { return drawing_; }
    void showPrompt(const std::string& text) override;
    // Shows the window, modal, until the user ends the picking: Enter or "Done" hand on
    // what was picked (in the drawing open then: the user may open another one first),
    // Esc or closing the window cancel (CadCancelled).
    zor::CadPicks pickOnScreen(zor::CadDrawing& drawing) override;

    // Shows a drawing here in place of the one open (whose selection sets go with it).
    void openDrawing(std::shared_ptr<zor::CadDrawing> drawing);
    const zor::CadDrawing* drawing() const { return drawing_.get(); }
    bool picking() const { return loop_ != nullptr; }
    const std::vector<int>& picked() const { return picked_; }
    bool isPicked(int entity) const;
    // While picking: adds the entity or, when it is picked already, drops it.
    void togglePick(int entity);
    // While picking: adds the entities not picked yet.
    void addPicks(const std::vector<int>& entities);
    void finishPicking(bool keep);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void chooseDrawing();
    void showHint();
    void clearPicks();

    std::shared_ptr<zor::CadDrawing> drawing_;
    std::vector<int> picked_;         // in picking order
    std::vector<char> pickedFlags_;   // per entity of the drawing
    QEventLoop* loop_ = nullptr;
    bool kept_ = false;
};

// The drawing window, made when first needed and kept until the windows are destroyed.
CadDrawingWindow* cadDrawingWindow();
void destroyCadDrawingWindow();

}  // namespace zor::ui
