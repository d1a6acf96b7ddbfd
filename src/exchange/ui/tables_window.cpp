#include "exchange/ui/tables_window.h"

TForm14::TForm14() : zor::ui::SecondaryWindow(QStringLiteral("Export Data"), 800, 520) {
    setObjectName(QStringLiteral("Form14"));
}
