#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

#include "analysis/curves.h"
#include "analysis/parallel_runs.h"
#include "builders/typical_section.h"
#include "model/grades.h"
#include "model/model.h"

namespace {

// The default rectangular column (shape 0 with its default bars, C20, STEEL1) cut into
// square concrete cells of the mesh size, one fibre per bar, check points at the outline
// vertices.
void defaultColumn(zor::Model& m, double meshSize) {
    zor::FormCreateDefaults(m);
    zor::buildTypicalSection(m, zor::typicalSectionDefaults(0));
    const double b = 800, h = 1000;
    const int nx = static_cast<int>(std::lround(b / meshSize)), ny = static_cast<int>(std::lround(h / meshSize));
    auto add = [&](int ty, double x, double y, double area) {
        zor::ensureSlots(m.FIB, ++m.NFIB);
        zor::TFIB& f = m.FIB[static_cast<std::size_t>(m.NFIB)];
        f.TY = ty;
        f.MAT = 1;
        f.X = x;
        f.Y = y;
        f.AREA = area;
    };
    for (int i = 0; i < nx; ++i)
        for (int j = 0; j < ny; ++j)
            add(zor::TY_CONCRETE, -b / 2 + (i + 0.5) * b / nx, -h / 2 + (j + 0.5) * h / ny, b * h / nx / ny);
    for (int i = 1; i <= m.NBAR; ++i) {
        const zor::TBAR& bar = m.BAR[static_cast<std::size_t>(i)];
        add(zor::TY_REBAR, bar.X, bar.Y, std::numbers::pi * bar.DB * bar.DB / 4);
    }
    for (int i = 0; i < m.POLY.NPOINT; ++i) {
        zor::ensureSlots(m.CFIB, ++m.NCFIB);
        m.CFIB[static_cast<std::size_t>(m.NCFIB)] = {m.POLY.PT[static_cast<std::size_t>(i)].X,
                                                      m.POLY.PT[static_cast<std::size_t>(i)].Y, 0.0};
    }
    zor::GEN_FIB_MAT(m);
}

// One P-M curve about x (n = 30) and one Myy-Mzz curve at zero axial force (m = 24).
// Arguments: mesh size (mm), solver threads (0: all cores).
void BM_DefaultColumnCurves(benchmark::State& state) {
    zor::Model m;
    defaultColumn(m, static_cast<double>(state.range(0)));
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
    ->Args({10, 1})
    ->Args({10, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
