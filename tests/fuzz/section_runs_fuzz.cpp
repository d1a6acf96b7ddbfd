// libFuzzer target for a model file carried through the mesher and the solver: the file is
// opened, meshed at a size drawn from the input and run through one P-M curve of a few
// steps (see section_runs.h). Every input must end in a result or the platform's error;
// never crash, trip a sanitizer, leave a count beyond its list, or outlast the time
// budget given to the fuzzer with -timeout.
#include <cstddef>
#include <cstdint>

#include "analysis/parallel_runs.h"
#include "section_runs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // One thread: the same calls in the same order on every run, and no helper threads
    // for the sanitizers to follow.
    static const bool oneThread = [] {
        zor::setSolverThreads(1);
        return true;
    }();
    (void)oneThread;
    if (!zor::fuzz::runSection(data, size)) __builtin_trap();
    return 0;
}
