// The commands of the main window's "CAD" page: import from a CAD drawing, import from a
// DXF file and export to a DXF file. Each asks for what it needs, calls the engine and
// repaints.
#include "app/dialogs.h"
#include "app/long_work.h"
#include "app/main_window.h"
#include "app/startup.h"
#include "exchange/cad_drawing_automation.h"
#include "exchange/cad_import.h"
#include "exchange/dxf_export.h"
#include "exchange/dxf_import.h"
#include "exchange/ui/drawing_window.h"
#include "model/engine_message.h"
#include "model/text_file.h"

using zor::ui::localFileName;
using zor::ui::model;

namespace {
// Notes of the imports, shown in the program's message box.
void showNote(const std::string& text) { zor::ui::showMessage(QString::fromStdString(text)); }
}  // namespace

void TForm1::SpeedButton17Click() {
    // The program's own drawing window stands in for the CAD program.
    const auto cad = zor::drawingAutomation(*zor::ui::cadDrawingWindow());
    try {
        zor::importSectionFromCad(model(), *cad, outerWidth(), outerHeight(), showNote);
    } catch (const zor::CadCancelled&) {
        return;  // the user cancelled: nothing changed, and nothing to tell
    }
    DRAW_STRU();
}

void TForm1::SpeedButton18Click() {
    OpenDialog1.Filter = QString::fromLatin1(zor::DXF_FILTER);
    if (!OpenDialog1.Execute()) return;
    // The model changes only once the whole drawing has been read, off the window thread;
    // the import's note shows when it has ended.
    const std::string file = localFileName(OpenDialog1.FileName);
    const int W = outerWidth(), H = outerHeight();
    zor::ui::runOnModel(this, QStringLiteral("Importing the DXF drawing"), [&](zor::Model& m) {
        zor::importDxfSection(m, zor::readTextLines(file), W, H, [](const std::string& text) { zor::engineMessage(text); });
    });
    DRAW_STRU();
}

void TForm1::SpeedButton19Click() {
    SaveDialog1.Filter = QString::fromLatin1(zor::DXF_FILTER);
    if (!SaveDialog1.Execute()) return;
    zor::writeDxfDrawing(model());
    zor::writeTextLines(localFileName(SaveDialog1.FileName), model().DXF_DATA);
}
