// General Setting 
#pragma once

#include "app/secondary_window.h"

class TForm8 : public zor::ui::SecondaryWindow {
    Q_OBJECT
public:
    TForm8();
};
