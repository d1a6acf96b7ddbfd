#include "workspace/ui/bars_along_line_window.h"

TForm11::TForm11() : zor::ui::SecondaryWindow(QStringLiteral("Add Rebar From Start Point to End Point"), 340, 160) {
    setObjectName(QStringLiteral("Form11"));
}
