#include "workspace/ui/material_window.h"

TForm4::TForm4() : zor::ui::SecondaryWindow(QStringLiteral("Concrete and Steel Material"), 560, 360) {
    setObjectName(QStringLiteral("Form4"));
}
