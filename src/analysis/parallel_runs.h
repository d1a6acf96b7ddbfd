// Independent solver calls on all cores, with their results, message boxes, errors and
// final fibre state handed back in the order a sequential run would meet them.
#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "analysis/fibre_section.h"
#include "model/model.h"

namespace zor {

// How many threads the solver spreads independent calls over: a set count, or by default
// (0) one per core for sections of at least PARALLEL_FIBRES fibres and the calling thread
// alone for smaller ones, whose calls are too short to repay starting threads.
inline constexpr int PARALLEL_FIBRES = 2000;
int solverThreads(int fibres);
// The same for one batch of `calls` independent calls: a smaller section also goes to
// every core once the batch holds PARALLEL_BATCH_WORK fibre-calls (a member check of many
// combinations), which repays the threads many times over.
inline constexpr long long PARALLEL_BATCH_WORK = 100000;
int batchThreads(int fibres, std::size_t calls);
void setSolverThreads(int threads);

// Runs task(i) for i = 0 .. count-1 on up to `threads` threads (the caller included),
// handing the indices out in increasing order; on fewer when the system starts fewer.
// Tasks must not throw.
void runIndependent(int count, int threads, const std::function<void(int)>& task);

// One task of solver calls as it ran on some thread: the messages it would have shown,
// what it left in the fibres, and the error it stopped with.
struct CallOutcome {
    std::vector<std::string> messages;
    SolverTrace trace;
    std::exception_ptr error;
};

// Runs work with its messages captured and its error kept in the outcome.
void runCaptured(CallOutcome& outcome, const std::function<void(SolverTrace& trace)>& work);

// Replays a task in the sequential order: shows its messages and lays its trace over
// `state`; when it failed, writes `state` into the model and throws its error.
void commitOutcome(Model& m, const FibreSection& section, SolverTrace& state, const CallOutcome& outcome);

// Runs work(i, trace) for i = 0 .. count-1 on up to `threads` threads, each captured
// into its own outcome. After the first failure (in index order) the later indices are
// skipped: a sequential run would never reach them.
std::vector<CallOutcome> runCapturedInOrder(int count, int threads,
                                            const std::function<void(int i, SolverTrace& trace)>& work);

}  // namespace zor
