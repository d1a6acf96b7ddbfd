#include <benchmark/benchmark.h>

#include "builders/steel_section.h"
#include "builders/typical_section.h"
#include "model/model.h"

// A whole typical section as "Gen Section" writes it (clear, outline, layout polygon, bars).
static void BM_BuildTypicalSection(benchmark::State& state) {
    zor::Model m;
    zor::FormCreateDefaults(m);
    const zor::TypicalSectionInput in = zor::typicalSectionDefaults(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        zor::buildTypicalSection(m, in);
        benchmark::DoNotOptimize(m.NBAR);
    }
}
BENCHMARK(BM_BuildTypicalSection)->Arg(0)->Arg(14);

// A circular column with many rings of many bars: the bar placement dominates.
static void BM_BuildCircleManyBars(benchmark::State& state) {
    zor::Model m;
    zor::FormCreateDefaults(m);
    zor::TypicalSectionInput in = zor::typicalSectionDefaults(2);
    in.R1 = 10;
    in.N1 = static_cast<int>(state.range(0));
    for (auto _ : state) {
        zor::buildTypicalSection(m, in);
        benchmark::DoNotOptimize(m.BAR.data());
    }
    state.SetItemsProcessed(state.iterations() * in.R1 * in.N1);
}
BENCHMARK(BM_BuildCircleManyBars)->Arg(1000);

static void BM_SteelTube(benchmark::State& state) {
    zor::Model m;
    zor::FormCreateDefaults(m);
    const zor::SteelSectionInput in = zor::steelSectionDefaults(8);
    for (auto _ : state) {
        zor::FORM_STEEL_SECTION(m, 8, in);
        benchmark::DoNotOptimize(m.STEELPOLY.CX);
    }
}
BENCHMARK(BM_SteelTube);
