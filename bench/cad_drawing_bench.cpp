// The CAD drawing window on large drawings: opening a drawing, repainting it with every
// entity picked, picking everything with one window drag, and the import after "Done".
// Two drawings: a grid of circles with an outline around it (arg 0: the number of
// circles, arg 1: the outline's vertices), as a CAD program of release 2000 or later
// writes them. Each benchmark reports the process's peak memory so far ("peak_MB"): run
// one at a time (--benchmark_filter) for figures of its own.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "exchange/cad_drawing.h"
#include "exchange/cad_drawing_automation.h"
#include "exchange/cad_import.h"
#include "app/main_window.h"
#include "app/startup.h"
#include "exchange/ui/drawing_window.h"
#include "gui_application.h"
#include "model/model.h"
#include "peak_memory.h"

namespace {

using zor::bench::peakMegabytes;
using Clock = std::chrono::steady_clock;

std::string number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4f", v);
    return buf;
}

// The circles on a square grid at 100 mm, radius 12.5, on "REBAR"; the outline a circle
// around them on "POLY" with the given vertices (none: a rectangle).
std::string drawingPath(int circles, int vertices) {
    const std::string path =
        "/tmp/zor_cad_bench_" + std::to_string(circles) + "_" + std::to_string(vertices) + ".dxf";
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        std::fclose(f);
        return path;
    }
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(circles))));
    const double half = side * 50.0;
    std::string text = "  0\nSECTION\n  2\nENTITIES\n";
    int handle = 0x100;
    auto hex = [&handle] {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%X", handle++);
        return std::string(buf);
    };
    text += "  0\nLWPOLYLINE\n  5\n" + hex() + "\n330\n1F\n100\nAcDbEntity\n  8\nPOLY\n100\nAcDbPolyline\n 90\n";
    const int n = vertices > 0 ? vertices : 4;
    text += std::to_string(n) + "\n 70\n1\n";
    for (int i = 0; i < n; ++i) {
        double x, y;
        if (vertices > 0) {
            const double a = 2 * 3.141592653589793 * i / n;
            x = half * 1.5 * std::cos(a);
            y = half * 1.5 * std::sin(a);
        } else {
            x = (i == 1 || i == 2) ? half + 100 : -half - 100;
            y = i >= 2 ? half + 100 : -half - 100;
        }
        text += " 10\n" + number(x) + "\n 20\n" + number(y) + "\n";
    }
    for (int i = 0; i < circles; ++i) {
        const double x = -half + 50 + 100.0 * (i % side), y = -half + 50 + 100.0 * (i / side);
        text += "  0\nCIRCLE\n  5\n" + hex() + "\n330\n1F\n100\nAcDbEntity\n  8\nREBAR\n100\nAcDbCircle\n 10\n" +
                number(x) + "\n 20\n" + number(y) + "\n 30\n0.0\n 40\n12.5\n";
    }
    text += "  0\nENDSEC\n  0\nEOF\n";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
    return path;
}

zor::ui::CadDrawingWindow* openWindow(const std::string& path) {
    zor::bench::ensureGuiApplication();
    zor::ui::CadDrawingWindow* w = zor::ui::cadDrawingWindow();
    w->Show();
    w->openDrawing(zor::readCadDrawing(path));
    QApplication::processEvents();
    return w;
}

void mouse(QWidget* v, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    QMouseEvent e(type, QPointF(at), v->mapToGlobal(QPointF(at)), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(v, &e);
}

// A window drag around the whole view, from its top left to its bottom right corner.
void dragOverAll(zor::ui::DrawingView* v) {
    const QPoint from(1, 1), to(v->width() - 2, v->height() - 2);
    mouse(v, QEvent::MouseButtonPress, from, Qt::LeftButton);
    mouse(v, QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
    mouse(v, QEvent::MouseMove, to, Qt::LeftButton);
    mouse(v, QEvent::MouseButtonRelease, to, Qt::NoButton);
}

double seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// From the file to the drawing shown, fitted, in the window.
void BM_CadDrawingOpen(benchmark::State& state) {
    const std::string path = drawingPath(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    zor::bench::ensureGuiApplication();
    zor::ui::CadDrawingWindow* w = zor::ui::cadDrawingWindow();
    w->Show();
    for (auto _ : state) {
        w->openDrawing(zor::readCadDrawing(path));
        QApplication::processEvents();
    }
    state.counters["entities"] = static_cast<double>(w->drawing()->entities.size());
    state.counters["peak_MB"] = peakMegabytes();
    zor::ui::destroyCadDrawingWindow();
    QApplication::processEvents();
}
BENCHMARK(BM_CadDrawingOpen)->Args({200000, 100000})->Args({1000000, 0})->Unit(benchmark::kMillisecond)->Iterations(1);

// One repaint of the fitted view while picking, with every entity picked.
void BM_CadDrawingRepaintAllPicked(benchmark::State& state) {
    zor::ui::CadDrawingWindow* w = openWindow(drawingPath(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))));
    QTimer::singleShot(0, [&] {
        dragOverAll(w->View);
        // grab() paints the view as a repaint does, into an image of its own.
        for (auto _ : state) benchmark::DoNotOptimize(w->View->grab());
        state.counters["picked"] = static_cast<double>(w->picked().size());
        w->finishPicking(false);
    });
    try {
        w->pickOnScreen(*w->activeDrawing());
    } catch (const std::exception&) {
    }
    state.counters["peak_MB"] = peakMegabytes();
    zor::ui::destroyCadDrawingWindow();
    QApplication::processEvents();
}
BENCHMARK(BM_CadDrawingRepaintAllPicked)
    ->Args({200000, 100000})
    ->Args({1000000, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// A window drag around the whole drawing while picking: the press, the moves and the
// release that picks every entity.
void BM_CadDrawingWindowPick(benchmark::State& state) {
    zor::ui::CadDrawingWindow* w = openWindow(drawingPath(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))));
    for (auto _ : state) {
        double elapsed = 0;
        std::size_t picked = 0;
        QTimer::singleShot(0, [&] {
            const auto start = Clock::now();
            dragOverAll(w->View);
            elapsed = seconds(start);
            picked = w->picked().size();
            w->finishPicking(false);
        });
        try {
            w->pickOnScreen(*w->activeDrawing());
        } catch (const std::exception&) {
        }
        state.SetIterationTime(elapsed);
        state.counters["picked"] = static_cast<double>(picked);
    }
    state.counters["peak_MB"] = peakMegabytes();
    zor::ui::destroyCadDrawingWindow();
    QApplication::processEvents();
}
BENCHMARK(BM_CadDrawingWindowPick)
    ->Args({200000, 100000})
    ->Args({1000000, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

// The import from "Done" on: everything picked with a window drag, then the time from
// the click on "Done" to the section in the model (the selection set filled, the three
// passes, the fit).
void BM_CadImportAfterDone(benchmark::State& state) {
    zor::ui::CadDrawingWindow* w = openWindow(drawingPath(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))));
    const auto cad = zor::drawingAutomation(*w);
    zor::Model m;
    zor::FormCreateDefaults(m);
    for (auto _ : state) {
        Clock::time_point done;
        QTimer::singleShot(0, [&] {
            dragOverAll(w->View);
            done = Clock::now();
            w->DoneButton->click();
        });
        zor::importSectionFromCad(m, *cad, 1271, 800);
        state.SetIterationTime(seconds(done));
    }
    state.counters["bars"] = m.NBAR;
    state.counters["vertices"] = m.POLY.NPOINT;
    state.counters["peak_MB"] = peakMegabytes();
    zor::ui::destroyCadDrawingWindow();
    QApplication::processEvents();
}
BENCHMARK(BM_CadImportAfterDone)
    ->Args({200000, 100000})
    ->Args({1000000, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

// The same through the command as the user gives it, from the click on "Done" to the
// main window repainted with the imported section.
void BM_CadImportCommandAfterDone(benchmark::State& state) {
    const std::string path = drawingPath(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    zor::bench::ensureGuiApplication();
    if (!Form1) createWindows();
    Form1->show();
    zor::ui::CadDrawingWindow* w = zor::ui::cadDrawingWindow();
    w->openDrawing(zor::readCadDrawing(path));
    w->Show();
    QApplication::processEvents();
    for (auto _ : state) {
        Clock::time_point done;
        QTimer::singleShot(0, [&] {
            dragOverAll(w->View);
            done = Clock::now();
            w->DoneButton->click();
        });
        Form1->SpeedButton17->click();
        state.SetIterationTime(seconds(done));
    }
    // Of that, the main window's repaint of the imported section alone.
    const auto start = Clock::now();
    Form1->DRAW_STRU();
    state.counters["repaint_ms"] = seconds(start) * 1000;
    state.counters["bars"] = zor::ui::model().NBAR;
    state.counters["peak_MB"] = peakMegabytes();
    zor::ui::destroyWindows();
}
BENCHMARK(BM_CadImportCommandAfterDone)
    ->Args({200000, 100000})
    ->Args({1000000, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

}  // namespace
