#include "workspace/ui/display_window.h"

TForm5::TForm5() : zor::ui::SecondaryWindow(QStringLiteral("Display Setting"), 260, 260) {
    setObjectName(QStringLiteral("Form5"));
}
