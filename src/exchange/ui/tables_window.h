// Export Data
#pragma once

#include "app/secondary_window.h"

class TForm14 : public zor::ui::SecondaryWindow {
    Q_OBJECT
public:
    TForm14();
};
