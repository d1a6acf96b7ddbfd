#include <benchmark/benchmark.h>

#include <QFile>
#include <QPushButton>

#include "../tests/support/default_column.h"
#include "analysis/parallel_runs.h"
#include "app/dialogs.h"
#include "app/startup.h"
#include "exchange/ui/tables_window.h"
#include "gui_application.h"
#include "peak_memory.h"

// "Export All Tables to Excel" on the default column meshed at 10 mm: eleven tables built
// and shown (three P-M curves and a Myy-Mzz curve run again), copied into the workbook and
// written as an .xlsx file, with the solver on one thread.
static void BM_ExportAllTables(benchmark::State& state) {
    zor::bench::ensureGuiApplication();
    createWindows();
    zor::ui::model() = zor::test::meshedDefaultColumn(10);
    QStringList files, messages;
    auto& hooks = zor::ui::dialogHooks();
    hooks.openDocument = [&](const QString& path) {
        files << path;
        return true;
    };
    hooks.message = [&](const QString& text) { messages << text; };
    zor::setSolverThreads(1);
    double bytes = 0;
    for (auto _ : state) {
        Form14->Button1->click();
        state.PauseTiming();
        if (!messages.isEmpty() || files.size() != 1) {
            state.SkipWithError(messages.join(QLatin1Char('|')).toStdString().c_str());
            break;
        }
        bytes = static_cast<double>(QFile(files[0]).size());
        QFile::remove(files[0]);
        files.clear();
        state.ResumeTiming();
    }
    zor::setSolverThreads(0);
    state.counters["fibres"] = zor::ui::model().NFIB;
    state.counters["file_MB"] = bytes / 1e6;
    state.counters["peak_rss_MB"] = zor::bench::peakMegabytes();
    hooks = zor::ui::DialogHooks{};
    zor::ui::destroyWindows();
}
BENCHMARK(BM_ExportAllTables)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
