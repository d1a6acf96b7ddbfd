#include <benchmark/benchmark.h>

#include "../tests/support/default_column.h"
#include "../tests/support/random_sections.h"
#include "analysis/curves.h"
#include "analysis/parallel_runs.h"
#include "analysis/solver.h"

namespace {

// One P-M curve about x (n = 30) and one Myy-Mzz curve at zero axial force (m = 24) on
// the default column. Arguments: mesh size (mm), solver threads (0: by the section's size,
// all cores for large ones).
void BM_DefaultColumnCurves(benchmark::State& state) {
    zor::Model m = zor::test::meshedDefaultColumn(static_cast<double>(state.range(0)));
    zor::setSolverThreads(static_cast<int>(state.range(1)));
    for (auto _ : state) {
        zor::RUN_PM_CURVE_ANALYSIS(m, 0);
        zor::RUN_MM_CURVE_ANALYSIS(m, 0);
        benchmark::DoNotOptimize(m.PM_P.data());
        benchmark::DoNotOptimize(m.MM_X.data());
    }
    state.counters["fibres"] = m.NFIB;
    zor::setSolverThreads(0);
}
BENCHMARK(BM_DefaultColumnCurves)
    ->ArgNames({"mesh", "threads"})
    ->Args({100, 1})
    ->Args({100, 0})
    ->Args({20, 1})
    ->Args({20, 0})
    ->Args({10, 1})
    ->Args({10, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

namespace {

// A Myy-Mzz run asked for at an axial force the default column (50 mm mesh) cannot
// carry: 10 000 kN lies above its squash load. Argument: solver threads (0: by size).
void BM_MmCurveBeyondTheSquashLoad(benchmark::State& state) {
    zor::Model m = zor::test::meshedDefaultColumn(50);
    zor::setSolverThreads(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        try {
            zor::RUN_MM_CURVE_ANALYSIS(m, 10000);
        } catch (const std::exception&) {
        }
        benchmark::DoNotOptimize(m.MM_X.data());
    }
    state.counters["fibres"] = m.NFIB;
    zor::setSolverThreads(0);
}
BENCHMARK(BM_MmCurveBeyondTheSquashLoad)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

namespace {

// A Myy-Mzz run (24 steps) of the default column in C40 at a 25 mm mesh, at an axial force
// well inside the squash load (5000 kN) and close to it (16 000 kN of 16 650 kN).
// Arguments: axial force (kN), solver threads (0: by the section's size, all cores here).
void BM_DefaultColumnMmCurve(benchmark::State& state) {
    zor::Model m = zor::test::meshedDefaultColumn(25, 5);
    m.NMM = 24;
    zor::setSolverThreads(static_cast<int>(state.range(1)));
    for (auto _ : state) {
        zor::RUN_MM_CURVE_ANALYSIS(m, static_cast<double>(state.range(0)));
        benchmark::DoNotOptimize(m.MM_X.data());
    }
    state.counters["fibres"] = m.NFIB;
    zor::setSolverThreads(0);
}
BENCHMARK(BM_DefaultColumnMmCurve)
    ->ArgNames({"force", "threads"})
    ->Args({5000, 1})
    ->Args({5000, 0})
    ->Args({16000, 1})
    ->Args({16000, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

namespace {

// A P-M curve about x (n = 30) of the default column in C40 at a 25 mm mesh. Argument:
// solver threads (0: by the section's size, all cores here).
void BM_DefaultColumnPmCurve(benchmark::State& state) {
    zor::Model m = zor::test::meshedDefaultColumn(25, 5);
    m.NPM = 30;
    zor::setSolverThreads(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        zor::RUN_PM_CURVE_ANALYSIS(m, 0);
        benchmark::DoNotOptimize(m.PM_P.data());
    }
    state.counters["fibres"] = m.NFIB;
    zor::setSolverThreads(0);
}
BENCHMARK(BM_DefaultColumnPmCurve)->ArgName("threads")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// A Myy-Mzz run (24 steps) of the default column reinforced on one face only (four 25 mm
// bars at y = -465), C40, 25 mm mesh: a cracked section with a small compression zone,
// where the elastic stiffness is far from the section's own. Arguments: the axial force as
// a share of the squash load in per cent, solver threads (0: by the section's size, all
// cores here).
void BM_OneFaceMmCurve(benchmark::State& state) {
    zor::Model m = zor::test::meshedOneFaceColumn(25);
    m.NMM = 24;
    const double force = zor::axialLimits(m).NMAX * static_cast<double>(state.range(0)) / 100;
    zor::setSolverThreads(static_cast<int>(state.range(1)));
    for (auto _ : state) {
        zor::RUN_MM_CURVE_ANALYSIS(m, force);
        benchmark::DoNotOptimize(m.MM_X.data());
    }
    state.counters["fibres"] = m.NFIB;
    zor::setSolverThreads(0);
}
BENCHMARK(BM_OneFaceMmCurve)
    ->ArgNames({"percent", "threads"})
    ->Args({0, 1})
    ->Args({0, 0})
    ->Args({10, 1})
    ->Args({10, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A Myy-Mzz run (36 steps) of a seeded random section (nine corners, five bars) meshed into
// some 12 000 fibres, at 40 % of the largest force it carries without a moment, beside the
// default column meshed at 10 mm (some 16 000 fibres) at 40 % of its squash load.
// Arguments: which section (0 the random one, 1 the column), solver threads (0: all cores).
void BM_FineSectionMmCurve(benchmark::State& state) {
    zor::Model m = state.range(0) == 0 ? zor::test::randomSection(9, 110)->model : zor::test::meshedDefaultColumn(10);
    m.NMM = 36;
    const double NMAX = zor::axialLimits(m).NMAX;
    const double force = 0.4 * NMAX * zor::CALC_LOAD_FRACTION(m, NMAX, 0, 0);
    zor::setSolverThreads(static_cast<int>(state.range(1)));
    for (auto _ : state) {
        zor::RUN_MM_CURVE_ANALYSIS(m, force);
        benchmark::DoNotOptimize(m.MM_X.data());
    }
    state.counters["fibres"] = m.NFIB;
    zor::setSolverThreads(0);
}
BENCHMARK(BM_FineSectionMmCurve)
    ->ArgNames({"section", "threads"})
    ->Args({0, 1})
    ->Args({0, 0})
    ->Args({1, 1})
    ->Args({1, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
