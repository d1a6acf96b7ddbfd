#include "workspace/ui/move_bars_window.h"

TForm7::TForm7() : zor::ui::SecondaryWindow(QStringLiteral("Move Rebars"), 420, 320) {
    setObjectName(QStringLiteral("Form7"));
}
