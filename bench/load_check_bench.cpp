/*
 * Times the member check of a meshed default column over 1000 generated combinations, once on one
 * solver thread and once on one per core. The axial range comes from a copy of the model, and the
 * thread setting is restored afterwards.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

#include "../tests/support/default_column.h"
#include "analysis/curves.h"
#include "analysis/parallel_runs.h"
#include "model/model.h"
#include "reports/load_combinations.h"

namespace {

// n combinations from a tie to heavy compression, with moments in every direction.
void addCombinations(zor::Model& m, int n) {
    zor::Model squash = m;
    zor::CALC_NMAX(squash);
    m.NFORCE = n;
    zor::sizeSlots(m.FORCE, n);
    for (int i = 1; i <= n; ++i) {
        // (i*7)%25 cycles through 0..24, so the force sweeps from 0.6·NMIN to 0.8·NMAX; for
        // example, i=1 lands 7/24 of the way.
        const double solverP = squash.NMIN * 0.6 + (squash.NMAX * 0.8 - squash.NMIN * 0.6) * ((i * 7) % 25) / 24.0;
        // Steps of 137.5° spread the moment directions so they do not repeat.
        const double angle = i * 137.5 * std::numbers::pi / 180;
        const double moment = 50.0 + (i * 13) % 800;
        m.FORCE[static_cast<std::size_t>(i)] = {-solverP, moment * std::sin(angle), moment * std::cos(angle),
                                                "LC" + std::to_string(i), 0.0};
    }
}

}  // namespace

// "Check Member" on 1000 combinations; argument: solver threads (0 = one per core).
static void BM_CheckMember(benchmark::State& state) {
    zor::Model m = zor::test::meshedDefaultColumn(50);
    addCombinations(m, 1000);
    zor::setSolverThreads(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        zor::checkMember(m);
        benchmark::DoNotOptimize(m.CRIT_COMB);
    }
    // Setting 0 restores one thread per core for later benchmarks.
    zor::setSolverThreads(0);
    state.counters["fibres"] = m.NFIB;
}
BENCHMARK(BM_CheckMember)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
