// Base of the secondary windows: modeless top-level windows owned by the main window
// (created after it), kept in front of it, that open centred on it, hide when closed and
// live until the program ends. As in any desktop program, Enter presses the window's
// default button (or the button that has the focus) and Esc closes the window.
#pragma once

#include <QWidget>
#include <functional>

class QAbstractButton;

namespace zor::ui {

class SecondaryWindow : public QWidget {
    Q_OBJECT
public:
    SecondaryWindow(const QString& caption, int clientWidth, int clientHeight);

    // Opens the window centred on the main window, or brings it to the front when open.
    void Show();
    // Hides the window; it is not destroyed.
    void Close();

protected:
    // Runs when the window becomes visible (not again while it stays open).
    std::function<void()> onFormShow;
    // Runs handler, through the error guard, when the button is clicked. Every button of a
    // secondary window is wired through here, so no error reaches the event loop.
    void onClick(QAbstractButton* button, std::function<void()> handler);
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

// Centres a window on another (or on the desktop when the other is null).
void centreOn(QWidget* window, const QWidget* over);

}  // namespace zor::ui
