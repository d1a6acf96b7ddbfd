/*
 * Times the centroid calculation on a circle outline of 1000 and then 100 000 vertices, built once
 * on a default model, and supplies the benchmark program's main.
 */
#include <benchmark/benchmark.h>

#include <cmath>

#include "model/model.h"

// Centroid of a polygon with many vertices (a finely described circle).
static void BM_CalcPolyCenterPoint(benchmark::State& state) {
    zor::Model m;
    zor::FormCreateDefaults(m);
    const int n = static_cast<int>(state.range(0));
    m.POLY.PT.resize(static_cast<std::size_t>(n) + 1);
    for (int i = 0; i < n; ++i) {
        // Each vertex takes an equal share of a full turn on a 500 mm radius: with n = 1000, i =
        // 250 gives a quarter turn, the point (0, 500).
        const double a = 2.0 * 3.141592653589793 * i / n;
        m.POLY.PT[static_cast<std::size_t>(i)] = {500.0 * std::cos(a), 500.0 * std::sin(a)};
    }
    m.POLY.NPOINT = n;
    for (auto _ : state) {
        zor::CALC_POLY_CENTER_POINT(m);
        benchmark::DoNotOptimize(m.CENX);
    }
}
BENCHMARK(BM_CalcPolyCenterPoint)->Arg(1000)->Arg(100000);

BENCHMARK_MAIN();
