// Bar and section editing commands of the main window. A command whose condition is
// not met does nothing at all: no change, no repaint, the selection stays.
#include "app/dialogs.h"
#include "app/main_window.h"
#include "app/startup.h"
#include "workspace/bar_editing.h"

using zor::ui::model;

void TForm1::ADD_SINGLE_REBAR(double PX, double PY, double DB) { zor::ADD_SINGLE_REBAR(model(), PX, PY, DB); }

void TForm1::DELETE_SINGLE_BAR(double PX, double PY) { zor::DELETE_SINGLE_BAR(model(), PX, PY); }

void TForm1::DELETE_REBARS() {
    zor::DELETE_REBARS(model());
    DRAW_STRU();
}

void TForm1::REMOVE_REP_REBAR() { zor::REMOVE_REP_REBAR(model()); }

void TForm1::SpeedButton10Click() {
    if (model().NSEL >= 1) DELETE_REBARS();
}

void TForm1::SpeedButton12Click() {
    if (zor::alignSelectionAlongX(model())) DRAW_STRU();
}

void TForm1::SpeedButton13Click() {
    if (zor::alignSelectionAlongY(model())) DRAW_STRU();
}

void TForm1::SpeedButton14Click() {
    if (zor::redistributeSelectionAlongLine(model())) DRAW_STRU();
}

void TForm1::SpeedButton5Click() {
    if (!zor::ui::confirmYesNo(QStringLiteral("Are You Sure to delete Section??"))) return;
    CLEAR_MODEL();
    zor::clearLoadCheck(model());
    DRAW_STRU();
}

void TForm1::SpeedButton7Click() {
    if (!zor::ui::confirmYesNo(QStringLiteral("Are You Sure to delete Steel Section??"))) return;
    zor::deleteSteelSection(model());
    zor::clearLoadCheck(model());
    DRAW_STRU();
}
