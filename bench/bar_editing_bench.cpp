#include <benchmark/benchmark.h>

#include "model/model.h"
#include "workspace/bar_editing.h"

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
