// Long commands off the window thread: how soon the windows are free again after Cancel,
// how long the window thread stands still at the most while one runs, and what the worker
// thread, the copy of the model and the waiting cost a short run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "../tests/support/default_column.h"
#include "analysis/curves.h"
#include "app/dialogs.h"
#include "app/long_work.h"
#include "app/main_window.h"
#include "app/startup.h"
#include "exchange/dxf_export.h"
#include "exchange/ui/tables_window.h"
#include "gui_application.h"
#include "mesh/mesh_section.h"
#include "model/grades.h"
#include "model/text_file.h"
#include "reports/load_combinations.h"
#include "reports/ui/analysis_window.h"
#include "reports/ui/load_window.h"
#include "reports/ui/program_printer.h"

namespace {

// A drawing of 300 000 bars as the DXF export writes it, made once.
const std::string& bigDrawing() {
    static const std::string path = [] {
        zor::Model m = zor::test::meshedDefaultColumn(100);
        m.NBAR = 300000;
        m.BAR.resize(static_cast<std::size_t>(m.NBAR) + 1);
        for (int i = 1; i <= m.NBAR; ++i) m.BAR[static_cast<std::size_t>(i)] = {-9000.0 + 30.0 * (i % 600), -9000.0 + 30.0 * (i / 600), 25};
        zor::writeDxfDrawing(m);
        const std::string file = "/tmp/zor_long_work_bench.dxf";
        zor::writeTextLines(file, m.DXF_DATA);
        return file;
    }();
    return path;
}

// The windows on the default column meshed at `mesh` mm, with messages and opened files
// recorded rather than shown, and the printed reports written to a PDF file in a
// temporary folder.
struct Windows {
    QStringList messages, opened;
    QTemporaryDir printed;
    explicit Windows(double mesh) {
        zor::bench::ensureGuiApplication();
        createWindows();
        zor::ui::model() = zor::test::meshedDefaultColumn(mesh);
        const QString report = printed.filePath(QStringLiteral("report.pdf"));
        zor::ui::programPrinter().setOutputFileName(report);
        auto& hooks = zor::ui::dialogHooks();
        hooks.message = [this](const QString& text) { messages << text; };
        hooks.openFile = [](const QString&) { return QString::fromStdString(bigDrawing()); };
        hooks.saveFile = [report](const QString&) { return report; };  // each print asks where
        hooks.openDocument = [this](const QString& path) {
            opened << path;
            return true;
        };
    }
    ~Windows() {
        for (const QString& path : opened) QFile::remove(path);
        zor::ui::programPrinter().setOutputFileName(QString());
        zor::ui::dialogHooks() = zor::ui::DialogHooks{};
        zor::ui::setProgressDelay(500);
        zor::ui::destroyWindows();
    }
};

// Runs `command`, presses Cancel in its progress dialog `after` ms after the dialog showed,
// and returns the seconds from the press until the command has returned; negative when
// the command ended before Cancel was pressed.
double cancelToFree(const std::function<void()>& command, int after) {
    zor::ui::setProgressDelay(0);
    QElapsedTimer sinceShown, sincePress;
    bool pressed = false;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        if (pressed) return;
        QProgressDialog* dialog = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* d = qobject_cast<QProgressDialog*>(w); d && d->isVisible()) dialog = d;
        }
        if (!dialog) return;
        if (!sinceShown.isValid()) sinceShown.start();
        if (sinceShown.elapsed() < after) return;
        pressed = true;
        sincePress.start();
        dialog->findChild<QPushButton*>()->click();
    });
    look.start(1);
    command();
    return pressed ? static_cast<double>(sincePress.nsecsElapsed()) / 1e9 : -1.0;
}

// A CSV file of a million load combinations as the export writes them, made once.
const std::string& bigLoadFile() {
    static const std::string path = [] {
        std::vector<std::string> lines = {"No,LoadComb,P,Mx,My,Load_Fraction,"};
        for (int i = 1; i <= 1000000; ++i)
            lines.push_back(std::to_string(i) + ",ULS" + std::to_string(i) + "," + std::to_string(-1000000 - i) + ".000," +
                            std::to_string(500 * i) + ".000," + std::to_string(-250 * i) + ".000,0.000,");
        const std::string file = "/tmp/zor_long_work_bench.csv";
        zor::writeTextLines(file, lines);
        return file;
    }();
    return path;
}

// A million combinations in the model, for the printed load report.
void millionCombinations(zor::Model& m) {
    m.NFORCE = 1000000;
    zor::sizeSlots(m.FORCE, m.NFORCE);
    for (int i = 1; i <= m.NFORCE; ++i)
        m.FORCE[static_cast<std::size_t>(i)] = {-1000.0 - i, 0.5 * i, -0.25 * i, "ULS" + std::to_string(i), 1.0 + 1e-6 * i};
}

void lengthenCheck(zor::Model& m) {
    m.NFORCE = 200000;
    zor::sizeSlots(m.FORCE, m.NFORCE);
    for (int i = 1; i <= m.NFORCE; ++i) m.FORCE[static_cast<std::size_t>(i)] = {-10.0 * (i % 2000), 1.0 + i % 7, 2.0, "LC", 0};
}

// The commands, each made long enough to be cancelled: P-M at 10 000 steps, Myy-Mzz at
// 3 600, a member check of 200 000 combinations, the figure report and the all-tables
// workbook at 10 000 P-M steps, meshing at 2 mm, the DXF import of 300 000 bars, the CSV
// import of a million load combinations and the load report of as many.
struct LongCommand {
    const char* name;
    double mesh;
    std::function<void(zor::Model& m)> lengthen;
    std::function<void()> run;
};

const LongCommand LONG_COMMANDS[] = {
    {"pm_curve", 10, [](zor::Model& m) { m.NPM = zor::MAX_PM_STEPS; }, [] { Form3->Button3->click(); }},
    {"mm_curve", 10, [](zor::Model& m) { m.NMM = zor::MAX_MM_STEPS; }, [] { Form3->Button4->click(); }},
    {"check_member", 10, lengthenCheck, [] { Form9->Button4->click(); }},
    {"figure_report", 10, [](zor::Model& m) { m.NPM = zor::MAX_PM_STEPS; }, [] { Form3->Button1->click(); }},
    {"all_tables", 10, [](zor::Model& m) { m.NPM = zor::MAX_PM_STEPS; }, [] { Form14->Button1->click(); }},
    {"mesh", 100, [](zor::Model&) { Form1->Edit1->setText(QStringLiteral("2")); }, [] { Form1->SpeedButton3->click(); }},
    {"dxf_import", 100, [](zor::Model&) { bigDrawing(); }, [] { Form1->SpeedButton18->click(); }},
    {"csv_import", 100,
     [](zor::Model&) {
         zor::ui::dialogHooks().openFile = [](const QString&) { return QString::fromStdString(bigLoadFile()); };
     },
     [] { Form9->Button1->click(); }},
    {"load_report", 100, millionCombinations, [] { Form9->Button8->click(); }},
};

}  // namespace

// Seconds from Cancel to the window being free when Cancel meets the writing of a large
// workbook: the selected table of 257 450 fibres (the default column at 2.5 mm), cancelled
// once its copy into the workbook is done and the file is being written.
static void BM_CancelWorkbookSave(benchmark::State& state) {
    Windows windows(2.5);
    Form14->TreeView1->setCurrentItem(Form14->node(4));
    Form14->TreeView1Click();
    double longest = 0;
    for (auto _ : state) {
        zor::ui::setProgressDelay(0);
        QElapsedTimer sincePress;
        bool pressed = false;
        QTimer look;
        QObject::connect(&look, &QTimer::timeout, [&] {
            if (pressed) return;
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* dialog = qobject_cast<QProgressDialog*>(w);
                if (!dialog || !dialog->isVisible() || dialog->value() < dialog->maximum() / 2) continue;
                pressed = true;
                sincePress.start();
                dialog->findChild<QPushButton*>()->click();
            }
        });
        look.start(1);
        Form14->Button5->click();
        if (!pressed || !windows.messages.isEmpty() || !windows.opened.isEmpty()) {
            state.SkipWithError("the export ended before Cancel, or said something");
            break;
        }
        const double seconds = static_cast<double>(sincePress.nsecsElapsed()) / 1e9;
        longest = std::max(longest, seconds);
        state.SetIterationTime(seconds);
    }
    state.counters["longest_ms"] = longest * 1000;
}
BENCHMARK(BM_CancelWorkbookSave)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// Seconds from Cancel to the window being free. Arguments: the command (LONG_COMMANDS)
// and how long after the dialog showed Cancel is pressed (ms), so that it meets the work
// in its different steps.
static void BM_CancelToFree(benchmark::State& state) {
    const LongCommand& command = LONG_COMMANDS[state.range(0)];
    state.SetLabel(command.name);
    Windows windows(command.mesh);
    command.lengthen(zor::ui::model());
    double longest = 0;
    for (auto _ : state) {
        const double seconds = cancelToFree(command.run, static_cast<int>(state.range(1)));
        if (seconds < 0 || !windows.messages.isEmpty()) {
            state.SkipWithError("the command ended before Cancel, or said something");
            break;
        }
        longest = std::max(longest, seconds);
        state.SetIterationTime(seconds);
    }
    state.counters["longest_ms"] = longest * 1000;
}
BENCHMARK(BM_CancelToFree)
    ->ArgNames({"command", "after_ms"})
    ->ArgsProduct({{0, 1, 2, 3, 4, 5, 6, 7, 8}, {0, 200, 600}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// A command run to its end (argument: LONG_COMMANDS): its seconds in all, and the longest
// time the window thread turned no event (`longest_stall_ms`, the longest freeze the user
// meets), read from a timer that asks to fire every millisecond.
static void BM_LongestStall(benchmark::State& state) {
    const LongCommand& command = LONG_COMMANDS[state.range(0)];
    state.SetLabel(command.name);
    Windows windows(command.mesh);
    command.lengthen(zor::ui::model());
    const zor::Model start = zor::ui::model();
    double longest = 0;
    for (auto _ : state) {
        zor::ui::model() = start;
        QElapsedTimer sinceTick, all;
        double stall = 0;
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, [&] {
            stall = std::max(stall, static_cast<double>(sinceTick.nsecsElapsed()) / 1e6);
            sinceTick.start();
        });
        tick.start(1);
        sinceTick.start();
        all.start();
        command.run();
        stall = std::max(stall, static_cast<double>(sinceTick.nsecsElapsed()) / 1e6);
        state.SetIterationTime(static_cast<double>(all.nsecsElapsed()) / 1e9);
        longest = std::max(longest, stall);
        if (!windows.messages.isEmpty()) {
            state.SkipWithError("the command said something");
            break;
        }
    }
    state.counters["longest_stall_ms"] = longest;
}
BENCHMARK(BM_LongestStall)->ArgName("command")->DenseRange(7, 8)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// A short run as the windows make it now (arg 1: through the worker thread, the copy of
// the model and the event loop) and as the engine alone makes it (arg 0): a P-M curve of
// 30 steps on the default column meshed at 100 mm.
static void BM_ShortPmRun(benchmark::State& state) {
    Windows windows(100);
    const bool throughTheWindows = state.range(0) != 0;
    for (auto _ : state) {
        if (throughTheWindows) {
            Form3->RUN_PM_CURVE_ANALYSIS(0);
        } else {
            zor::RUN_PM_CURVE_ANALYSIS(zor::ui::model(), 0);
        }
        benchmark::DoNotOptimize(zor::ui::model().PM_P.data());
    }
    state.SetLabel(throughTheWindows ? "off the window thread" : "engine on the window thread");
}
BENCHMARK(BM_ShortPmRun)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The same for a member check of three combinations.
static void BM_ShortCheckMember(benchmark::State& state) {
    Windows windows(100);
    zor::Model& m = zor::ui::model();
    m.FORCE = {zor::TFORCE{}, zor::TFORCE{-3000, 100, 50, "A", 0}, zor::TFORCE{-5000, 20, 300, "B", 0},
               zor::TFORCE{1000, 50, 50, "T", 0}};
    m.NFORCE = 3;
    const bool throughTheWindows = state.range(0) != 0;
    for (auto _ : state) {
        if (throughTheWindows) {
            zor::ui::runOnModel(Form9, QStringLiteral("Checking the member"), [](zor::Model& w) { zor::checkMember(w); });
        } else {
            zor::checkMember(zor::ui::model());
        }
        benchmark::DoNotOptimize(zor::ui::model().CRIT_COMB);
    }
    state.SetLabel(throughTheWindows ? "off the window thread" : "engine on the window thread");
}
BENCHMARK(BM_ShortCheckMember)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Work that does nothing, through the helper: what the thread and the waiting alone cost.
static void BM_EmptyLongWork(benchmark::State& state) {
    Windows windows(100);
    for (auto _ : state) zor::ui::runLongWork(Form3, QStringLiteral("nothing"), [] {}, [] {});
}
BENCHMARK(BM_EmptyLongWork)->Unit(benchmark::kMicrosecond)->UseRealTime();
