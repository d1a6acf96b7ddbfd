// What the CAD drawing fuzz target checks of one input, shared with the regular tests
// that replay its seeds: the bytes are read as a drawing the way the drawing window opens
// one; every entity that is kept must have finite numbers within CAD_REACH, extents that
// hold what is drawn of it at any zoom, and a bounded number of points to draw; then every
// entity is picked and imported, and a refused import must leave the model as it was.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/cad_drawing.h"
#include "exchange/cad_drawing_automation.h"
#include "exchange/cad_import.h"
#include "model/model.h"
#include "model/platform_error.h"
#include "model/text_file.h"

namespace zor::fuzz {

// A host that picks every entity of its drawing.
struct PickEverything : CadDrawingHost {
    std::shared_ptr<CadDrawing> drawing;
    std::shared_ptr<CadDrawing> attachDrawing() override { return drawing; }
    std::shared_ptr<CadDrawing> activeDrawing() override { return drawing; }
    void showPrompt(const std::string&) override {}
    CadPicks pickOnScreen(CadDrawing& d) override {
        CadPicks picks{drawing, {}};
        for (int i = 0; i < static_cast<int>(d.entities.size()); ++i) picks.entities.push_back(i);
        return picks;
    }
};

inline bool finiteWithin(const CadExtents& x, double reach) {
    return x.empty || (std::isfinite(x.xmin) && std::isfinite(x.xmax) && std::isfinite(x.ymin) && std::isfinite(x.ymax) &&
                       std::max({-x.xmin, x.xmax, -x.ymin, x.ymax}) <= reach);
}

// The points drawn for a box lie within the circle that holds it (arcs are cut by that
// circle), and there are no more of them than the pieces allow.
inline bool drawnWithin(const std::vector<CadPiece>& pieces, const CadExtents& box, double tolerance) {
    std::vector<TPOS> points;
    std::vector<int> runs;
    visibleRuns(pieces, box, tolerance, points, runs);
    if (points.size() > pieces.size() * (2 * 65536 + 4)) return false;
    if (!runs.empty() && (runs[0] != 0 || points.size() < runs.size() * 2)) return false;
    const double mx = (box.xmin + box.xmax) / 2, my = (box.ymin + box.ymax) / 2;
    const double reach = std::hypot(box.xmax - box.xmin, box.ymax - box.ymin) / 2;
    const double slack = tolerance + 1e-9 * std::max({std::fabs(mx), std::fabs(my), reach, 1.0});
    for (const TPOS& p : points) {
        if (!std::isfinite(p.X) || !std::isfinite(p.Y) || std::hypot(p.X - mx, p.Y - my) > reach + slack) return false;
    }
    return true;
}

inline bool sameOutline(const TPOLYSHAPE& a, const TPOLYSHAPE& b) {
    if (a.NPOINT != b.NPOINT || a.PT.size() != b.PT.size()) return false;
    for (std::size_t i = 0; i < a.PT.size(); ++i) {
        if (a.PT[i].X != b.PT[i].X || a.PT[i].Y != b.PT[i].Y) return false;
    }
    return true;
}

inline bool unchanged(const Model& a, const Model& b) {
    if (!sameOutline(a.POLY, b.POLY) || !sameOutline(a.STEELPOLY, b.STEELPOLY) || a.NBAR != b.NBAR || a.NSEL != b.NSEL ||
        a.ZOOM != b.ZOOM || a.CENX != b.CENX || a.CENY != b.CENY) {
        return false;
    }
    for (int i = 1; i <= a.NBAR; ++i) {
        const TBAR &p = a.BAR[static_cast<std::size_t>(i)], &q = b.BAR[static_cast<std::size_t>(i)];
        if (p.X != q.X || p.Y != q.Y || p.DB != q.DB) return false;
    }
    return true;
}

// A section of its own, with a selection, to be kept by every refused import.
inline Model userSection() {
    Model m;
    FormCreateDefaults(m);
    m.POLY.PT = {{-100, -100}, {100, -100}, {100, 100}, {-100, 100}, {0, 0}};
    m.POLY.NPOINT = 4;
    m.NBAR = 2;
    m.BAR = {TBAR{}, TBAR{-50, -50, 20}, TBAR{50, 50, 25}};
    m.NSEL = 1;
    m.SEL[1] = 2;
    CALC_POLY_CENTER_POINT(m);
    return m;
}

// Runs one input; false when a check fails.
inline bool checkCadDrawing(const std::uint8_t* data, std::size_t size) {
    const auto lines = splitTextLines(std::string_view(reinterpret_cast<const char*>(data), size));
    std::shared_ptr<CadDrawing> d;
    try {
        d = readCadDrawingLines(lines, "fuzz.dxf");
    } catch (const PlatformError&) {
        return true;
    }
    std::vector<CadPiece> pieces;
    for (const CadEntityData& e : d->entities) {
        const CadExtents x = entityExtents(e);
        if (!finiteWithin(x, CAD_REACH)) return false;
        if (e.layerIndex >= static_cast<int>(d->layers.size())) return false;
        if (e.layerIndex >= 0 && d->layers[static_cast<std::size_t>(e.layerIndex)].name != e.layer) return false;
        if (e.points.size() != e.bulges.size() && e.objectname != CAD_LINE) return false;
        (void)d->rgb(e);
        if (x.empty) continue;
        entityPieces(e, pieces);
        // Drawn whole, and zoomed far in on a corner and on the middle.
        const double extent = std::max({x.xmax - x.xmin, x.ymax - x.ymin, 1e-6});
        const TPOS middle{(x.xmin + x.xmax) / 2, (x.ymin + x.ymax) / 2};
        CadExtents whole = x, corner, centre;
        corner.add(TPOS{x.xmin - extent * 1e-4, x.ymin - extent * 1e-4});
        corner.add(TPOS{x.xmin + extent * 1e-4, x.ymin + extent * 1e-4});
        centre.add(TPOS{middle.X - extent * 1e-3, middle.Y - extent * 1e-3});
        centre.add(TPOS{middle.X + extent * 1e-3, middle.Y + extent * 1e-3});
        for (const CadExtents* box : {&whole, &corner, &centre}) {
            if (!drawnWithin(pieces, *box, (box->xmax - box->xmin) / 1000)) return false;
        }
        if (!std::isfinite(entityDistance(e, middle))) return false;
    }
    if (!finiteWithin(drawingExtents(*d), CAD_REACH)) return false;

    // Every entity picked and imported.
    PickEverything host;
    host.drawing = d;
    const auto cad = drawingAutomation(host);
    const Model before = userSection();
    Model m = before;
    try {
        importSectionFromCad(m, *cad, 1271, 800);
    } catch (const PlatformError&) {
        return unchanged(m, before);
    }
    if (m.NBAR < 0 || m.BAR.size() != static_cast<std::size_t>(m.NBAR) + 1 || m.NSEL != 0) return false;
    for (int i = 1; i <= m.NBAR; ++i) {
        const TBAR& b = m.BAR[static_cast<std::size_t>(i)];
        if (!std::isfinite(b.X) || !std::isfinite(b.Y) || !std::isfinite(b.DB) || b.DB < 0) return false;
    }
    return d->selectionSets.size() == 1;
}

}  // namespace zor::fuzz
