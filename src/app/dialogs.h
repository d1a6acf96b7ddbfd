// Message boxes, confirmations, file dialogs and files handed to the desktop's
// applications go through these seams, so that the error guard and the commands show
// them in the program and tests can record and answer them without a modal box.
#pragma once

#include <QString>
#include <functional>
#include <string>

#include "zor_version.h"

class QPrinter;

namespace zor::ui {

inline const QString APP_TITLE = QStringLiteral("ZOR Section v" ZOR_VERSION);

struct DialogHooks {
    // The program's plain messages, and the errors too while `error` is empty.
    std::function<void(const QString& text)> message;
    // The errors the guard shows.
    std::function<void(const QString& text)> error;
    std::function<bool(const QString& text)> confirmYesNo;
    // Return the chosen file name, or an empty string when the user cancels.
    std::function<QString(const QString& filter)> openFile;
    std::function<QString(const QString& filter)> saveFile;
    // Runs in place of the printer setup dialog on the printer; true when confirmed.
    std::function<bool(QPrinter& printer)> printerSetup;
    // Opens a file with the desktop's application for its kind; false when none could.
    std::function<bool(const QString& path)> openDocument;
};

// The hooks in force; empty members fall back to the real dialogs.
DialogHooks& dialogHooks();

// A plain message box (no icon) titled with the application title.
void showMessage(const QString& text);
// An error box: the same, with the error icon.
void showError(const QString& text);
// From here on the engine routines' message boxes are the program's plain boxes (set at
// start-up).
void showEngineMessages();
// A confirmation box with Yes and No; true on Yes.
bool confirmYesNo(const QString& text);
// Opens a file with the desktop's default application for it. When no application opens
// it (a failure the desktop may report only after the command has ended), the user is told
// where the file is and offered to save it under a name of their own, through a save
// dialog with saveFilter ("Excel Workbook|*.xlsx"); `what` names it ("workbook").
void openDocument(const QString& path, const QString& what, const QString& saveFilter);

// Runs a command handler as the application's default error handler would: the
// platform's error (and any other exception) ends the command and its text is shown
// in an error box. Running out of memory is told in words, not by the library's name
// for it. A command the user cancelled (zor::WorkCancelled) ends without a box.
void guard(const std::function<void()>& command);

// Runs a paint handler: a box shown from inside a paint event would be painted over and
// asked again at every repaint, so a failure there only ends that painting.
void paintGuard(const std::function<void()>& paint);

// A file dialog owned by a window, with a filter in the "Name|*.ext" form. A save dialog
// offers the name last chosen with its own extension, gives a chosen name without an
// extension, or with the extension of another of the program's kinds of file, the
// filter's, and asks before it replaces a file; it says why a name longer than its folder
// allows cannot be saved, while it is typed and when it is chosen. An open dialog shows the
// files of its filter and offers the last name only when it is one of them.
struct FileDialog {
    QString Filter;
    QString FileName;
    bool save = false;
    // Shows the dialog; true when the user picked a file (then FileName holds it).
    bool Execute();
};

// The name a save dialog with this filter writes when the user chose `chosen`:
// "model1.sec" in a dialog for "*.dxf" files gives "model1.sec.dxf", "column" gives
// "column.dxf", "notes.txt" stays as it is.
QString savedFileName(const QString& chosen, const QString& filter);
// The name a save dialog with this filter offers after `last` was chosen: "model1.sec"
// gives "model1.dxf".
QString proposedFileName(const QString& last, const QString& filter);

// Shows the busy cursor while a long command runs.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// "CSV File|*.csv" -> "CSV File (*.csv)", as Qt's dialogs want it.
QString toQtFilter(const QString& filter);

// A chosen file's name as the file functions take it.
std::string localFileName(const QString& name);

}  // namespace zor::ui
