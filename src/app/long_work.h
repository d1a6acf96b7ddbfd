// Commands whose engine work can take long run it here: off the window thread, on what
// the command handed it (a copy of the model), while the windows keep repainting. Work
// that lasts longer than half a second shows a progress dialog, modal to the command's
// window, with what is being done, the share done and Cancel.
#pragma once

#include <QString>
#include <functional>

#include "model/model.h"

class QWidget;

namespace zor::ui {

// Runs `work` on a thread of its own and waits for it with the window thread's event loop
// turning. Until the progress dialog shows, the user's input waits, as it would behind a
// command run on the window thread; afterwards the dialog keeps it from every window but
// itself, so no second command can start. The windows open at the start stay open until
// the work has ended. The engine's messages of the work are held back. When the work
// ends, `commit` runs on the window thread (after a failure too, where the command keeps
// what its work changed before it failed), then the messages show in their order, in
// boxes that take input and close as any box does, then the work's error is thrown. When
// the system gives the work no thread, the platform's error says so and nothing has run.
//
// Cancel stops the work at its next check of the cancel flag; nothing is committed and no
// message shows, and zor::WorkCancelled is thrown, which ends the command quietly.
//
// `owner` is the command's window; `parts` tells how many parts of equal weight the work
// reports (zor::WorkProgress). Called on the window thread only, one at a time: a second
// call while one waits is refused with the platform's error.
void runLongWork(QWidget* owner, const QString& what, const std::function<void()>& work,
                 const std::function<void()>& commit, int parts = 1);

// Runs `work` through runLongWork on a copy of the program's model, which takes the
// model's place when the work ends, after a failure too; then `alsoCommit` runs.
void runOnModel(QWidget* owner, const QString& what, const std::function<void(zor::Model& m)>& work,
                const std::function<void()>& alsoCommit = {}, int parts = 1);

// Ends the thread the work runs on, which the next long command starts again; the program
// ends it with its windows.
void endWorkerThread();

// How long the work runs before its dialog shows, in milliseconds (500 unless set).
void setProgressDelay(int milliseconds);

}  // namespace zor::ui
