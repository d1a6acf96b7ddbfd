// Build Steel Section
#pragma once

#include "app/secondary_window.h"

class TForm13 : public zor::ui::SecondaryWindow {
    Q_OBJECT
public:
    TForm13();
};
