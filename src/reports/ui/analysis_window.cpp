#include "reports/ui/analysis_window.h"

TForm3::TForm3() : zor::ui::SecondaryWindow(QStringLiteral("P-M/Myy-Mzz Curve Analysis"), 900, 520) {
    setObjectName(QStringLiteral("Form3"));
}
