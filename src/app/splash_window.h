// The splash window: no border, one picture of 665 x 274 pixels.
#pragma once

#include <QImage>
#include <QWidget>

class TForm15 : public QWidget {
    Q_OBJECT
public:
    TForm15();
    const QImage& picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
};

namespace zor::ui {

struct SplashTiming {
    bool visibleDuringWait = false;  // the picture was on the screen when the wait began
    qint64 shownMs = 0;              // from showing to hiding
};

// Shows the splash, waits at least one second on the clock without processing any
// window message, then hides it.
SplashTiming runSplash(TForm15* splash);

}  // namespace zor::ui
