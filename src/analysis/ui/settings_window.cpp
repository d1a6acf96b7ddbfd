#include "analysis/ui/settings_window.h"

TForm8::TForm8() : zor::ui::SecondaryWindow(QStringLiteral("General Setting "), 300, 160) {
    setObjectName(QStringLiteral("Form8"));
}
