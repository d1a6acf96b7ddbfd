// Move Rebars
#pragma once

#include "app/secondary_window.h"

class TForm7 : public zor::ui::SecondaryWindow {
    Q_OBJECT
public:
    TForm7();
};
