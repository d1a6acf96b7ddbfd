#include "builders/ui/steel_section_window.h"

TForm13::TForm13() : zor::ui::SecondaryWindow(QStringLiteral("Build Steel Section"), 600, 420) {
    setObjectName(QStringLiteral("Form13"));
}
