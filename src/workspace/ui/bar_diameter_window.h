// Assign Rebar Diameter
#pragma once

#include "app/secondary_window.h"

class TForm6 : public zor::ui::SecondaryWindow {
    Q_OBJECT
public:
    TForm6();
};
