#include "reports/ui/load_window.h"

TForm9::TForm9() : zor::ui::SecondaryWindow(QStringLiteral("Import Column internal Force"), 760, 480) {
    setObjectName(QStringLiteral("Form9"));
}
