// Writes pictures of the small windows when ZOR_SCREENSHOT_DIR is set, for a look by eye.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QPixmap>
#include <QToolButton>

#include "support/gui_fixture.h"
#include "workspace/bar_editing.h"
#include "workspace/ui/about_window.h"
#include "workspace/ui/bar_diameter_window.h"
#include "workspace/ui/bars_along_line_window.h"
#include "workspace/ui/display_window.h"
#include "workspace/ui/material_window.h"
#include "workspace/ui/move_bars_window.h"

using zor::test::GuiTest;

TEST_F(GuiTest, SmallWindowScreenshots) {
    // Two bars, at (120,-80) d25 and (400,0) d20, are both selected by writing SEL and NSEL
    // directly.
    zor::ADD_SINGLE_REBAR(m(), 120, -80, 25);
    zor::ADD_SINGLE_REBAR(m(), 400, 0, 20);
    m().SEL[1] = 1;
    m().SEL[2] = 2;
    m().NSEL = 2;
    const QByteArray dir = qgetenv("ZOR_SCREENSHOT_DIR");
    // Every grab must give a non-empty picture; it is saved to a file only when ZOR_SCREENSHOT_DIR
    // is set, so without it the test only checks the grabs.
    auto shoot = [&](QWidget* w, const char* file) {
        const QPixmap shot = w->grab();
        EXPECT_FALSE(shot.isNull()) << file;
        if (!dir.isEmpty()) shot.save(QDir(QString::fromLocal8Bit(dir)).filePath(QString::fromLatin1(file)));
    };
    Form1->show();
    // Each click or action on the main window opens one small window, which is grabbed right
    // after; the material window is grabbed a second time once its combo box is set to index 1.
    Form1->ToolButton17->click();
    shoot(reinterpret_cast<QWidget*>(Form4), "material_concrete.png");
    Form4->ComboBox1->setCurrentIndex(1);
    shoot(reinterpret_cast<QWidget*>(Form4), "material_steel.png");
    Form1->ToolButton15->click();
    shoot(reinterpret_cast<QWidget*>(Form5), "display.png");
    Form1->SpeedButton9->click();
    shoot(reinterpret_cast<QWidget*>(Form6), "bar_diameter.png");
    Form1->SpeedButton15->click();
    shoot(reinterpret_cast<QWidget*>(Form7), "move_bars.png");
    Form1->SpeedButton16->click();
    shoot(reinterpret_cast<QWidget*>(Form11), "bars_along_line.png");
    Form1->AboutZORSection1->trigger();
    shoot(reinterpret_cast<QWidget*>(Form12), "about.png");
}
