#include "builders/ui/typical_section_window.h"

#include "app/startup.h"
#include "model/grades.h"

TForm2::TForm2() : zor::ui::SecondaryWindow(QStringLiteral("Build Typical Section"), 600, 420) {
    setObjectName(QStringLiteral("Form2"));
}

void TForm2::GEN_FIB_MAT() { zor::GEN_FIB_MAT(zor::ui::model()); }
