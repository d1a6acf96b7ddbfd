/*
 * Shows a DXF drawing in a window of its own and lets the user pick entities from it for an
 * import. CadDrawingWindow owns the open drawing, the pick list, the buttons and the prompt and
 * hint lines. DrawingView, its child, caches each entity's extents and colour on load, maps
 * between model and screen through a centre and a scale, paints, and passes clicks and drags back
 * to the window as picks. pickOnScreen makes the window application-modal and runs a nested event
 * loop. Done, Enter, Esc or closing the window ends that loop through finishPicking, and then the
 * picks are returned or CadCancelled is thrown. The window is made on demand and held in a static
 * guarded pointer.
 */
#include "exchange/ui/drawing_window.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QImage>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "exchange/dxf_export.h"
#include "app/main_window.h"
#include "app/secondary_window.h"
#include "app/startup.h"
#include "model/platform_error.h"

namespace zor::ui {

namespace {

const QColor BACKGROUND(33, 40, 48);
const QColor PICKED(255, 200, 60);
constexpr double PICK_PIXELS = 5.0;  // how near a click must come to an entity
constexpr int DRAG_PIXELS = 3;       // a press that moves further is a drag
constexpr double WHEEL_STEP = 1.2;

// Takes a 0xRRGGBB value. For example, 0xFF8000 gives red 255, green 128 and blue 0.
QColor rgbColor(std::uint32_t c) { return QColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF); }

const char* HINT_PICKING =
    "Select objects: a click picks or drops one, a drag picks a window of them; Enter or Done ends, Esc "
    "cancels.";

// Owned by the main window, so gone with it too.
QPointer<CadDrawingWindow>& theWindow() {
    // The QPointer turns null when the window is deleted, so cadDrawingWindow then makes a fresh
    // window.
    static QPointer<CadDrawingWindow> w;
    return w;
}

}  // namespace

// ---- DrawingView -------------------------------------------------------------------

DrawingView::DrawingView(CadDrawingWindow& window) : QWidget(&window), window_(window) {
    setObjectName(QStringLiteral("DrawingView"));
    setMinimumSize(320, 240);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // The paint event fills its whole rectangle itself, so Qt need not clear the widget first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// An entity the drawing does not show keeps a default extent and colour. This keeps slot i of both
// lists matched to entity i, which the pick and paint loops index by.
void DrawingView::load() {
    extents_.clear();
    colours_.clear();
    if (const zor::CadDrawing* d = window_.drawing()) {
        extents_.resize(d->entities.size());
        colours_.resize(d->entities.size());
        for (std::size_t i = 0; i < d->entities.size(); ++i) {
            const zor::CadEntityData& e = d->entities[i];
            if (!d->visible(e)) continue;
            extents_[i] = zor::entityExtents(e);
            colours_[i] = rgbColor(d->rgb(e)).rgb();
        }
    }
    autoFit_ = true;
    fit();
}

// Frames the union of all extents in 90% of the view. For example, a drawing 200 wide and 100 high
// in a 400 by 300 view gives sx = 1.8 and sy = 2.7, so the scale is 1.8. An axis of zero size
// drops out through HUGE_VAL. A single point makes both scales infinite, and the scale falls back
// to 1.
void DrawingView::fit() {
    zor::CadExtents all;
    for (const zor::CadExtents& x : extents_) all.add(x);
    // Until the user zooms or pans, the view follows the window's size.
    autoFit_ = true;
    // With nothing to frame, or a hidden or zero-sized view, the old centre and scale stay.
    // Because autoFit_ is set, showEvent or resizeEvent will fit again later.
    if (all.empty || !isVisible() || width() <= 0 || height() <= 0) {
        update();
        return;
    }
    centre_ = zor::TPOS{(all.xmin + all.xmax) / 2, (all.ymin + all.ymax) / 2};
    const double w = all.xmax - all.xmin, h = all.ymax - all.ymin;
    const double sx = w > 0 ? width() * 0.9 / w : HUGE_VAL;
    const double sy = h > 0 ? height() * 0.9 / h : HUGE_VAL;
    scale_ = std::min(sx, sy);
    if (!std::isfinite(scale_) || scale_ <= 0) scale_ = 1.0;
    update();
}

// Model Y grows upward and screen y grows downward, hence the minus. The centre maps to the middle
// of the view, and toModel is the exact inverse.
QPointF DrawingView::toScreen(zor::TPOS p) const {
    return {width() / 2.0 + (p.X - centre_.X) * scale_, height() / 2.0 - (p.Y - centre_.Y) * scale_};
}

zor::TPOS DrawingView::toModel(QPointF q) const {
    return {centre_.X + (q.x() - width() / 2.0) / scale_, centre_.Y - (q.y() - height() / 2.0) / scale_};
}

// The model box the view shows, widened by four pixels on each side.
zor::CadExtents DrawingView::shownBox() const {
    const double margin = 4;
    zor::CadExtents box;
    box.add(toModel(QPointF(-margin, -margin)));
    box.add(toModel(QPointF(width() + margin, height() + margin)));
    return box;
}

// Keeps the model point under q at q: the new centre is solved from toModel's formula with the new
// scale. A scale that is not finite or lies outside 1e-12 .. 1e12 is ignored, and the view stays
// as it was.
void DrawingView::zoomAt(QPointF q, double factor) {
    const zor::TPOS keep = toModel(q);
    const double next = scale_ * factor;
    if (!std::isfinite(next) || next <= 1e-12 || next >= 1e12) return;  // no absurd zoom
    scale_ = next;
    autoFit_ = false;
    centre_ = zor::TPOS{keep.X - (q.x() - width() / 2.0) / scale_, keep.Y + (q.y() - height() / 2.0) / scale_};
    update();
}

// Finds the nearest entity within PICK_PIXELS on screen, turned into model units by dividing by
// the scale. At scale 2 the reach is 2.5 model units. Extents widened by that reach rule out the
// far entities before any distance is measured.
int DrawingView::entityAt(QPointF q) const {
    const zor::CadDrawing* d = window_.drawing();
    if (!d) return -1;
    const zor::TPOS p = toModel(q);
    const double reach = PICK_PIXELS / scale_;
    int best = -1;
    double bestDistance = reach;
    for (std::size_t i = 0; i < extents_.size(); ++i) {
        const zor::CadExtents& x = extents_[i];
        if (x.empty || p.X < x.xmin - reach || p.X > x.xmax + reach || p.Y < x.ymin - reach || p.Y > x.ymax + reach) {
            continue;
        }
        const zor::CadEntityData& e = d->entities[i];
        // A click inside a circle picks it: a bar is small on the screen.
        const bool inside =
            e.objectname == zor::CAD_CIRCLE && std::hypot(p.X - e.centre.X, p.Y - e.centre.Y) <= std::fabs(e.radius);
        const double dist = inside ? 0.0 : zor::entityDistance(e, p);
        // With <= a tie goes to the later entity, which the paint loop draws last and so shows on
        // top.
        if (dist <= bestDistance) {
            bestDistance = dist;
            best = static_cast<int>(i);
        }
    }
    return best;
}

// A window pick takes the entities whose extents the box contains. Both corners are added to an
// empty box, so the drag may start at any corner.
std::vector<int> DrawingView::entitiesIn(QPointF a, QPointF b) const {
    std::vector<int> out;
    const zor::CadDrawing* d = window_.drawing();
    if (!d) return out;
    zor::CadExtents box;
    box.add(toModel(a));
    box.add(toModel(b));
    for (std::size_t i = 0; i < extents_.size(); ++i) {
        if (box.contains(extents_[i])) out.push_back(static_cast<int>(i));
    }
    return out;
}

void DrawingView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), BACKGROUND);
    if (const zor::CadDrawing* d = window_.drawing()) {
        paintGuard([&] {
            // Only what the view shows is drawn, each entity at the detail a pixel can show:
            // one smaller than a pixel is a dot, arcs are cut no finer than a quarter pixel.
            const zor::CadExtents box = shownBox();
            // A quarter pixel in model units. For example, at scale 4 it is 0.0625.
            const double tolerance = 0.25 / scale_;
            QImage dots;  // the dots, set pixel by pixel, laid over the rest at the end
            std::vector<zor::CadPiece> pieces;
            std::vector<zor::TPOS> points;
            std::vector<int> runs;
            QPolygonF line;
            p.setRenderHint(QPainter::Antialiasing, true);
            for (std::size_t i = 0; i < extents_.size(); ++i) {
                const zor::CadExtents& x = extents_[i];
                if (!box.overlaps(x)) continue;
                const bool picked = window_.isPicked(static_cast<int>(i));
                const QRgb colour = picked ? PICKED.rgb() : colours_[i];
                // An entity less than one pixel across is set as a single pixel, or two by two
                // when picked, in a transparent image made on first need. It is not stroked with a
                // pen.
                if (std::max(x.xmax - x.xmin, x.ymax - x.ymin) * scale_ < 1.0) {
                    if (dots.isNull()) {
                        dots = QImage(size(), QImage::Format_ARGB32_Premultiplied);
                        dots.fill(Qt::transparent);
                    }
                    const QPointF at = toScreen({(x.xmin + x.xmax) / 2, (x.ymin + x.ymax) / 2});
                    const int px = static_cast<int>(std::floor(at.x())), py = static_cast<int>(std::floor(at.y()));
                    const int side = picked ? 2 : 1;  // as wide as the entity's pen
                    for (int dy = 0; dy < side; ++dy) {
                        if (py + dy < 0 || py + dy >= dots.height()) continue;
                        // Pixels are written straight into the scan line. The colours are opaque,
                        // so the premultiplied format stores them unchanged.
                        auto* row = reinterpret_cast<QRgb*>(dots.scanLine(py + dy));
                        for (int dx = 0; dx < side; ++dx) {
                            if (px + dx >= 0 && px + dx < dots.width()) row[px + dx] = colour;
                        }
                    }
                    continue;
                }
                zor::entityPieces(d->entities[i], pieces);
                // visibleRuns fills points and runs: runs[k] is where the k-th run starts in
                // points. The last run ends at points.size(), as the loop below reads it.
                zor::visibleRuns(pieces, box, tolerance, points, runs);
                if (runs.empty()) continue;
                QPen pen(QColor::fromRgb(colour), picked ? 2.0 : 1.0);
                if (picked) pen.setStyle(Qt::DashLine);
                // A cosmetic pen keeps its pixel width at any zoom.
                pen.setCosmetic(true);
                p.setPen(pen);
                for (std::size_t k = 0; k < runs.size(); ++k) {
                    const std::size_t from = static_cast<std::size_t>(runs[k]);
                    const std::size_t to = k + 1 < runs.size() ? static_cast<std::size_t>(runs[k + 1]) : points.size();
                    line.clear();
                    for (std::size_t j = from; j < to; ++j) line << toScreen(points[j]);
                    p.drawPolyline(line);
                }
            }
            // The dots go on last, over the stroked lines.
            if (!dots.isNull()) p.drawImage(0, 0, dots);
        });
    }
    // Only a left-button drag during picking draws the rubber band, because any other drag pans
    // the view.
    if (dragging_ && pressed_ == Qt::LeftButton && window_.picking()) {
        // The selection window: the box the entities must lie in.
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(QColor(150, 180, 255), 1, Qt::DashLine));
        p.setBrush(QColor(80, 120, 255, 60));
        p.drawRect(QRect(pressAt_, lastAt_).normalized());
    }
}

// A view the user has not zoomed or panned refits to its new size. showEvent does the same when
// the view is shown.
void DrawingView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (autoFit_) fit();
}

void DrawingView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (autoFit_) fit();
}

// Only the first button pressed is tracked. Other presses are ignored until its release, which
// mouseReleaseEvent matches by button.
void DrawingView::mousePressEvent(QMouseEvent* event) {
    if (pressed_ != Qt::NoButton) return;
    pressed_ = event->button();
    pressAt_ = lastAt_ = event->position().toPoint();
    dragging_ = false;
}

void DrawingView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (pressed_ == Qt::NoButton) return;
    // Movement of more than three pixels, in Manhattan distance, turns a press into a drag, so a
    // slightly shaky click still picks.
    if (!dragging_ && (at - pressAt_).manhattanLength() > DRAG_PIXELS) dragging_ = true;
    if (dragging_) {
        // The left button picks a window while picking; any other drag pans.
        if (pressed_ != Qt::LeftButton || !window_.picking()) {
            autoFit_ = false;
            // Panning shifts the centre by the mouse step in model units. The Y sign flips, as in
            // toScreen.
            centre_.X -= (at.x() - lastAt_.x()) / scale_;
            centre_.Y += (at.y() - lastAt_.y()) / scale_;
        }
        update();
    }
    lastAt_ = at;
}

void DrawingView::mouseReleaseEvent(QMouseEvent* event) {
    // A release of another button is ignored, so the tracked press stays open.
    if (event->button() != pressed_) return;
    const QPoint at = event->position().toPoint();
    if (pressed_ == Qt::LeftButton && window_.picking()) {
        if (dragging_) {
            window_.addPicks(entitiesIn(pressAt_, at));
        } else if (const int hit = entityAt(at); hit >= 0) {
            window_.togglePick(hit);
        }
    }
    pressed_ = Qt::NoButton;
    dragging_ = false;
    update();
}

void DrawingView::wheelEvent(QWheelEvent* event) {
    // A wheel notch is 120 angle units, and each notch scales the view by 1.2: two notches give
    // 1.44, and backward notches divide. Integer division drops any delta under one notch, as some
    // touchpads send.
    const int steps = event->angleDelta().y() / 120;
    if (steps != 0) zoomAt(event->position(), std::pow(WHEEL_STEP, steps));
    event->accept();
}

// ---- CadDrawingWindow ----------------------------------------------------------------

CadDrawingWindow::CadDrawingWindow() : SecondaryWindow(QStringLiteral("CAD Drawing"), 900, 640) {
    setObjectName(QStringLiteral("DrawingWindow"));
    // A drawing wants the whole screen at times.
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(4);

    auto* buttons = new QHBoxLayout();
    auto button = [&](QPushButton*& b, const char* name, const QString& caption) {
        b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setFocusPolicy(Qt::NoFocus);  // Enter and Esc belong to the picking
        buttons->addWidget(b);
    };
    button(OpenButton, "OpenButton", QStringLiteral("Open Drawing..."));
    button(FitButton, "FitButton", QStringLiteral("Fit"));
    button(DoneButton, "DoneButton", QStringLiteral("Done"));
    buttons->addStretch(1);
    // Done stays enabled only while pickOnScreen waits.
    DoneButton->setEnabled(false);
    column->addLayout(buttons);

    View = new DrawingView(*this);
    column->addWidget(View, 1);

    // The prompt line, as a CAD program's command line shows it.
    PromptLine = new QLabel(this);
    PromptLine->setObjectName(QStringLiteral("PromptLine"));
    QFont mono(QStringLiteral("Courier New"));
    mono.setStyleHint(QFont::Monospace);
    mono.setPointSize(10);
    PromptLine->setFont(mono);
    PromptLine->setAutoFillBackground(true);
    QPalette pal = PromptLine->palette();
    pal.setColor(QPalette::Window, QColor(20, 24, 28));
    pal.setColor(QPalette::WindowText, QColor(230, 230, 230));
    PromptLine->setPalette(pal);
    PromptLine->setMargin(4);
    column->addWidget(PromptLine);
    HintLine = new QLabel(this);
    HintLine->setObjectName(QStringLiteral("HintLine"));
    HintLine->setWordWrap(true);
    column->addWidget(HintLine);

    OpenDialog.Filter = QString::fromLatin1(zor::DXF_FILTER);
    onClick(OpenButton, [this] { chooseDrawing(); });
    onClick(FitButton, [this] { View->fit(); });
    onClick(DoneButton, [this] { finishPicking(true); });
    showHint();
}

CadDrawingWindow::~CadDrawingWindow() = default;

void CadDrawingWindow::chooseDrawing() {
    OpenDialog.Filter = QString::fromLatin1(zor::DXF_FILTER);
    if (!OpenDialog.Execute()) return;
    openDrawing(zor::readCadDrawing(localFileName(OpenDialog.FileName)));
}

// The picks are cleared after drawing_ is set, so that pickedFlags_ is sized to the new drawing's
// entities.
void CadDrawingWindow::openDrawing(std::shared_ptr<zor::CadDrawing> drawing) {
    drawing_ = std::move(drawing);
    clearPicks();
    setWindowTitle(QStringLiteral("CAD Drawing - ") +
                   QFileInfo(QString::fromLocal8Bit(drawing_->path.c_str())).fileName());
    View->load();
    showHint();
}

// Asks for a drawing only when none is open. Cancelling the dialog throws CadCancelled rather than
// returning null, so the caller's import stops.
std::shared_ptr<zor::CadDrawing> CadDrawingWindow::attachDrawing() {
    if (!drawing_) {
        OpenDialog.Filter = QString::fromLatin1(zor::DXF_FILTER);
        if (!OpenDialog.Execute()) {
            throw zor::CadCancelled("No CAD drawing is open: the choice of a DXF drawing was cancelled");
        }
        openDrawing(zor::readCadDrawing(localFileName(OpenDialog.FileName)));
    }
    Show();
    return drawing_;
}

void CadDrawingWindow::showPrompt(const std::string& text) { PromptLine->setText(QString::fromStdString(text)); }

// Refuses a drawing other than the open one, and refuses a second call while a loop is running.
// loop_ being non-null marks the running picking.
zor::CadPicks CadDrawingWindow::pickOnScreen(zor::CadDrawing& drawing) {
    if (&drawing != drawing_.get()) throw zor::PlatformError("The drawing to pick from is no longer open");
    if (loop_) throw zor::PlatformError("A selection is already being made");
    clearPicks();
    kept_ = false;
    DoneButton->setEnabled(true);
    // Nothing else of the program answers while the user picks; the modality changes
    // only while the window is hidden.
    hide();
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
    View->setFocus();
    QEventLoop loop;
    loop_ = &loop;
    showHint();
    // Blocks here, while events go on being handled, until finishPicking quits the loop.
    loop.exec();
    loop_ = nullptr;

    // The result is taken before the picks are cleared. A cancelled picking gives an empty list
    // and then throws below.
    zor::CadPicks result{drawing_, kept_ ? picked_ : std::vector<int>{}};
    clearPicks();
    DoneButton->setEnabled(false);
    // The drawing stays open in front of the main window, which takes the keyboard back
    // to show what the import makes of the picking.
    const bool stayOpen = isVisible();
    hide();
    setWindowModality(Qt::NonModal);
    // If the user closed the window to cancel, it stays hidden and is not shown again.
    if (stayOpen) show();
    if (Form1) Form1->activateWindow();
    View->update();
    if (!kept_) {
        HintLine->setText(QStringLiteral("The picking was cancelled."));
        throw zor::CadCancelled("The picking was cancelled: nothing was imported");
    }
    const std::size_t n = result.entities.size();
    HintLine->setText(QStringLiteral("%1 %2 picked.").arg(n).arg(n == 1 ? QLatin1String("entity") : QLatin1String("entities")));
    return result;
}

void CadDrawingWindow::clearPicks() {
    picked_.clear();
    // One flag per entity, held as char rather than bool so that togglePick can take a real
    // reference to it.
    pickedFlags_.assign(drawing_ ? drawing_->entities.size() : 0, 0);
}

bool CadDrawingWindow::isPicked(int entity) const {
    return entity >= 0 && static_cast<std::size_t>(entity) < pickedFlags_.size() && pickedFlags_[static_cast<std::size_t>(entity)];
}

void CadDrawingWindow::togglePick(int entity) {
    if (!picking() || entity < 0 || static_cast<std::size_t>(entity) >= pickedFlags_.size()) return;
    char& flag = pickedFlags_[static_cast<std::size_t>(entity)];
    // togglePick, addPicks and clearPicks set the flag exactly when the entity is in picked_. So
    // find locates it here, and the erase is valid.
    if (flag) picked_.erase(std::find(picked_.begin(), picked_.end(), entity));
    else picked_.push_back(entity);
    flag = !flag;
    showHint();
    View->update();
}

void CadDrawingWindow::addPicks(const std::vector<int>& entities) {
    if (!picking()) return;
    for (int e : entities) {
        // An entity already picked is skipped, so a window pick only adds entities, unlike a
        // click, which toggles.
        if (e < 0 || static_cast<std::size_t>(e) >= pickedFlags_.size() || pickedFlags_[static_cast<std::size_t>(e)]) continue;
        pickedFlags_[static_cast<std::size_t>(e)] = 1;
        picked_.push_back(e);
    }
    showHint();
    View->update();
}

void CadDrawingWindow::finishPicking(bool keep) {
    // Without a running loop, as when the window is closed outside picking, nothing happens.
    if (!loop_) return;
    kept_ = keep;
    loop_->quit();
}

void CadDrawingWindow::showHint() {
    if (picking()) {
        HintLine->setText(QString::fromLatin1(HINT_PICKING) + QStringLiteral("  Picked: %1").arg(picked_.size()));
    } else if (!drawing_) {
        HintLine->setText(QStringLiteral("No drawing is open."));
    } else {
        HintLine->setText(QStringLiteral("Wheel zooms, a drag pans."));
    }
    // leftOut counts the entities whose numbers would not read or were out of range, so the hint
    // tells the user the drawing holds more than is shown.
    if (drawing_ && drawing_->leftOut > 0) {
        // Say what the view does not show, so the user knows the drawing holds more.
        HintLine->setText(HintLine->text() +
                          QStringLiteral("  %1 of the drawing's entities are not shown: a number of theirs does not "
                                         "read, is not finite or lies beyond 1e12 mm.")
                              .arg(drawing_->leftOut));
    }
}

void CadDrawingWindow::keyPressEvent(QKeyEvent* event) {
    // Return and the keypad's Enter both end the picking and keep the picks.
    if (picking() && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        finishPicking(true);
    } else if (picking() && event->key() == Qt::Key_Escape) {
        finishPicking(false);
    } else {
        SecondaryWindow::keyPressEvent(event);
    }
}

void CadDrawingWindow::closeEvent(QCloseEvent* event) {
    // Closing during a picking cancels it, and pickOnScreen then throws CadCancelled.
    finishPicking(false);
    SecondaryWindow::closeEvent(event);
}

CadDrawingWindow* cadDrawingWindow() {
    if (!theWindow()) theWindow() = new CadDrawingWindow();
    return theWindow();
}

// Deleting through the QPointer clears it, so a later cadDrawingWindow call builds a new window.
// With no window, this deletes a null pointer, which does nothing.
void destroyCadDrawingWindow() { delete theWindow().data(); }

}  // namespace zor::ui
