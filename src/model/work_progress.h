// Progress and cancel of long engine work. The window that runs a command off its own
// thread reads how far the work has come and may ask it to stop; the engine's long loops
// report to whatever context their thread has, through the free functions below, which
// cost next to nothing (and do nothing) when the thread has none.
#pragma once

#include <atomic>
#include <exception>

namespace zor {

// Raised inside engine work that was asked to stop. The work ends as it would on an
// error; whoever runs it then throws away what it had changed.
class WorkCancelled : public std::exception {
public:
    const char* what() const noexcept override { return "The command was cancelled"; }
};

// The work falls into parts of equal weight (the curve runs of a report, the tables of an
// export); within the part under way the engine plans units and counts them done.
class WorkProgress {
public:
    explicit WorkProgress(int parts = 1) : parts_(parts > 0 ? parts : 1) {}

    void cancel() { cancelled_.store(true, std::memory_order_relaxed); }
    bool cancelled() const { return cancelled_.load(std::memory_order_relaxed); }
    // The share done, 0 to 1.
    double share() const;
    // Whether the work has told how far it is: planned units or moved on to a part.
    bool measured() const;

    // The engine's side: the part under way has `units` to do (none done yet); units done
    // (from any thread); the next part begins.
    void plan(long long units);
    void done(long long units) { done_.fetch_add(units, std::memory_order_relaxed); }
    void nextPart();

private:
    int parts_;
    std::atomic<bool> cancelled_{false};
    std::atomic<int> part_{0};
    std::atomic<long long> planned_{0};
    std::atomic<long long> done_{0};
    std::atomic<bool> measured_{false};
};

// While alive, the engine work of the calling thread reports to `progress` (nullptr:
// nowhere). Threads that share out a piece of work take their starter's context with them.
class WorkScope {
public:
    explicit WorkScope(WorkProgress* progress);
    ~WorkScope();
    WorkScope(const WorkScope&) = delete;
    WorkScope& operator=(const WorkScope&) = delete;

private:
    WorkProgress* outer_;
};

// The context of the calling thread, or nullptr.
WorkProgress* currentWork();

// Throws WorkCancelled when the calling thread's work has been asked to stop.
void pollCancel();
// The step now beginning has `units` units of work.
void planWork(long long units);
// `units` more units are done; polls for a cancel too.
void workDone(long long units = 1);
// The work moves on to its next part.
void nextWorkPart();

}  // namespace zor
