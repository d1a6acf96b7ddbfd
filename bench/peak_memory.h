// The process's peak resident memory so far, in megabytes, for the benchmarks' counters.
// A benchmark run alone (one --benchmark_filter at a time) reports its own peak.
#pragma once

#include <sys/resource.h>

namespace zor::bench {

inline double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

}  // namespace zor::bench
