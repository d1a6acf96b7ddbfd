// Test entry: one QApplication on Qt's offscreen platform for the window tests, in the
// program's style, with the C library's numbers on '.' as the program keeps them. The
// system's reasons in error messages ("No such file or directory") are compared in
// English, whatever language the machine speaks.
#include <gtest/gtest.h>

#include <QApplication>
#include <clocale>
#include <cstdlib>

#include "app/program_style.h"
#include "model/numbers.h"

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    zor::useCNumericLocale();
    std::setlocale(LC_MESSAGES, "C");
    zor::ui::useProgramStyle();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
