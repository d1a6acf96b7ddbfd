#include "workspace/ui/bar_diameter_window.h"

TForm6::TForm6() : zor::ui::SecondaryWindow(QStringLiteral("Assign Rebar Diameter"), 280, 140) {
    setObjectName(QStringLiteral("Form6"));
}
