// Add Rebar From Start Point to End Point
#pragma once

#include "app/secondary_window.h"

class TForm11 : public zor::ui::SecondaryWindow {
    Q_OBJECT
public:
    TForm11();
};
