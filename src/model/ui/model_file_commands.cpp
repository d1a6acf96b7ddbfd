// The model-file commands of the tool bar.
#include "app/main_window.h"

void TForm1::ToolButton1Click() {}
void TForm1::ToolButton2Click() {}
void TForm1::ToolButton3Click() {}
void TForm1::SAVE_ZOR_SEC_DATA(std::vector<std::string>&) {}
void TForm1::LOAD_ZOR_SEC_DATA(std::vector<std::string>&) {}
