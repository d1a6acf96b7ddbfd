#include <gtest/gtest.h>

#include <dlfcn.h>
#include <pthread.h>

#include <atomic>
#include <cerrno>
#include <vector>

#include "analysis/parallel_runs.h"

// Thread starts fail on demand: the system refusing a thread (too many, or no memory for
// its stack) must cost the run its speed only.
namespace {
std::atomic<int> threadStartsLeft{-1};  // -1: every start succeeds
}

extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attr, void* (*start)(void*), void* arg) {
    using Create = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
    static const auto real = reinterpret_cast<Create>(dlsym(RTLD_NEXT, "pthread_create"));
    int left = threadStartsLeft.load();
    while (left >= 0) {
        if (left == 0) return EAGAIN;
        if (threadStartsLeft.compare_exchange_weak(left, left - 1)) break;
    }
    return real(thread, attr, start, arg);
}

namespace {

struct RefusedThreads : ::testing::TestWithParam<int> {
    void TearDown() override { threadStartsLeft = -1; }
};

TEST_P(RefusedThreads, RunEveryTaskOnTheThreadsThatStarted) {
    std::vector<std::atomic<int>> runs(50);
    threadStartsLeft = GetParam();
    zor::runIndependent(50, 8, [&](int i) { ++runs[static_cast<std::size_t>(i)]; });
    threadStartsLeft = -1;
    for (std::size_t i = 0; i < runs.size(); ++i) EXPECT_EQ(runs[i].load(), 1) << "task " << i;
}

TEST_P(RefusedThreads, LeaveASideTaskToTheCaller) {
    int runs = 0;
    threadStartsLeft = GetParam();
    zor::SideTask task(2, [&] { ++runs; });
    task.wait();
    threadStartsLeft = -1;
    EXPECT_EQ(runs, 1);
}

INSTANTIATE_TEST_SUITE_P(Threads, RefusedThreads, ::testing::Values(0, 1, 3),
                         [](const auto& info) { return "starting_" + std::to_string(info.param); });

}  // namespace
