#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <memory>

#include "gui_application.h"
#include "model/model.h"
#include "workspace/ui/section_view.h"
#include "workspace/view_transform.h"

namespace {

// A 1000 x 1600 mm column meshed into 100 x 100 cells of two triangles each (20 000
// triangle fibres) with 200 bars of 25 mm along its sides, each also a bar fibre.
zor::Model meshedColumn() {
    zor::Model m;
    zor::FormCreateDefaults(m);
    const double w = 1000, h = 1600;
    m.POLY.PT = {{0, 0}, {w, 0}, {w, h}, {0, h}, {}};
    m.POLY.NPOINT = 4;
    m.REBARPOLY.PT = {{50, 50}, {w - 50, 50}, {w - 50, h - 50}, {50, h - 50}, {}};
    m.REBARPOLY.NPOINT = 4;
    zor::CALC_POLY_CENTER_POINT(m);

    const int n = 100;
    const double dx = w / n, dy = h / n;
    m.FIB.assign(1, zor::TFIB{});
    auto addTriangle = [&](zor::TPOS a, zor::TPOS b, zor::TPOS c) {
        zor::TFIB f;
        f.TY = zor::TY_CONCRETE;
        f.SHAPE = zor::SHAPE_TRIANGLE;
        f.POS[1] = {a.X - m.CENX, a.Y - m.CENY};
        f.POS[2] = {b.X - m.CENX, b.Y - m.CENY};
        f.POS[3] = {c.X - m.CENX, c.Y - m.CENY};
        f.X = (f.POS[1].X + f.POS[2].X + f.POS[3].X) / 3;
        f.Y = (f.POS[1].Y + f.POS[2].Y + f.POS[3].Y) / 3;
        m.FIB.push_back(f);
    };
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            const zor::TPOS p00{i * dx, j * dy}, p10{(i + 1) * dx, j * dy}, p01{i * dx, (j + 1) * dy},
                p11{(i + 1) * dx, (j + 1) * dy};
            addTriangle(p00, p10, p11);
            addTriangle(p00, p11, p01);
        }
    }
    m.BAR.assign(1, zor::TBAR{});
    for (int k = 0; k < 200; ++k) {
        // 50 bars on each side, 60 mm in from the faces.
        const double t = (k % 50) / 49.0;
        const double x = k < 50 ? 60 + t * (w - 120) : k < 100 ? w - 60 : k < 150 ? 60 + t * (w - 120) : 60;
        const double y = k < 50 ? 60 : k < 100 ? 60 + t * (h - 120) : k < 150 ? h - 60 : 60 + t * (h - 120);
        m.BAR.push_back({x, y, 25, 0, 0});
        zor::TFIB f;
        f.TY = zor::TY_REBAR;
        f.SHAPE = zor::SHAPE_BAR;
        f.X = x - m.CENX;
        f.Y = y - m.CENY;
        f.DB = 25;
        m.FIB.push_back(f);
    }
    m.NBAR = 200;
    m.NFIB = static_cast<int>(m.FIB.size()) - 1;
    return m;
}

}  // namespace

// The whole view of a meshed section, every layer on, into an image of the main
// window's size; this is what every pan step repaints.
static void BM_DrawStru(benchmark::State& state) {
    zor::bench::ensureGuiApplication();
    const int W = 1271, H = 800;
    zor::Model m = meshedColumn();
    zor::CALC_POLY_ZONE(m, W, H);
    QImage image(W, H, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        zor::ui::paintSectionView(painter, m, W, H);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["fibres"] = m.NFIB;
    state.counters["bars"] = m.NBAR;
}
BENCHMARK(BM_DrawStru)->Unit(benchmark::kMillisecond);
