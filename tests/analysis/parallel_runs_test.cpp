/*
 * Checks that runIndependent runs each of 50 tasks exactly once, with 8 threads requested, while
 * threadStartsLeft is 0, 1 or 3.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "analysis/parallel_runs.h"
#include "support/refused_threads.h"

using zor::test::threadStartsLeft;

namespace {

struct RefusedThreads : ::testing::TestWithParam<int> {
    // Restores -1 even if the test body stops early, so later tests start from it.
    void TearDown() override { threadStartsLeft = -1; }
};

TEST_P(RefusedThreads, RunEveryTaskOnTheThreadsThatStarted) {
    // Atomic, since tasks may run at once; a count of 2 means a task ran twice.
    std::vector<std::atomic<int>> runs(50);
    threadStartsLeft = GetParam();
    zor::runIndependent(50, 8, [&](int i) { ++runs[static_cast<std::size_t>(i)]; });
    threadStartsLeft = -1;
    for (std::size_t i = 0; i < runs.size(); ++i) EXPECT_EQ(runs[i].load(), 1) << "task " << i;
}

INSTANTIATE_TEST_SUITE_P(Threads, RefusedThreads, ::testing::Values(0, 1, 3),
                         [](const auto& info) { return "starting_" + std::to_string(info.param); });

}  // namespace
