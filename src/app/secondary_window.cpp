#include "app/secondary_window.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

#include "app/dialogs.h"
#include "app/main_window.h"
#include "app/startup.h"

namespace zor::ui {

// Owned by the main window, as the original platform's secondary windows are: modeless,
// yet kept in front of the main window. The window manager keeps a window in front of
// another only when it is marked transient for it, which Qt does for dialog windows.
SecondaryWindow::SecondaryWindow(const QString& caption, int clientWidth, int clientHeight)
    : QWidget(Form1, Qt::Dialog) {
    setWindowTitle(caption);
    resize(clientWidth, clientHeight);
}

void centreOn(QWidget* window, const QWidget* over) {
    QRect area;
    if (over) {
        area = over->frameGeometry();
    } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
        area = screen->availableGeometry();
    }
    if (area.isEmpty()) return;
    const QSize size = window->frameGeometry().size().expandedTo(window->size());
    window->move(area.center() - QPoint(size.width() / 2, size.height() / 2));
}

void SecondaryWindow::Show() {
    if (!isVisible()) {
        // grow to what the layout needs first, so that showing does not move the centre
        ensurePolished();
        resize(size().expandedTo(minimumSizeHint()));
        centreOn(this, Form1);
    }
    show();
    raise();
    activateWindow();
}

void SecondaryWindow::Close() { hide(); }

void SecondaryWindow::onClick(QAbstractButton* button, std::function<void()> handler) {
    connect(button, &QAbstractButton::clicked, this, [handler = std::move(handler)] { guard(handler); });
}

void SecondaryWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous() && onFormShow) guard(onFormShow);
}

void SecondaryWindow::keyPressEvent(QKeyEvent* event) {
    // The keys reach the window when the control that has the focus leaves them unused.
    if ((event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        if (event->key() == Qt::Key_Escape) {
            Close();
            return;
        }
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            auto* pressed = qobject_cast<QPushButton*>(focusWidget());
            if (!pressed || pressed->window() != this) {
                pressed = nullptr;
                for (QPushButton* b : findChildren<QPushButton*>()) {
                    if (b->isDefault() && b->window() == this) pressed = b;
                }
            }
            if (pressed) {
                if (pressed->isEnabled() && pressed->isVisibleTo(this)) pressed->click();
                return;
            }
        }
    }
    QWidget::keyPressEvent(event);
}

}  // namespace zor::ui
