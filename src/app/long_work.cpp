#include "app/long_work.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QProgressDialog>
#include <QThreadPool>
#include <QTimer>
#include <QWidget>
#include <exception>
#include <optional>
#include <string>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "app/dialogs.h"
#include "app/startup.h"
#include "model/engine_message.h"
#include "model/platform_error.h"
#include "model/work_progress.h"

namespace zor::ui {

namespace {

int delayMs = 500;
bool running = false;

constexpr int PROGRESS_STEPS = 1000;
constexpr int PROGRESS_TICK_MS = 50;

// Closing a window while the work runs would pull the windows (or the whole program) out
// from under the command that waits for it; only the progress dialog may close (which
// cancels).
class CloseHold : public QObject {
public:
    CloseHold() { qApp->installEventFilter(this); }
    ~CloseHold() override { qApp->removeEventFilter(this); }
    QWidget* dialog = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Close || watched == dialog) return false;
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w || !w->isWindow()) return false;
        const Qt::WindowType kind = w->windowType();
        if (kind != Qt::Window && kind != Qt::Dialog) return false;  // pop-ups and tips close as ever
        event->ignore();
        return true;
    }
};

}  // namespace

int progressDelay() { return delayMs; }
void setProgressDelay(int milliseconds) { delayMs = milliseconds; }

void runLongWork(QWidget* owner, const QString& what, const std::function<void()>& work,
                 const std::function<void()>& commit, int parts) {
    if (running) throw PlatformError("Another command is still running: wait until it has ended");
    running = true;
    struct Running {
        ~Running() { running = false; }
    } runningEnds;

    WorkProgress progress(parts);
    std::vector<std::string> messages;
    std::exception_ptr error;
    bool finished = false;
    QEventLoop* waiting = nullptr;
    QObject waiter;  // receives the worker's word that it has ended, on this thread
    auto ended = [&] {
        finished = true;
        if (waiting) waiting->quit();
    };
    // Waits with the event loop turning, until the work has ended or `timeout` has passed
    // (none when negative) or the dialog was cancelled.
    auto wait = [&](QEventLoop::ProcessEventsFlags flags, int timeout) {
        if (finished) return;
        QEventLoop loop;
        QTimer timer;
        if (timeout >= 0) {
            timer.setSingleShot(true);
            QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
            timer.start(timeout);
        }
        waiting = &loop;
        loop.exec(flags);
        waiting = nullptr;
    };

    CloseHold closeHold;
    std::optional<BusyCursor> busy(std::in_place);
    // The worker comes from a pool that keeps its threads: starting a thread for every
    // command would cost a short run more than its wait.
    std::mutex doneLock;
    std::condition_variable doneSignal;
    bool workerDone = false;
    QThreadPool::globalInstance()->start([&] {
        {
            WorkScope scope(&progress);
            CapturedMessages captured;
            try {
                work();
            } catch (...) {
                error = std::current_exception();
            }
            messages = std::move(captured.texts);
        }
        QMetaObject::invokeMethod(&waiter, ended, Qt::QueuedConnection);
        const std::lock_guard hold(doneLock);
        workerDone = true;
        doneSignal.notify_all();
    });
    // However this wait ends, the worker has let go of what it uses before that goes.
    auto join = [&] {
        std::unique_lock hold(doneLock);
        doneSignal.wait(hold, [&] { return workerDone; });
    };
    struct Join {
        std::function<void()> join;
        WorkProgress& progress;
        ~Join() {
            progress.cancel();  // no use once the work has ended
            join();
        }
    } joined{join, progress};

    // Input waits until the dialog shows, as behind a command run on the window thread.
    wait(QEventLoop::ExcludeUserInputEvents, delayMs);
    if (!finished) {
        busy.reset();
        QProgressDialog dialog(what, QStringLiteral("Cancel"), 0, PROGRESS_STEPS, owner ? owner->window() : nullptr);
        dialog.setObjectName(QStringLiteral("LongWorkProgress"));
        dialog.setWindowTitle(APP_TITLE);
        dialog.setWindowModality(Qt::WindowModal);
        dialog.setAutoClose(false);
        dialog.setAutoReset(false);
        dialog.setMinimumDuration(0);
        // Wide enough for the title bar to show the program's name whole.
        dialog.setMinimumWidth(dialog.fontMetrics().horizontalAdvance(APP_TITLE + what) + 120);
        closeHold.dialog = &dialog;
        QObject::connect(&dialog, &QProgressDialog::canceled, &dialog, [&] {
            progress.cancel();
            if (waiting) waiting->quit();
        });
        // Work that has not told how far it is shows a busy bar instead of a share.
        auto showShare = [&] {
            if (!progress.measured()) {
                dialog.setRange(0, 0);
                return;
            }
            if (dialog.maximum() != PROGRESS_STEPS) dialog.setRange(0, PROGRESS_STEPS);
            dialog.setValue(static_cast<int>(progress.share() * PROGRESS_STEPS));
        };
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, &dialog, showShare);
        showShare();
        dialog.show();
        tick.start(PROGRESS_TICK_MS);
        wait(QEventLoop::AllEvents, -1);
        tick.stop();
        if (!finished) {
            // Cancelled: the work stops at its next check; input waits again meanwhile.
            dialog.hide();
            busy.emplace();
            wait(QEventLoop::ExcludeUserInputEvents, -1);
        }
        closeHold.dialog = nullptr;
    }
    join();
    busy.reset();

    if (progress.cancelled()) throw WorkCancelled();
    if (commit) commit();
    for (const std::string& text : messages) engineMessage(text);
    if (error) std::rethrow_exception(error);
}

void runOnModel(QWidget* owner, const QString& what, const std::function<void(zor::Model& m)>& work,
                const std::function<void()>& alsoCommit, int parts) {
    zor::Model copy = model();
    runLongWork(
        owner, what, [&] { work(copy); },
        [&] {
            model() = std::move(copy);
            if (alsoCommit) alsoCommit();
        },
        parts);
}

}  // namespace zor::ui
