// About ZOR-Section
#pragma once

#include "app/secondary_window.h"

class TForm12 : public zor::ui::SecondaryWindow {
    Q_OBJECT
public:
    TForm12();
};
