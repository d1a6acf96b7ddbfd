// Tests under the user's locale of another country, set in the process as the program sets
// the locale of its environment at start-up: the C library's categories from it, as the
// application object takes them, then the program's own number settings.
#pragma once

#include <QLocale>
#include <clocale>
#include <stdexcept>
#include <string>

#include "app/startup.h"
#include "model/numbers.h"

namespace zor::test {

// Locales whose decimal separator is a comma; scripts/setup.sh --tests generates them.
inline const char* const COMMA_LOCALES[] = {"de_DE.UTF-8", "fr_FR.UTF-8"};
// A locale's name as a test's name holds it: "de_DE".
inline std::string localeTestName(const std::string& locale) { return locale.substr(0, locale.find('.')); }

// The locale until the object goes, then the process's locale and decimal separator as they
// were. A locale that the machine lacks stops the test with the reason.
class ScopedLocale {
public:
    explicit ScopedLocale(const std::string& name)
        : before_(std::setlocale(LC_ALL, nullptr)), separator_(numberSettings().decimalSeparator) {
        if (!std::setlocale(LC_ALL, name.c_str()))
            throw std::runtime_error("the locale " + name + " is not installed: scripts/setup.sh --tests generates it");
        ui::applyLocaleNumberSettings(QLocale(QString::fromStdString(name)));
    }
    ~ScopedLocale() {
        std::setlocale(LC_ALL, before_.c_str());
        numberSettings().decimalSeparator = separator_;
    }
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

private:
    std::string before_;
    char separator_;
};

}  // namespace zor::test
