// Display Setting
#pragma once

#include "app/secondary_window.h"

class TForm5 : public zor::ui::SecondaryWindow {
    Q_OBJECT
public:
    TForm5();
};
