// Fonts and printing need a GUI application; the benchmark binary has none of its own.
#pragma once

#include <QGuiApplication>
#include <memory>

namespace zor::bench {

inline void ensureGuiApplication() {
    static std::unique_ptr<QGuiApplication> app;
    if (QCoreApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "zor_bench";
    static char* argv[] = {name, nullptr};
    app = std::make_unique<QGuiApplication>(argc, argv);
}

}  // namespace zor::bench
