// The main window's mouse tools and the Delete key.
#include "app/main_window.h"

void TForm1::FormMouseDown(Qt::MouseButton, int, int) {}
void TForm1::FormMouseMove(int, int) {}
void TForm1::FormMouseUp(Qt::MouseButton, int, int) {}
void TForm1::FormKeyDown(int&) {}
void TForm1::ToolButton16Click() {}
void TForm1::SpeedButton8Click() {}
void TForm1::SpeedButton11Click() {}
