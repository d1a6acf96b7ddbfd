#include "reports/ui/printer_window.h"

TForm10::TForm10() : zor::ui::SecondaryWindow(QStringLiteral("Printer Setting"), 300, 160) {
    setObjectName(QStringLiteral("Form10"));
}
