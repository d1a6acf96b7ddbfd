// Fonts, printing and windows need an application; the benchmark binary has none of its
// own. One with widgets serves all of them.
#pragma once

#include <QApplication>
#include <memory>

namespace zor::bench {

inline void ensureGuiApplication() {
    static std::unique_ptr<QApplication> app;
    if (QCoreApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "zor_bench";
    static char* argv[] = {name, nullptr};
    app = std::make_unique<QApplication>(argc, argv);
}

}  // namespace zor::bench
