// Writes a picture of a window when ZOR_SCREENSHOT_DIR is set, for a look by eye.
#include <gtest/gtest.h>

#include <QDir>
#include <QPixmap>

#include "support/gui_fixture.h"

using zor::test::GuiTest;

TEST_F(GuiTest, MainWindowScreenshot) {
    Form1->show();
    const QPixmap shot = Form1->grab();
    EXPECT_EQ(shot.width(), Form1->width());
    const QByteArray dir = qgetenv("ZOR_SCREENSHOT_DIR");
    if (!dir.isEmpty()) shot.save(QDir(QString::fromLocal8Bit(dir)).filePath(QStringLiteral("main_window.png")));
}
