/*
 * Times the figure report on the default column meshed at 20 mm in two ways. The first prints
 * through the program's printer into a PDF in a temporary directory. The second lays out onto a
 * page canvas that measures text by a fixed rule. Both take the same window inputs, so the gap
 * between them is the printing.
 */
#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>

#include "../tests/support/default_column.h"
#include "app/dialogs.h"
#include "gui_application.h"
#include "reports/analysis_reports.h"
#include "reports/ui/program_printer.h"

namespace {

// The window's inputs that both benchmarks share: an angle of 45 and an axial force of 1000, given
// as text.
zor::AnalysisReportInputs windowDefaults() {
    zor::AnalysisReportInputs in;
    in.picks = {1, 1, 1, "20"};
    in.angleText = "45";
    in.axialForceText = "1000";
    return in;
}

}  // namespace

// "Print PMM Report(Fig)" to a PDF file on the default column meshed at 20 mm: three P-M
// curves, the Myy-Mzz curve, the page laid out and written.
static void BM_FigureReportToPdf(benchmark::State& state) {
    zor::bench::ensureGuiApplication();
    zor::Model m = zor::test::meshedDefaultColumn(20);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("figure.pdf"));
    QPrinter& printer = zor::ui::programPrinter();
    printer.setOutputFileName(file);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setResolution(1200);
    zor::ui::dialogHooks().saveFile = [&](const QString&) { return file; };  // each print asks where
    const zor::AnalysisReportInputs in = windowDefaults();
    std::vector<std::string> PMM_DATA;
    for (auto _ : state) {
        zor::ui::printDocument(QStringLiteral("figure report"), [&](zor::PageCanvas& canvas) { zor::layOutFigureReport(canvas, m, in, PMM_DATA); });
    }
    // The hook captures the local file name by reference, so it is cleared before that name goes
    // out of scope.
    zor::ui::dialogHooks().saveFile = nullptr;
    // Read after the loop, so this is the size of the last PDF written.
    state.counters["pdf_bytes"] = static_cast<double>(QFileInfo(file).size());
    state.counters["fibres"] = m.NFIB;
}
BENCHMARK(BM_FigureReportToPdf)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same page laid out only (the curves included), nothing printed.
static void BM_FigureReportLayout(benchmark::State& state) {
    zor::Model m = zor::test::meshedDefaultColumn(20);
    const zor::AnalysisReportInputs in = windowDefaults();
    std::vector<std::string> PMM_DATA;
    // Ten units wide per character and sixteen high per unit of font size: size 9 and "P-M" give
    // 270 by 144.
    auto measure = [](const zor::FontSpec& f, const std::string& s) {
        return zor::TextExtent{static_cast<int>(s.size()) * f.size * 10, f.size * 16};
    };
    for (auto _ : state) {
        // A new canvas each pass, so no pages carry over from the pass before.
        zor::PageCanvas canvas(zor::CanvasState{}, measure);
        zor::layOutFigureReport(canvas, m, in, PMM_DATA);
        benchmark::DoNotOptimize(canvas.pages().size());
    }
}
BENCHMARK(BM_FigureReportLayout)->Unit(benchmark::kMillisecond)->UseRealTime();
