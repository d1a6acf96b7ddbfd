#include "workspace/ui/about_window.h"

TForm12::TForm12() : zor::ui::SecondaryWindow(QStringLiteral("About ZOR-Section"), 420, 300) {
    setObjectName(QStringLiteral("Form12"));
}
