// The program's one printer for the whole run, and the printing of laid-out documents on
// it. It starts on the system's default printer, or as "Print to File (PDF)" when the
// machine has none; the printer settings window changes it, the print commands use it.
#pragma once

#include <QString>
#include <functional>

#include "reports/page_canvas.h"

class QPrinter;

namespace zor::ui {

// The printer (high resolution). Tests direct it to a PDF file.
QPrinter& programPrinter();
// The system's default printer, or PDF output on a machine without printers.
void chooseStartPrinter(QPrinter& printer);

// What the printer's canvas holds between documents: the next document starts from it.
zor::CanvasState& printerCanvasState();

// Prints one document on the program's printer. With PDF output each print first asks
// where to write it, through the save dialog ("PDF File|*.pdf"), proposing
// "<model> <report>.pdf" (report: "figure report", ...; model: the model file's name, cut
// short where the folder allows no name so long, or "Untitled") in the folder of the last
// PDF written, or else of the printer settings' file;
// cancelling prints nothing and returns false. Then layOut records the pages, and only a
// layout that completed is printed: an error on the way ends the command with nothing
// printed. The pages are printed off the window thread (runLongWork), with progress and
// Cancel; a Cancel, in the layout's long work or the printing's, prints nothing and
// leaves the status bar as it was. A PDF is written beside its target and moved into
// place once complete.
bool printDocument(const QString& report, const std::function<void(zor::PageCanvas& canvas)>& layOut);

// The printer setup dialog on the program's printer: printer, PDF file, paper and
// orientation. Cancelling leaves every setting as it was.
struct PrinterSetupDialog {
    bool Execute();
};

// The printer's page settings back to its defaults (orientation, paper, resolution), as
// when the same printer is chosen afresh.
void resetPrinterDefaults(QPrinter& printer);

}  // namespace zor::ui
