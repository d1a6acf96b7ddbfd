// The main window's commands that open a secondary window.
#include "analysis/ui/settings_window.h"
#include "app/main_window.h"
#include "app/startup.h"
#include "builders/ui/steel_section_window.h"
#include "builders/ui/typical_section_window.h"
#include "exchange/ui/tables_window.h"
#include "reports/ui/analysis_window.h"
#include "reports/ui/load_window.h"
#include "reports/ui/printer_window.h"
#include "workspace/ui/about_window.h"
#include "workspace/ui/bar_diameter_window.h"
#include "workspace/ui/bars_along_line_window.h"
#include "workspace/ui/display_window.h"
#include "workspace/ui/material_window.h"
#include "workspace/ui/move_bars_window.h"

using zor::ui::model;

void TForm1::ToolButton6Click() { Form8->Show(); }
void TForm1::ToolButton17Click() { Form4->Show(); }
void TForm1::ToolButton12Click() { Form10->Show(); }
void TForm1::ToolButton15Click() { Form5->Show(); }
void TForm1::SpeedButton1Click() { Form2->Show(); }
void TForm1::SpeedButton4Click() { Form13->Show(); }
void TForm1::SpeedButton2Click() { Form3->Show(); }
void TForm1::ToolButton8Click() { Form9->Show(); }
void TForm1::ToolButton34Click() { Form14->Show(); }
void TForm1::AboutZORSection1Click() { Form12->Show(); }

// Assigning a diameter needs at least one selected bar; otherwise nothing opens.
void TForm1::SpeedButton9Click() {
    if (model().NSEL >= 1) Form6->Show();
}

void TForm1::SpeedButton15Click() { Form7->Show(); }

// Bars along a line need exactly two selected bars; otherwise nothing opens.
void TForm1::SpeedButton16Click() {
    if (model().NSEL == 2) Form11->Show();
}

// The view repaints after a command that failed: the command may have changed the model
// before it stopped and never reached its own repaint. The analysis window's "Load
// Checking" and the load window follow the member check whichever command changed it;
// the main window's mesh state and the analysis window's curves follow the fibres.
void zor::ui::commandEnded(bool failed) {
    if (Form1 && failed) Form1->showModel();
    if (Form1) Form1->followMesh();
    if (Form3) Form3->followFibreSection();
    if (Form3) Form3->updateLoadChecking();
    if (Form9) Form9->followLoadCheck();
}

void zor::ui::tellIfMeshOutOfDate() {
    zor::MeshOrigin& origin = model().meshOrigin;
    if (!zor::meshOutOfDate(model()) || origin.changeTold) return;
    origin.changeTold = true;
    // What changed: the bars or outlines, the grades a mesh would take now, or both.
    const QString changed = !origin.gradesDiffer    ? QStringLiteral("The section has changed since it was meshed")
                            : !origin.sectionChanged ? QStringLiteral("The grades have changed since the section was meshed")
                                                     : QStringLiteral("The section and its grades have changed since it was meshed");
    showMessage(changed + QStringLiteral(": these results are for the mesh as it was. Mesh it again (Fiber Section "
                                         "Mesh) to include the changes."));
}
