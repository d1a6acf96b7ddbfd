#include "mesh/mesh_area_check.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "model/numbers.h"

namespace zor {

namespace {

using LD = long double;

// An edge that is not level, stored bottom end first.
struct SlopedEdge {
    LD x0, y0, x1, y1;
    int outline;  // 0 or 1

    LD xAt(LD y) const { return x0 + (y - y0) * (x1 - x0) / (y1 - y0); }
};

struct Box {
    LD xlo, xhi, ylo, yhi;
};

Box boxOf(const TPOLYSHAPE& p) {
    Box b{p.PT[0].X, p.PT[0].X, p.PT[0].Y, p.PT[0].Y};
    for (int i = 1; i < p.NPOINT; ++i) {
        const TPOS& v = p.PT[static_cast<std::size_t>(i)];
        b.xlo = std::min<LD>(b.xlo, v.X);
        b.xhi = std::max<LD>(b.xhi, v.X);
        b.ylo = std::min<LD>(b.ylo, v.Y);
        b.yhi = std::max<LD>(b.yhi, v.Y);
    }
    return b;
}

// The outline's edges that are not level, and the heights of its vertices.
void collect(const TPOLYSHAPE& p, int outline, std::vector<SlopedEdge>& edges, std::vector<LD>& heights) {
    const int n = p.NPOINT;
    for (int i = 0; i < n; ++i) {
        const TPOS& a = p.PT[static_cast<std::size_t>(i)];
        const TPOS& b = p.PT[static_cast<std::size_t>((i + 1) % n)];
        heights.push_back(a.Y);
        if (a.Y == b.Y) continue;
        if (a.Y < b.Y) edges.push_back({a.X, a.Y, b.X, b.Y, outline});
        else edges.push_back({b.X, b.Y, a.X, a.Y, outline});
    }
}

// The height at which two edges cross, when they cross at one point.
bool crossingHeight(const SlopedEdge& e, const SlopedEdge& f, LD& y) {
    const LD ex = e.x1 - e.x0, ey = e.y1 - e.y0, fx = f.x1 - f.x0, fy = f.y1 - f.y0;
    const LD denom = ex * fy - ey * fx;
    if (denom == 0) return false;  // parallel: the order of the two never changes
    const LD gx = f.x0 - e.x0, gy = f.y0 - e.y0;
    const LD t = (gx * fy - gy * fx) / denom;
    const LD u = (gx * ey - gy * ex) / denom;
    if (t < 0 || t > 1 || u < 0 || u > 1) return false;
    y = e.y0 + t * ey;
    return true;
}

std::string areaText(double v) { return messageNumber(v, 0); }

// "+1.2" or "-32.6": the difference as a share of the outline's area, in per cent.
std::string percentText(double meshed, double outline) {
    const double pct = (meshed - outline) / outline * 100.0;
    const std::string number = messageNumber(pct, 1);
    return pct > 0 ? '+' + number : number;
}

bool isOff(double meshed, double outline) {
    return outline > 0 && std::fabs(meshed - outline) > MESH_AREA_TOLERANCE * outline;
}

}  // namespace

// Between two neighbouring heights of the vertices and of the crossings of one outline's
// edges with the other's, no edge ends and no two edges of different outlines change their
// order, so the width covered by both outlines changes linearly with the height: the width
// at the middle of each slab times its height gives that slab's common area exactly.
double outlineOverlapArea(const TPOLYSHAPE& a, const TPOLYSHAPE& b) {
    if (a.NPOINT < 3 || b.NPOINT < 3) return 0.0;
    const Box ba = boxOf(a), bb = boxOf(b);
    const LD ylo = std::max(ba.ylo, bb.ylo), yhi = std::min(ba.yhi, bb.yhi);
    if (std::max(ba.xlo, bb.xlo) >= std::min(ba.xhi, bb.xhi) || ylo >= yhi) return 0.0;

    std::vector<SlopedEdge> edges;
    std::vector<LD> heights;
    collect(a, 0, edges, heights);
    collect(b, 1, edges, heights);
    // The second outline's edges filed by bands of height, so that an edge of the first
    // is tried only against the edges beside it.
    const int bands = static_cast<int>(std::clamp<std::size_t>(edges.size(), 1, 256));
    const auto band = [&](LD y) { return std::clamp(static_cast<int>((y - ylo) / (yhi - ylo) * bands), 0, bands - 1); };
    std::vector<std::vector<int>> filed(static_cast<std::size_t>(bands));
    for (std::size_t i = 0; i < edges.size(); ++i) {
        const SlopedEdge& f = edges[i];
        if (f.outline != 1 || f.y1 < ylo || f.y0 > yhi) continue;
        for (int k = band(f.y0); k <= band(f.y1); ++k) filed[static_cast<std::size_t>(k)].push_back(static_cast<int>(i));
    }
    for (const SlopedEdge& e : edges) {
        if (e.outline != 0 || e.y1 < ylo || e.y0 > yhi) continue;
        for (int k = band(e.y0); k <= band(e.y1); ++k) {
            for (int i : filed[static_cast<std::size_t>(k)]) {
                LD y = 0;
                if (crossingHeight(e, edges[static_cast<std::size_t>(i)], y)) heights.push_back(y);
            }
        }
    }
    std::sort(heights.begin(), heights.end());
    heights.erase(std::unique(heights.begin(), heights.end()), heights.end());

    std::vector<int> byBottom(edges.size());
    std::iota(byBottom.begin(), byBottom.end(), 0);
    std::sort(byBottom.begin(), byBottom.end(), [&](int i, int j) { return edges[i].y0 < edges[j].y0; });
    std::vector<int> active;
    std::size_t next = 0;
    struct Crossing {
        LD x;
        int outline;
    };
    std::vector<Crossing> crossings;
    LD area = 0;
    for (std::size_t k = 0; k + 1 < heights.size(); ++k) {
        const LD lo = heights[k], hi = heights[k + 1];
        while (next < byBottom.size() && edges[static_cast<std::size_t>(byBottom[next])].y0 <= lo)
            active.push_back(byBottom[next++]);
        std::erase_if(active, [&](int i) { return edges[static_cast<std::size_t>(i)].y1 <= lo; });
        if (hi <= ylo || lo >= yhi) continue;
        const LD mid = (lo + hi) / 2;
        crossings.clear();
        for (int i : active) {
            const SlopedEdge& e = edges[static_cast<std::size_t>(i)];
            crossings.push_back({e.xAt(mid), e.outline});
        }
        std::sort(crossings.begin(), crossings.end(), [](const Crossing& p, const Crossing& q) { return p.x < q.x; });
        bool inside[2] = {false, false};
        LD width = 0;
        for (std::size_t c = 0; c < crossings.size(); ++c) {
            if (c > 0 && inside[0] && inside[1]) width += crossings[c].x - crossings[c - 1].x;
            inside[crossings[c].outline] = !inside[crossings[c].outline];
        }
        area += width * (hi - lo);
    }
    return static_cast<double>(area);
}

std::string meshAreaCheck(const Model& m) {
    const AreaRatio meshed = areaRatioOf(m);
    std::vector<std::string> off;
    if (m.STEELPOLY.NPOINT > 0) {
        const double steel = std::fabs(outlineMoments(m.STEELPOLY).A);
        if (isOff(meshed.areaSteel, steel)) {
            off.push_back(areaText(meshed.areaSteel) + " of the steel outline's " + areaText(steel) + " mm\u00b2 (" +
                          percentText(meshed.areaSteel, steel) + " %)");
        }
    }
    if (m.POLY.NPOINT > 0) {
        const double held = m.STEELPOLY.NPOINT > 0 ? outlineOverlapArea(m.POLY, m.STEELPOLY) : 0.0;
        const double concrete = std::fabs(outlineMoments(m.POLY).A) - held;
        if (isOff(meshed.areaConc, concrete)) {
            off.push_back(areaText(meshed.areaConc) + " of the concrete outline's " + areaText(concrete) + " mm\u00b2" +
                          (held > 0 ? " outside the steel" : "") + " (" + percentText(meshed.areaConc, concrete) + " %)");
        }
    }
    if (off.empty()) return {};
    std::string text = "The mesh holds " + off[0];
    if (off.size() > 1) text += " and " + off[1];
    return text + ": mesh with a smaller size for a true result.";
}

}  // namespace zor
