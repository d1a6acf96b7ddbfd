// Thread starts fail on demand: the system refusing a new thread (a process at its limit
// of threads, or no memory for a stack), as the test binary's stand-in for pthread_create
// meets it. Every thread start of the program goes through it.
#pragma once

#include <atomic>

namespace zor::test {

// How many more thread starts succeed before every further one is refused; -1: all start.
extern std::atomic<int> threadStartsLeft;

}  // namespace zor::test
