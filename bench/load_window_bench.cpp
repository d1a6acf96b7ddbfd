// The load-combination window showing a large table: the grid is rebuilt from the model
// ("Refresh") and painted. Memory is the process's resident size, read from /proc.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <fstream>
#include <string>

#include "app/startup.h"
#include "gui_application.h"
#include "model/model.h"
#include "reports/ui/load_window.h"

namespace {

// Resident memory of the process in MB.
double residentMB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    }
    return 0.0;
}

void fillCombinations(zor::Model& m, int n) {
    m.NFORCE = n;
    zor::sizeSlots(m.FORCE, n);
    for (int i = 1; i <= n; ++i)
        m.FORCE[static_cast<std::size_t>(i)] = {-1000.0 - i, 0.5 * i, -0.25 * i, "ULS" + std::to_string(i), 1.0 + 1e-6 * i};
}

// Argument: the number of combinations. Each iteration refreshes the grid and paints the
// window; `windowMB` is what the program holds beyond the model's own table.
void BM_LoadWindowShowsCombinations(benchmark::State& state) {
    zor::bench::ensureGuiApplication();
    if (!Form1) createWindows();
    zor::Model& m = zor::ui::model();
    const double before = residentMB();
    fillCombinations(m, static_cast<int>(state.range(0)));
    const double withTable = residentMB();
    Form9->resize(760, 480);
    for (auto _ : state) {
        Form9->UPDATE_FORCE_TABLE();
        Form9->show();
        Form9->repaint();
        QApplication::processEvents();
    }
    state.counters["tableMB"] = withTable - before;
    state.counters["windowMB"] = residentMB() - withTable;
    state.counters["residentMB"] = residentMB();
    Form9->hide();
    m.NFORCE = 0;
    zor::sizeSlots(m.FORCE, 0);
    Form9->UPDATE_FORCE_TABLE();
}

}  // namespace

BENCHMARK(BM_LoadWindowShowsCombinations)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
