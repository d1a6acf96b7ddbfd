// "Build Typical Section"
#pragma once

#include "app/secondary_window.h"

class TForm2 : public zor::ui::SecondaryWindow {
    Q_OBJECT
public:
    TForm2();

    // Copies the grade constants into the fibres after meshing.
    void GEN_FIB_MAT();
};
