// The mesh command's engine work on a 1000 x 1000 rectangle: the indexed mesher, and the
// plain transcription of its steps beside it for comparison.
#include <benchmark/benchmark.h>

#include <string>

#include "mesh/mesh_section.h"
#include "mesh/literal_mesher.h"
#include "mesh/sections.h"
#include "model/grades.h"
#include "model/numbers.h"
#include "workspace/view_transform.h"
#include "peak_memory.h"

namespace {

zor::Model squareSection() {
    std::vector<zor::TBAR> bars;
    for (int i = 0; i < 10; ++i) {
        const double x = -440 + i * 880.0 / 9;
        bars.push_back({x, -440, 32});
        bars.push_back({x, 440, 32});
    }
    return zor::test::sectionModel({"square", zor::test::rectangle(1000, 1000), {}, bars});
}

// Steps 1 to 11 of the mesh command without the window: clear, read the size, fit,
// mesh, copy the grades, sum the areas.
template <typename MeshSteps>
void meshCommand(benchmark::State& state, MeshSteps steps) {
    zor::Model m = squareSection();
    const std::string sizeText = std::to_string(state.range(0));
    for (auto _ : state) {
        zor::CLEAR_MESH(m);
        m.MESH_SIZE = zor::StrToFloat(sizeText);
        m.MESH_H = m.MESH_SIZE;
        zor::CALC_POLY_ZONE(m, 1200, 900);
        steps(m, zor::MeshGrades{3, 1, 2}, [](const std::string&) {});
        zor::GEN_FIB_MAT(m);
        benchmark::DoNotOptimize(zor::CALC_AREA_RATIO(m));
    }
    state.counters["nodes"] = m.NMNODE;
    state.counters["fibres"] = m.NFIB;
}

void BM_MeshCommand(benchmark::State& state) { meshCommand(state, zor::meshSection); }
void BM_MeshCommandPlainSteps(benchmark::State& state) { meshCommand(state, zor::test::literalMeshSection); }

}  // namespace

BENCHMARK(BM_MeshCommand)->Arg(20)->Arg(10)->Arg(5)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MeshCommandPlainSteps)->Arg(20)->Arg(10)->Arg(5)->Unit(benchmark::kMillisecond)->Iterations(1);

namespace {

// A circle of radius 300 mm given as `vertices` points (arguments: vertices, mesh size),
// so finely divided that the triangulator's store overflows: the mesh is refused.
void BM_MeshRefusedFineCircle(benchmark::State& state) {
    zor::Model m = zor::test::sectionModel({"circle", zor::test::circle(600, static_cast<int>(state.range(0))), {}, {}});
    m.MESH_H = static_cast<double>(state.range(1));
    for (auto _ : state) {
        try {
            zor::meshSection(m, zor::MeshGrades{}, [](const std::string&) {});
        } catch (const std::exception&) {
        }
        benchmark::DoNotOptimize(m.NSHELL);
    }
}

}  // namespace

BENCHMARK(BM_MeshRefusedFineCircle)->Args({1000, 200})->Args({5000, 100})->Args({620, 250})->Unit(benchmark::kMillisecond);

namespace {

// The same circle with fewer vertices: the insertion piles up close to a million copies of
// a few thousand triangles around the single node inside, which then clears them, and the
// circle meshes. Run one argument at a time for its own peak memory.
void BM_MeshPiledCircle(benchmark::State& state) {
    zor::Model m = zor::test::sectionModel({"circle", zor::test::circle(600, static_cast<int>(state.range(0))), {}, {}});
    m.MESH_H = static_cast<double>(state.range(1));
    for (auto _ : state) {
        zor::meshSection(m, zor::MeshGrades{}, [](const std::string&) {});
        benchmark::DoNotOptimize(m.NSHELL);
    }
    state.counters["fibres"] = m.NFIB;
    state.counters["peak_rss_MB"] = zor::bench::peakMegabytes();
}

}  // namespace

BENCHMARK(BM_MeshPiledCircle)->Args({800, 200})->Args({840, 200})->Args({950, 200})->Unit(benchmark::kMillisecond);

namespace {

// An outline of `vertices` zig-zagging 3000 mm at 1e-7 mm steps, meshed at 0.001 mm: its
// edges would take billions of nodes, and the mesh is refused before any is laid. Run
// one argument at a time for its own peak memory.
void BM_MeshRefusedZigZag(benchmark::State& state) {
    zor::Model m = zor::test::sectionModel({"zigzag", zor::test::zigZag(static_cast<int>(state.range(0))), {}, {}});
    m.MESH_H = 0.001;
    for (auto _ : state) {
        try {
            zor::meshSection(m, zor::MeshGrades{}, [](const std::string&) {});
        } catch (const std::exception&) {
        }
        benchmark::DoNotOptimize(m.NSHELL);
    }
    state.counters["peak_rss_MB"] = zor::bench::peakMegabytes();
}

}  // namespace

BENCHMARK(BM_MeshRefusedZigZag)->Arg(21)->Arg(100)->Arg(1001)->Unit(benchmark::kMillisecond);
