// Sections for the mesher's tests and benchmarks, written straight into a model.
#pragma once

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "model/model.h"
#include "support/model_fixture.h"
#include "workspace/view_transform.h"

namespace zor::test {

inline TPOLYSHAPE outline(const std::vector<TPOS>& pts) {
    TPOLYSHAPE p;
    p.PT = pts;
    p.NPOINT = static_cast<int>(pts.size());
    p.PT.push_back({});  // the spare slot
    return p;
}

inline std::vector<TPOS> rectangle(double w, double h, double cx = 0, double cy = 0) {
    return {{cx - w / 2, cy - h / 2}, {cx + w / 2, cy - h / 2}, {cx + w / 2, cy + h / 2}, {cx - w / 2, cy + h / 2}};
}

inline std::vector<TPOS> circle(double d, int sides, double cx = 0, double cy = 0) {
    std::vector<TPOS> pts;
    for (int i = 0; i < sides; ++i) {
        const double a = 2 * 3.14159265358979323846 * i / sides;
        pts.push_back({cx + d / 2 * std::cos(a), cy + d / 2 * std::sin(a)});
    }
    return pts;
}

// An outline zig-zagging across 3000 mm while it climbs 1e-7 mm a vertex: a box 3000 mm
// wide and about a ten-thousandth of a millimetre high whose edges, each 3000 mm long,
// take a node every mesh size.
inline std::vector<TPOS> zigZag(int vertices) {
    std::vector<TPOS> pts;
    for (int k = 0; k < vertices; ++k) pts.push_back({k % 2 == 0 ? 0.0 : 3000.0, k * 1e-7});
    return pts;
}

// A T: flange b x tf on top of a web tw x (h - tf), base centred at the origin.
inline std::vector<TPOS> teeShape(double b, double h, double tf, double tw) {
    return {{-tw / 2, 0}, {tw / 2, 0}, {tw / 2, h - tf}, {b / 2, h - tf}, {b / 2, h}, {-b / 2, h}, {-b / 2, h - tf}, {-tw / 2, h - tf}};
}

// An I: flanges b x tf, web tw, overall depth h, centred at (cx, cy).
inline std::vector<TPOS> iShape(double b, double h, double tf, double tw, double cx = 0, double cy = 0) {
    const double y0 = cy - h / 2, y1 = cy + h / 2;
    return {{cx - b / 2, y0},       {cx + b / 2, y0},       {cx + b / 2, y0 + tf}, {cx + tw / 2, y0 + tf},
            {cx + tw / 2, y1 - tf}, {cx + b / 2, y1 - tf}, {cx + b / 2, y1},      {cx - b / 2, y1},
            {cx - b / 2, y1 - tf},  {cx - tw / 2, y1 - tf}, {cx - tw / 2, y0 + tf}, {cx - b / 2, y0 + tf}};
}

struct SectionShape {
    std::string name;
    std::vector<TPOS> concrete;
    std::vector<TPOS> steel;
    std::vector<TBAR> bars;
};

// A model with the start-up grades, the outlines and bars, centroids and extents set as
// a builder leaves them.
inline Model sectionModel(const SectionShape& shape) {
    Model m = startedModel();
    if (!shape.concrete.empty()) m.POLY = outline(shape.concrete);
    if (!shape.steel.empty()) m.STEELPOLY = outline(shape.steel);
    m.NBAR = static_cast<int>(shape.bars.size());
    m.BAR.assign(1, TBAR{});
    m.BAR.insert(m.BAR.end(), shape.bars.begin(), shape.bars.end());
    CALC_POLY_CENTER_POINT(m);
    if (m.POLY.NPOINT > 0 || m.STEELPOLY.NPOINT > 0) CALC_POLY_ZONE(m, 1000, 800);
    return m;
}

inline std::vector<TBAR> cornerBars(double w, double h, double cover, double db) {
    const double x = w / 2 - cover, y = h / 2 - cover;
    return {{-x, -y, db}, {x, -y, db}, {x, y, db}, {-x, y, db}};
}

// The sections the fast mesher is compared with the plain one on.
inline std::vector<SectionShape> sectionTable() {
    return {
        {"rectangle", rectangle(800, 1200), {}, cornerBars(800, 1200, 50, 25)},
        {"square_offset", rectangle(300, 300, 1234.5, -765.25), {}, {}},
        {"circle", circle(600, 48), {}, {{0, 0, 32}}},
        {"tee", teeShape(1000, 800, 200, 300), {}, {{0, 100, 20}, {-400, 700, 16}}},
        {"i_shape", iShape(600, 900, 150, 250), {}, {}},
        {"encased_steel", rectangle(600, 800), iShape(300, 500, 25, 15), cornerBars(600, 800, 60, 25)},
        {"steel_alone", {}, iShape(300, 500, 25, 15, 40, 10), {{0, 0, 20}}},
        {"bars_outside", rectangle(400, 400), {}, {{1000, 1000, 25}, {-900, 0, 16}}},
    };
}

}  // namespace zor::test
