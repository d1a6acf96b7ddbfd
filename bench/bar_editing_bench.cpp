#include <benchmark/benchmark.h>

#include <exception>

#include "model/model.h"
#include "workspace/bar_editing.h"
#include "peak_memory.h"

// Dropping repeated bars from a large imported bar list: every bar appears twice.
static void BM_RemoveRepRebar(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    zor::Model imported;
    zor::FormCreateDefaults(imported);
    for (int i = 0; i < n; ++i) {
        const int k = i % (n / 2);
        zor::ADD_SINGLE_REBAR(imported, k * 25.0, (k % 7) * 40.0, 20);
    }
    for (auto _ : state) {
        state.PauseTiming();
        zor::Model m = imported;
        state.ResumeTiming();
        zor::REMOVE_REP_REBAR(m);
        benchmark::DoNotOptimize(m.NBAR);
    }
}
BENCHMARK(BM_RemoveRepRebar)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

// "Add Rebar" between two bars: an ordinary count, and one far beyond what a section holds
// (refused before anything is added).
static void BM_AddBarsBetween(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        zor::Model m;
        zor::ADD_SINGLE_REBAR(m, 0, 0, 20);
        zor::ADD_SINGLE_REBAR(m, 400, 0, 20);
        try {
            zor::addBarsBetween(m, {0, 0}, {400, 0}, n, 20);
        } catch (const std::exception&) {
        }
        benchmark::DoNotOptimize(m.NBAR);
        state.counters["bars"] = m.NBAR;
    }
    state.counters["peak_rss_MB"] = zor::bench::peakMegabytes();
}
BENCHMARK(BM_AddBarsBetween)->Arg(10000)->Arg(10000000)->Unit(benchmark::kMillisecond);
