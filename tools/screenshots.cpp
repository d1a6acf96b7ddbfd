// Writes pictures of the main window and the small windows into a folder, for a look by
// eye: zor_screenshots FOLDER. Runs on Qt's offscreen platform unless QT_QPA_PLATFORM
// names another (under Xvfb and a window manager: QT_QPA_PLATFORM=xcb).
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPixmap>
#include <QToolButton>
#include <cstdio>
#include <cstdlib>

#include "app/main_window.h"
#include "app/program_style.h"
#include "app/startup.h"
#include "model/numbers.h"
#include "workspace/bar_editing.h"
#include "workspace/ui/about_window.h"
#include "workspace/ui/bar_diameter_window.h"
#include "workspace/ui/bars_along_line_window.h"
#include "workspace/ui/display_window.h"
#include "workspace/ui/material_window.h"
#include "workspace/ui/move_bars_window.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    // Offscreen is set only when the variable is unset, so a platform chosen outside stays; it
    // must happen before QApplication is built.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    zor::ui::useProgramStyle();
    zor::numberSettings().decimalSeparator = '.';
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // mkpath also makes missing parent folders; failing here returns 1, while a wrong argument
    // count returns 2.
    if (!folder.exists() && !QDir().mkpath(folder.path())) {
        std::fprintf(stderr, "cannot make the folder %s\n", argv[1]);
        return 1;
    }
    int failed = 0;
    // Each picture renders the window into a pixmap; a failed save is counted rather than
    // stopping, so the remaining pictures are still written and the exit code becomes 1.
    const auto shoot = [&](QWidget* window, const char* file) {
        const QString path = folder.filePath(QString::fromLatin1(file));
        if (window->grab().save(path)) {
            std::printf("%s\n", qPrintable(path));
        } else {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            ++failed;
        }
    };

    // The windows must exist before Form1 and the small windows are used.
    createWindows();
    Form1->show();
    shoot(Form1, "main_window.png");
    // Two selected bars, so that the bar windows open.
    zor::Model& m = zor::ui::model();
    zor::ADD_SINGLE_REBAR(m, 120, -80, 25);
    zor::ADD_SINGLE_REBAR(m, 400, 0, 20);
    // The selection entries and their count NSEL are filled by hand for the two bars just added.
    m.SEL[1] = 1;
    m.SEL[2] = 2;
    m.NSEL = 2;
    Form1->ToolButton17->click();
    shoot(Form4, "material_concrete.png");
    // The same window is changed to its second entry before the second picture, so one window
    // gives two files.
    Form4->ComboBox1->setCurrentIndex(1);
    shoot(Form4, "material_steel.png");
    Form1->ToolButton15->click();
    shoot(Form5, "display.png");
    Form1->SpeedButton9->click();
    shoot(Form6, "bar_diameter.png");
    Form1->SpeedButton15->click();
    shoot(Form7, "move_bars.png");
    Form1->SpeedButton16->click();
    shoot(Form11, "bars_along_line.png");
    Form1->AboutZORSection1->trigger();
    shoot(Form12, "about.png");
    // The windows are destroyed while the application object still exists.
    zor::ui::destroyWindows();
    return failed == 0 ? 0 : 1;
}
