// Import Column internal Force
#pragma once

#include "app/secondary_window.h"

class TForm9 : public zor::ui::SecondaryWindow {
    Q_OBJECT
public:
    TForm9();
};
