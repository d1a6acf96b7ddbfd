// The mesh command and "Delete All Mesh".
#include "app/main_window.h"

void TForm1::SpeedButton3Click() {}
void TForm1::SpeedButton6Click() {}
