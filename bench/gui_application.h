// Fonts, printing and windows need an application; the benchmark binary has none of its
// own. One with widgets serves all of them. It is left to the end of the process:
// destroyed among the exit handlers it would outlive parts of Qt it needs.
#pragma once

#include <QApplication>

#include "model/numbers.h"

namespace zor::bench {

inline void ensureGuiApplication() {
    if (QCoreApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "zor_bench";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
    zor::useCNumericLocale();  // as the program keeps the C library's numbers
}

}  // namespace zor::bench
