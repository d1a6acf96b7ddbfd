/*
 * Spreads independent solver calls over threads and hands their outcomes back so they can be
 * replayed in sequential order. The thread count comes from a stored setting, or else from the
 * fibre count and the batch size. runIndependent hands task indices out through one atomic
 * counter, with the calling thread working too. runCaptured keeps each call's messages, trace and
 * error in its own outcome. runCapturedInOrder skips indices above the lowest failure.
 * commitOutcome replays one outcome, and rethrows its error after storing the trace.
 */
#include "analysis/parallel_runs.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>

#include "model/engine_message.h"
#include "model/work_progress.h"

namespace zor {

namespace {
std::atomic<int> threadSetting{0};
}

// With zero calls the batch work is 0, so only the fibre count decides: 1500 fibres gives 1
// thread, 2500 gives one per core.
int solverThreads(int fibres) { return batchThreads(fibres, 0); }

int batchThreads(int fibres, std::size_t calls) {
    const int set = threadSetting.load();
    if (set > 0) return set;
    // The product is taken in long long so that large batches cannot overflow int; for example,
    // 500 fibres times 300 calls is 150000, which reaches PARALLEL_BATCH_WORK.
    const long long work = static_cast<long long>(std::max(fibres, 0)) * static_cast<long long>(calls);
    if (fibres < PARALLEL_FIBRES && work < PARALLEL_BATCH_WORK) return 1;
    const unsigned cores = std::thread::hardware_concurrency();
    return cores > 0 ? static_cast<int>(cores) : 1;
}

// Zero or a negative count brings back the default choice.
void setSolverThreads(int threads) { threadSetting.store(threads > 0 ? threads : 0); }

void runIndependent(int count, int threads, const std::function<void(int)>& task) {
    const int workers = std::min(count, std::max(threads, 1));
    if (workers <= 1) {
        for (int i = 0; i < count; ++i) task(i);
        return;
    }
    std::atomic<int> next{0};
    WorkProgress* const progress = currentWork();  // the helpers report and stop with their starter
    auto work = [&] {
        WorkScope scope(progress);
        // next++ is an atomic fetch-add, so each index goes to exactly one thread, in increasing
        // order.
        for (int i = next++; i < count; i = next++) task(i);
    };
    // A thread the system refuses to start leaves its share to the threads that did: the
    // tasks are handed out by index, so the results are the same. Helpers join on every way
    // out of this scope.
    std::vector<std::jthread> helpers;
    helpers.reserve(static_cast<std::size_t>(workers) - 1);
    for (int t = 1; t < workers; ++t) {
        try {
            helpers.emplace_back(work);
        } catch (const std::system_error&) {
            break;
        }
    }
    // The caller runs the same loop; the jthreads join when helpers leaves scope.
    work();
}

void runCaptured(CallOutcome& outcome, const std::function<void(SolverTrace& trace)>& work) {
    CapturedMessages captured;
    try {
        work(outcome.trace);
    } catch (...) {
        outcome.error = std::current_exception();
    }
    outcome.messages = std::move(captured.texts);
}

void commitOutcome(Model& m, const FibreSection& section, SolverTrace& state, const CallOutcome& outcome) {
    for (const auto& text : outcome.messages) engineMessage(text);
    state.after(outcome.trace);
    if (outcome.error) {
        storeTrace(m, section, state);
        std::rethrow_exception(outcome.error);
    }
}

std::vector<CallOutcome> runCapturedInOrder(int count, int threads,
                                            const std::function<void(int i, SolverTrace& trace)>& work) {
    std::vector<CallOutcome> outcomes(static_cast<std::size_t>(std::max(count, 0)));
    // count stands for no failure yet.
    std::atomic<int> firstFailure{count};
    runIndependent(count, threads, [&](int i) {
        // A task that has already started when a lower index fails still runs to its end; its
        // outcome is kept but lies past the failure.
        if (firstFailure.load() < i) return;
        CallOutcome& outcome = outcomes[static_cast<std::size_t>(i)];
        runCaptured(outcome, [&](SolverTrace& trace) {
            work(i, trace);
            workDone();
        });
        if (!outcome.error) return;
        int seen = firstFailure.load();
        // This lowers firstFailure to i only while i is smaller; a failed exchange reloads seen,
        // and the loop tests again.
        while (i < seen && !firstFailure.compare_exchange_weak(seen, i)) {
        }
    });
    return outcomes;
}

}  // namespace zor
