// Bar and section editing commands of the main window.
#include "app/main_window.h"
#include "app/startup.h"
#include "workspace/bar_editing.h"

void TForm1::ADD_SINGLE_REBAR(double PX, double PY, double DB) { zor::ADD_SINGLE_REBAR(zor::ui::model(), PX, PY, DB); }
void TForm1::DELETE_SINGLE_BAR(double, double) {}
void TForm1::DELETE_REBARS() {}
void TForm1::REMOVE_REP_REBAR() {}
void TForm1::SpeedButton10Click() {}
void TForm1::SpeedButton12Click() {}
void TForm1::SpeedButton13Click() {}
void TForm1::SpeedButton14Click() {}
void TForm1::SpeedButton5Click() {}
void TForm1::SpeedButton7Click() {}
