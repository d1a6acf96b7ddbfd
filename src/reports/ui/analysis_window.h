// P-M/Myy-Mzz Curve Analysis
#pragma once

#include "app/secondary_window.h"

class TForm3 : public zor::ui::SecondaryWindow {
    Q_OBJECT
public:
    TForm3();
};
