#include "app/splash_window.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QWindow>
#include <chrono>
#include <thread>

#include "app/jpeg_decoder.h"
#include "app/secondary_window.h"

extern const unsigned char splash_jpg[];
extern const unsigned long splash_jpg_size;

TForm15::TForm15() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("Form15"));
    setFixedSize(665, 274);
    zor::ui::DecodedImage decoded;
    if (zor::ui::decodeJpeg(splash_jpg, splash_jpg_size, decoded)) {
        picture_ = QImage(decoded.rgb.data(), decoded.width, decoded.height, decoded.width * 3, QImage::Format_RGB888)
                       .copy();
    }
}

void TForm15::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (picture_.isNull()) {
        p.fillRect(rect(), Qt::white);
    } else {
        p.drawImage(rect(), picture_);
    }
}

namespace zor::ui {

SplashTiming runSplash(TForm15* splash) {
    SplashTiming timing;
    centreOn(splash, nullptr);
    splash->show();
    splash->repaint();
    // The window system needs to map the window before anything is on the screen; only
    // that is let through, no input and nothing else.
    QElapsedTimer mapping;
    mapping.start();
    while (splash->windowHandle() && !splash->windowHandle()->isExposed() && mapping.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
    splash->repaint();
    QElapsedTimer shown;
    shown.start();
    timing.visibleDuringWait = splash->isVisible();
    // The thread sleeps until the second is over: no messages are processed meanwhile, and
    // no core is kept busy.
    for (qint64 left = 1000 - shown.elapsed(); left > 0; left = 1000 - shown.elapsed())
        std::this_thread::sleep_for(std::chrono::milliseconds(left));
    splash->hide();
    timing.shownMs = shown.elapsed();
    return timing;
}

}  // namespace zor::ui
