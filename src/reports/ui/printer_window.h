// Printer Setting
#pragma once

#include "app/secondary_window.h"

class TForm10 : public zor::ui::SecondaryWindow {
    Q_OBJECT
public:
    TForm10();
};
