/*
 * Holds the window pointers and the program's single model, creates the windows in a fixed order
 * while recording their class names, and frees them in the reverse order. runProgram sets up
 * number formatting and the style and shows a first splash for at least a second. It then creates
 * every window, which replaces Form15 with a second splash that is never shown, shows the main
 * window and runs the event loop. After exec returns, the windows are freed and the model is
 * reset; the first splash is deleted on its own, because Form15 no longer points to it.
 */
#include "app/startup.h"

#include <QApplication>
#include <QLocale>

#include "analysis/ui/settings_window.h"
#include "app/long_work.h"
#include "app/main_window.h"
#include "app/program_style.h"
#include "app/secondary_window.h"
#include "app/splash_window.h"
#include "builders/ui/steel_section_window.h"
#include "builders/ui/typical_section_window.h"
#include "exchange/ui/drawing_window.h"
#include "exchange/ui/tables_window.h"
#include "model/numbers.h"
#include "reports/ui/analysis_window.h"
#include "reports/ui/load_window.h"
#include "reports/ui/printer_window.h"
#include "workspace/ui/about_window.h"
#include "workspace/ui/bar_diameter_window.h"
#include "workspace/ui/bars_along_line_window.h"
#include "workspace/ui/display_window.h"
#include "workspace/ui/material_window.h"
#include "workspace/ui/move_bars_window.h"

TForm1* Form1 = nullptr;
TForm2* Form2 = nullptr;
TForm3* Form3 = nullptr;
TForm4* Form4 = nullptr;
TForm5* Form5 = nullptr;
TForm6* Form6 = nullptr;
TForm7* Form7 = nullptr;
TForm8* Form8 = nullptr;
TForm9* Form9 = nullptr;
TForm10* Form10 = nullptr;
TForm11* Form11 = nullptr;
TForm12* Form12 = nullptr;
TForm13* Form13 = nullptr;
TForm14* Form14 = nullptr;
TForm15* Form15 = nullptr;

namespace zor::ui {

namespace {
// destroyWindows clears it, so each create and destroy cycle starts from an empty list.
std::vector<std::string> creationOrder;

template <typename T>
T* create(const char* className) {
    T* w = new T();
    creationOrder.emplace_back(className);
    return w;
}
}  // namespace

// Built on first use; destroyWindows resets it by assignment instead of destroying it.
zor::Model& model() {
    static zor::Model theModel;
    return theModel;
}

const std::vector<std::string>& windowCreationOrder() { return creationOrder; }

void applyLocaleNumberSettings(const QLocale& userLocale) {
    zor::useCNumericLocale();
    const QString point = userLocale.decimalPoint();
    // A separator longer than one character, or a non-ASCII one, leaves decimalSeparator as it
    // was; a locale whose point is ',' sets ','.
    if (point.size() == 1 && point[0].unicode() < 128) numberSettings().decimalSeparator = point[0].toLatin1();
}

void destroyWindows() {
    // The worker thread is ended before any window it might use is deleted.
    endWorkerThread();
    destroyCadDrawingWindow();
    // Windows are deleted in the reverse order of createWindows, so Form1 goes last.
    delete Form15;
    delete Form14;
    delete Form13;
    delete Form12;
    delete Form11;
    delete Form10;
    delete Form9;
    delete Form8;
    delete Form7;
    delete Form6;
    delete Form5;
    delete Form4;
    delete Form3;
    delete Form2;
    delete Form1;
    // The pointers are cleared only after every delete has run, so no window sees a null main
    // window while being destroyed.
    Form1 = nullptr;
    Form2 = nullptr;
    Form3 = nullptr;
    Form4 = nullptr;
    Form5 = nullptr;
    Form6 = nullptr;
    Form7 = nullptr;
    Form8 = nullptr;
    Form9 = nullptr;
    Form10 = nullptr;
    Form11 = nullptr;
    Form12 = nullptr;
    Form13 = nullptr;
    Form14 = nullptr;
    Form15 = nullptr;
    creationOrder.clear();
    model() = zor::Model{};
}

int runProgram(int argc, char** argv) {
    QApplication app(argc, argv);
    applyLocaleNumberSettings(QLocale::system());
    showEngineMessages();
    useProgramStyle();

    // The first splash window: shown for at least a second before anything else.
    Form15 = new TForm15();
    // Returns only after at least a second, and processes no messages meanwhile.
    runSplash(Form15);
    // createWindows overwrites Form15, so the first splash is kept here to be freed later.
    TForm15* firstSplash = Form15;

    QApplication::setApplicationName(APP_TITLE);
    createWindows();

    // A null window means centring on the primary screen's available area.
    centreOn(Form1, nullptr);
    Form1->show();
    const int result = QApplication::exec();
    destroyWindows();
    // destroyWindows has already deleted the second splash through Form15.
    delete firstSplash;
    return result;
}

}  // namespace zor::ui

// Form1 must exist first: the SecondaryWindow constructor takes Form1 as the parent.
void createWindows() {
    using zor::ui::create;
    Form1 = create<TForm1>("TForm1");
    Form2 = create<TForm2>("TForm2");
    Form3 = create<TForm3>("TForm3");
    Form4 = create<TForm4>("TForm4");
    Form5 = create<TForm5>("TForm5");
    Form6 = create<TForm6>("TForm6");
    Form7 = create<TForm7>("TForm7");
    Form8 = create<TForm8>("TForm8");
    Form9 = create<TForm9>("TForm9");
    Form10 = create<TForm10>("TForm10");
    Form11 = create<TForm11>("TForm11");
    Form12 = create<TForm12>("TForm12");
    Form13 = create<TForm13>("TForm13");
    Form14 = create<TForm14>("TForm14");
    // A second splash window replaces the first in Form15; it is never shown.
    Form15 = create<TForm15>("TForm15");
}
