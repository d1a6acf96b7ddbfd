// The DXF import of a large drawing: a 10 000-vertex outline and 100 000 circles.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "exchange/dxf_export.h"
#include "exchange/dxf_import.h"
#include "exchange/dxf_texts.h"
#include "model/model.h"
#include "model/text_file.h"

namespace {

constexpr int VERTICES = 10000;
constexpr int CIRCLES = 100000;

// The section as the export writes it: one "CIRCLE" marker per bar.
std::vector<std::string> exportedLines() {
    zor::Model m;
    zor::FormCreateDefaults(m);
    m.POLY.PT.resize(VERTICES + 1);
    for (int i = 0; i < VERTICES; ++i) {
        const double a = 2.0 * 3.141592653589793 * i / VERTICES;
        m.POLY.PT[static_cast<std::size_t>(i)] = {20000.0 * std::cos(a), 20000.0 * std::sin(a)};
    }
    m.POLY.NPOINT = VERTICES;
    m.NBAR = CIRCLES;
    m.BAR.resize(CIRCLES + 1);
    for (int i = 1; i <= CIRCLES; ++i) m.BAR[static_cast<std::size_t>(i)] = {-9000.0 + 60.0 * (i % 300), -9000.0 + 60.0 * (i / 300), 25};
    zor::writeDxfDrawing(m);
    return m.DXF_DATA;
}

// The same as a CAD program of release 2000 or later writes it: a lightweight polyline,
// and circles carrying both markers.
std::string laterReleaseText() {
    std::vector<zor::TPOS> outline;
    for (int i = 0; i < VERTICES; ++i) {
        const double a = 2.0 * 3.141592653589793 * i / VERTICES;
        outline.push_back({20000.0 * std::cos(a), 20000.0 * std::sin(a)});
    }
    std::string body = zor::test::lwpolyline("POLY", outline);
    for (int i = 1; i <= CIRCLES; ++i) body += zor::test::circle2000("REBAR", -9000.0 + 60.0 * (i % 300), -9000.0 + 60.0 * (i / 300), 12.5);
    return zor::test::drawing(body);
}

// From the drawing's lines to the new section.
void BM_DxfImportLines(benchmark::State& state) {
    const std::vector<std::string> lines = state.range(0) == 0 ? exportedLines() : zor::splitTextLines(laterReleaseText());
    zor::Model m;
    zor::FormCreateDefaults(m);
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<std::string> copy = lines;
        state.ResumeTiming();
        zor::importDxfSection(m, std::move(copy), 1271, 800);
        benchmark::DoNotOptimize(m.NBAR);
    }
    state.counters["lines"] = static_cast<double>(lines.size());
    state.counters["bars"] = m.NBAR;
}
BENCHMARK(BM_DxfImportLines)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The whole import as the command runs it: the file read, then the section.
void BM_DxfImportFile(benchmark::State& state) {
    const std::string path = "/tmp/zor_dxf_import_bench_" + std::to_string(state.range(0)) + ".dxf";
    if (state.range(0) == 0) {
        zor::writeTextLines(path, exportedLines());
    } else {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        const std::string text = laterReleaseText();
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
    zor::Model m;
    zor::FormCreateDefaults(m);
    for (auto _ : state) {
        zor::importDxfSection(m, zor::readTextLines(path), 1271, 800);
        benchmark::DoNotOptimize(m.NBAR);
    }
    state.counters["bars"] = m.NBAR;
    std::remove(path.c_str());
}
BENCHMARK(BM_DxfImportFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
