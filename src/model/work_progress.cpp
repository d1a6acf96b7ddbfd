/*
 * Keeps, for each thread, the WorkProgress that engine loops report to, and turns its counters
 * into a share of the whole work. WorkScope sets that pointer and puts the outer one back when it
 * ends; the free functions do nothing while it is null.
 */
#include "model/work_progress.h"

#include <algorithm>

namespace zor {

namespace {
// Each thread starts with no context, so a thread that shares out work sees none until it makes
// its own WorkScope.
thread_local WorkProgress* current = nullptr;
}

double WorkProgress::share() const {
    const long long planned = planned_.load(std::memory_order_relaxed);
    const long long done = done_.load(std::memory_order_relaxed);
    const double within = planned > 0 ? std::clamp(static_cast<double>(done) / static_cast<double>(planned), 0.0, 1.0) : 0.0;
    // Work that reports more parts than it announced stays in its last part.
    const int part = std::min(part_.load(std::memory_order_relaxed), parts_ - 1);
    // With 4 parts, part 1, 50 of 200 units done: (1 + 0.25) / 4 = 0.3125.
    return (part + within) / parts_;
}

bool WorkProgress::measured() const { return measured_.load(std::memory_order_relaxed); }

void WorkProgress::plan(long long units) {
    done_.store(0, std::memory_order_relaxed);
    planned_.store(units, std::memory_order_relaxed);
    measured_.store(true, std::memory_order_relaxed);
}

void WorkProgress::nextPart() {
    planned_.store(0, std::memory_order_relaxed);
    done_.store(0, std::memory_order_relaxed);
    part_.fetch_add(1, std::memory_order_relaxed);
    measured_.store(true, std::memory_order_relaxed);
}

// Scopes nest; each must end on its own thread, innermost first, or a stale pointer is restored.
WorkScope::WorkScope(WorkProgress* progress) : outer_(current) { current = progress; }
WorkScope::~WorkScope() { current = outer_; }

WorkProgress* currentWork() { return current; }

void pollCancel() {
    if (current && current->cancelled()) throw WorkCancelled();
}

void planWork(long long units) {
    if (current) current->plan(units);
}

void workDone(long long units) {
    if (!current) return;
    current->done(units);
    // The units are counted before the cancel check.
    if (current->cancelled()) throw WorkCancelled();
}

void nextWorkPart() {
    if (current) current->nextPart();
}

}  // namespace zor
