// The program's own CAD drawing window: it shows a DXF drawing as a CAD viewer would
// (lines, polylines, circles and arcs in their layers' colours; fit, wheel zoom, pan),
// shows the import's prompt in its prompt line and lets the user pick entities for it.
// It answers the CAD operations of the import through CadDrawingHost. It stands in for
// a CAD program beside this one, so it is a window of its own, not owned by the main
// window: after a pick the main window comes to the front with the imported section.
#pragma once

#include <QPoint>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "app/dialogs.h"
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
    // The visible entity nearest to q within a few pixels, or -1.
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
    CadDrawingWindow& window_;
    std::vector<std::vector<zor::TPOS>> paths_;
    std::vector<zor::CadExtents> extents_;
    double scale_ = 1.0;
    zor::TPOS centre_;
    bool autoFit_ = true;
    // the mouse
    Qt::MouseButton pressed_ = Qt::NoButton;
    QPoint pressAt_, lastAt_;
    bool dragging_ = false;
};

class CadDrawingWindow : public QWidget, public zor::CadDrawingHost {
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

    // Shows the window (centred on the main window the first time) in front.
    void Show();

    // ---- CadDrawingHost -------------------------------------------------------------
    // The drawing open here; when none is, asks for a DXF drawing and shows it. A
    // cancelled choice is the platform's error, and nothing is open then.
    std::shared_ptr<zor::CadDrawing> attachDrawing() override;
    std::shared_ptr<zor::CadDrawing> activeDrawing() override { return drawing_; }
    void showPrompt(const std::string& text) override;
    // Shows the window, modal, until the user ends the picking: Enter or "Done" keep
    // what was picked, Esc or closing the window keep nothing.
    std::vector<int> pickOnScreen(zor::CadDrawing& drawing) override;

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
    void onClick(QPushButton* button, std::function<void()> handler);

    std::shared_ptr<zor::CadDrawing> drawing_;
    std::vector<int> picked_;
    QEventLoop* loop_ = nullptr;
    bool kept_ = false;
    bool placed_ = false;
};

// The drawing window, made when first needed and kept until the windows are destroyed.
CadDrawingWindow* cadDrawingWindow();
void destroyCadDrawingWindow();

}  // namespace zor::ui
