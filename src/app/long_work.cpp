#include "app/long_work.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QProgressDialog>
#include <QSet>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <stop_token>
#include <thread>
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

// While it lives, the windows that were open when it began stay open: closing one would
// pull the windows (or the whole program) out from under the command that waits for its
// work. Windows that open later (the progress dialog, a box) close as ever.
class CloseHold : public QObject {
public:
    CloseHold() {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            const Qt::WindowType kind = w->windowType();
            if (w->isVisible() && (kind == Qt::Window || kind == Qt::Dialog)) held_.insert(w);  // not pop-ups and tips
        }
        qApp->installEventFilter(this);
    }
    ~CloseHold() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Close || !held_.contains(watched)) return false;
        event->ignore();
        return true;
    }

private:
    QSet<QObject*> held_;
};

// The thread the commands' work runs on. The first command that needs it starts it, and it
// stays: starting a thread for every command costs a short run more than its work. A
// thread the system refuses is told at once (where a pool would queue the work and leave
// the command waiting for ever), and the next command asks again.
class WorkerThread {
public:
    static WorkerThread& get() {
        static WorkerThread worker;
        return worker;
    }
    // Runs `job` there, starting the thread first when it is not running; throws
    // std::system_error when the system refuses it. One job at a time.
    void run(std::function<void()> job);
    // Waits until the job has ended.
    void join();
    void end();

private:
    void serve(const std::stop_token& stop);

    std::mutex lock_;
    std::condition_variable_any changed_;
    std::function<void()> job_;
    bool busy_ = false;
    std::jthread thread_;
};

void WorkerThread::run(std::function<void()> job) {
    if (!thread_.joinable()) thread_ = std::jthread([this](const std::stop_token& stop) { serve(stop); });
    const std::lock_guard hold(lock_);
    job_ = std::move(job);
    busy_ = true;
    changed_.notify_all();
}

void WorkerThread::join() {
    std::unique_lock hold(lock_);
    changed_.wait(hold, [this] { return !busy_; });
}

void WorkerThread::end() {
    thread_ = std::jthread();  // asks the thread to stop and waits for it
}

void WorkerThread::serve(const std::stop_token& stop) {
    std::unique_lock hold(lock_);
    while (changed_.wait(hold, stop, [this] { return busy_; })) {
        const std::function<void()> job = std::move(job_);
        hold.unlock();
        job();
        hold.lock();
        busy_ = false;
        changed_.notify_all();
    }
}

// One long command: its work on the worker thread, the window thread waiting for it with
// the event loop turning, the progress dialog and Cancel. runLongWork takes it through its
// steps in order; whatever way it is left, the worker has ended before it goes.
class LongWork {
public:
    LongWork(QWidget* owner, const QString& what, int parts) : owner_(owner), what_(what), progress_(parts) {}
    ~LongWork();
    LongWork(const LongWork&) = delete;
    LongWork& operator=(const LongWork&) = delete;

    void start(const std::function<void()>& work);
    void waitWithDialog();
    void join();
    bool cancelled() const { return progress_.cancelled(); }
    void showMessages() const;
    void rethrowError() const;

private:
    void runOnWorker(const std::function<void()>& work);
    void waitForEnd(QEventLoop::ProcessEventsFlags flags, int timeout);
    std::unique_ptr<QProgressDialog> makeDialog();
    void showShare(QProgressDialog& dialog) const;

    QWidget* owner_;
    QString what_;
    WorkProgress progress_;
    // Written by the worker before `ended_`, read by the window thread after the join.
    std::vector<std::string> messages_;
    std::exception_ptr error_;
    std::atomic<bool> ended_{false};
    QObject receiver_;  // takes the worker's word that it has ended, on the window thread
    QEventLoop* waiting_ = nullptr;
    std::optional<CloseHold> closeHold_;
    std::optional<BusyCursor> busy_;
    bool working_ = false;  // the worker has the work and has not been joined
};

LongWork::~LongWork() {
    if (!working_) return;
    progress_.cancel();  // left on an error of the window thread: the work is of no use now
    WorkerThread::get().join();
}

void LongWork::start(const std::function<void()>& work) {
    closeHold_.emplace();
    busy_.emplace();
    try {
        WorkerThread::get().run([this, &work] { runOnWorker(work); });
        working_ = true;
    } catch (const std::system_error& e) {
        throw PlatformError("The command could not start: the system refused a thread for its work (" + e.code().message() +
                            ")");
    }
}

void LongWork::runOnWorker(const std::function<void()>& work) {
    {
        WorkScope scope(&progress_);
        CapturedMessages captured;
        try {
            work();
        } catch (...) {
            error_ = std::current_exception();
        }
        messages_ = std::move(captured.texts);
    }
    ended_ = true;
    QMetaObject::invokeMethod(&receiver_, [this] {
        if (waiting_) waiting_->quit();
    }, Qt::QueuedConnection);
}

// No other command may start while the work runs, and no window may change what it reads
// or commits. Until the dialog shows, the user's input waits, as it would behind a command
// run on the window thread; then the dialog, modal to the command's window (which the
// other windows belong to), keeps input from every window but itself; after a Cancel the
// input waits again until the work has stopped.
void LongWork::waitWithDialog() {
    waitForEnd(QEventLoop::ExcludeUserInputEvents, delayMs);
    if (ended_) return;
    busy_.reset();
    const std::unique_ptr<QProgressDialog> dialog = makeDialog();
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, dialog.get(), [this, &dialog] { showShare(*dialog); });
    showShare(*dialog);
    dialog->show();
    tick.start(PROGRESS_TICK_MS);
    waitForEnd(QEventLoop::AllEvents, -1);
    if (ended_) return;
    // Cancelled: the work stops at its next check.
    dialog->hide();
    busy_.emplace();
    waitForEnd(QEventLoop::ExcludeUserInputEvents, -1);
}

// Turns the event loop until the work has ended, `timeout` ms have passed (none when
// negative) or the dialog was cancelled.
void LongWork::waitForEnd(QEventLoop::ProcessEventsFlags flags, int timeout) {
    if (ended_) return;
    QEventLoop loop;
    QTimer timer;
    if (timeout >= 0) {
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
        timer.start(timeout);
    }
    waiting_ = &loop;
    loop.exec(flags);
    waiting_ = nullptr;
}

std::unique_ptr<QProgressDialog> LongWork::makeDialog() {
    auto dialog = std::make_unique<QProgressDialog>(what_, QStringLiteral("Cancel"), 0, PROGRESS_STEPS,
                                                    owner_ ? owner_->window() : nullptr);
    dialog->setObjectName(QStringLiteral("LongWorkProgress"));
    dialog->setWindowTitle(APP_TITLE);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setAutoClose(false);
    dialog->setAutoReset(false);
    dialog->setMinimumDuration(0);
    // Wide enough for the title bar to show the program's name whole.
    dialog->setMinimumWidth(dialog->fontMetrics().horizontalAdvance(APP_TITLE + what_) + 120);
    QObject::connect(dialog.get(), &QProgressDialog::canceled, dialog.get(), [this] {
        progress_.cancel();
        if (waiting_) waiting_->quit();
    });
    return dialog;
}

// Work that has not told how far it is shows a busy bar instead of a share.
void LongWork::showShare(QProgressDialog& dialog) const {
    if (!progress_.measured()) {
        dialog.setRange(0, 0);
        return;
    }
    if (dialog.maximum() != PROGRESS_STEPS) dialog.setRange(0, PROGRESS_STEPS);
    dialog.setValue(static_cast<int>(progress_.share() * PROGRESS_STEPS));
}

// From here on the windows take input and close as after any command: the boxes of the
// commit and of the messages must answer to keys, clicks and their title-bar buttons.
void LongWork::join() {
    WorkerThread::get().join();
    working_ = false;
    busy_.reset();
    closeHold_.reset();
}

void LongWork::showMessages() const {
    for (const std::string& text : messages_) engineMessage(text);
}

void LongWork::rethrowError() const {
    if (error_) std::rethrow_exception(error_);
}

}  // namespace

void endWorkerThread() { WorkerThread::get().end(); }

void setProgressDelay(int milliseconds) { delayMs = milliseconds; }

void runLongWork(QWidget* owner, const QString& what, const std::function<void()>& work,
                 const std::function<void()>& commit, int parts) {
    if (running) throw PlatformError("Another command is still running: wait until it has ended");
    running = true;
    struct Running {
        ~Running() { running = false; }
    } runningEnds;

    LongWork job(owner, what, parts);
    job.start(work);
    job.waitWithDialog();
    job.join();
    if (job.cancelled()) throw WorkCancelled();
    if (commit) commit();
    job.showMessages();
    job.rethrowError();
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
