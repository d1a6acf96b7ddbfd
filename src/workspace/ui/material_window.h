// Concrete and Steel Material
#pragma once

#include "app/secondary_window.h"

class TForm4 : public zor::ui::SecondaryWindow {
    Q_OBJECT
public:
    TForm4();
};
