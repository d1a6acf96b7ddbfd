// Seeded random sections for the solver's sweeps, the same on every machine: a
// star-shaped concrete outline of 3 to 12 corners (convex or not), bars inside it with
// cover, and for some seeds a structural-steel shape inside, no bars, no concrete or no
// outline at all; random concrete and steel grades; meshed at about a twentieth of the
// section's extent.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "builders/steel_section.h"
#include "mesh/mesh_section.h"
#include "model/grades.h"
#include "model/model.h"
#include "model/platform_error.h"
#include "workspace/view_transform.h"

namespace zor::test {

// A 64-bit generator with its own uniform numbers, so that no library's distributions
// change the sections.
class SectionRandom {
public:
    explicit SectionRandom(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ULL + 1) {}
    double uniform() {  // [0, 1)
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return static_cast<double>((state_ * 0x2545F4914F6CDD1DULL) >> 11) / 9007199254740992.0;
    }
    double between(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    int upTo(int n) { return std::min(static_cast<int>(uniform() * n), n - 1); }  // 0 .. n-1

private:
    std::uint64_t state_;
};

struct RandomSection {
    Model model;
    std::string kind;  // what the seed gave: the outline's corners, bars, steel
};

namespace detail {

inline bool insidePolygon(const std::vector<TPOS>& p, double x, double y) {
    bool in = false;
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
        if ((p[i].Y > y) != (p[j].Y > y) && x < (p[j].X - p[i].X) * (y - p[i].Y) / (p[j].Y - p[i].Y) + p[i].X) in = !in;
    }
    return in;
}

inline double distanceToEdges(const std::vector<TPOS>& p, double x, double y) {
    double d = 1e300;
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
        const double ex = p[i].X - p[j].X, ey = p[i].Y - p[j].Y;
        const double t = std::clamp(((x - p[j].X) * ex + (y - p[j].Y) * ey) / (ex * ex + ey * ey), 0.0, 1.0);
        d = std::min(d, std::hypot(x - p[j].X - t * ex, y - p[j].Y - t * ey));
    }
    return d;
}

inline void setOutline(TPOLYSHAPE& poly, const std::vector<TPOS>& points) {
    poly.PT = points;
    poly.PT.push_back(points.front());  // the spare slot
    poly.NPOINT = static_cast<int>(points.size());
}

}  // namespace detail

// The section of `seed`, meshed; none when its mesh fails (the seed is then skipped).
// `divisions` (when above 0) meshes it at that share of its extent instead.
inline std::optional<RandomSection> randomSection(std::uint64_t seed, double divisions = 0) {
    SectionRandom r(seed);
    RandomSection out;
    Model& m = out.model;
    FormCreateDefaults(m);
    CLEAR_MODEL(m);
    const int form = r.upTo(100);
    const bool concrete = form >= 6;   // 6 %: steel or bars without concrete
    const bool barsOnly = form < 3;    // 3 %: bars without any outline
    const bool steel = !barsOnly && (!concrete || form >= 70);  // 30 % with a steel shape
    const bool bars = barsOnly || (concrete ? r.uniform() >= 0.08 : r.uniform() < 0.5);  // 8 % plain concrete

    // The outline: corners at sorted angles round the origin, each at its own radius.
    const double size = r.between(150, 800);
    const double stretch = r.between(0.5, 1.5);
    const int corners = 3 + r.upTo(10);
    std::vector<double> angles;
    for (int k = 0; k < corners; ++k) angles.push_back(2 * std::numbers::pi * (k + r.between(-0.3, 0.3)) / corners);
    std::sort(angles.begin(), angles.end());
    std::vector<TPOS> outline;
    for (double a : angles) {
        const double radius = size * r.between(0.45, 1.0);
        outline.push_back({radius * std::cos(a) * stretch, radius * std::sin(a)});
    }
    out.kind = barsOnly ? "bars only" : concrete ? std::to_string(corners) + " corners" : "no concrete";
    if (concrete) detail::setOutline(m.POLY, outline);

    if (steel) {
        const int shape = r.upTo(STEEL_SHAPES);
        SteelSectionInput in = steelSectionDefaults(shape);
        // Scaled down until it lies inside the outline.
        double scale = r.between(0.3, 1.0) * size / 600;
        for (int tries = 0; tries < 12; ++tries, scale *= 0.75) {
            SteelSectionInput s = in;
            for (double* v : {&s.B, &s.H, &s.D, &s.W, &s.T, &s.t, &s.Wt, &s.Wb, &s.Tt, &s.Tb}) *v *= scale;
            Model trial = m;
            try {
                FORM_STEEL_SECTION(trial, shape, s);
            } catch (const PlatformError&) {
                continue;
            }
            bool fits = trial.STEELPOLY.NPOINT > 0;
            for (int i = 0; fits && i < trial.STEELPOLY.NPOINT && concrete; ++i) {
                const TPOS& p = trial.STEELPOLY.PT[static_cast<std::size_t>(i)];
                fits = detail::insidePolygon(outline, p.X, p.Y) && detail::distanceToEdges(outline, p.X, p.Y) > 20;
            }
            if (fits) {
                m.STEELPOLY = trial.STEELPOLY;
                out.kind += ", steel shape " + std::to_string(shape);
                break;
            }
        }
    }

    if (bars) {
        static constexpr double DIAMETERS[] = {12, 16, 20, 25, 32, 40};
        const int count = 1 + r.upTo(24);
        const double cover = concrete ? r.between(30, 60) : 0;
        int placed = 0;
        for (int tries = 0; tries < 400 && placed < count; ++tries) {
            const double db = DIAMETERS[r.upTo(6)];
            const double x = r.between(-size, size) * stretch, y = r.between(-size, size);
            if (concrete && (!detail::insidePolygon(outline, x, y) || detail::distanceToEdges(outline, x, y) < cover + db / 2))
                continue;
            if (!concrete && std::hypot(x, y) > size) continue;
            bool apart = true;
            for (int i = 1; apart && i <= m.NBAR; ++i)
                apart = std::hypot(m.BAR[static_cast<std::size_t>(i)].X - x, m.BAR[static_cast<std::size_t>(i)].Y - y) > 2 * db;
            if (!apart) continue;
            ensureSlots(m.BAR, ++m.NBAR);
            m.BAR[static_cast<std::size_t>(m.NBAR)] = TBAR{x, y, db};
            ++placed;
        }
        out.kind += ", " + std::to_string(placed) + " bars";
    }

    CALC_POLY_CENTER_POINT(m);
    CALC_POLY_ZONE(m, 1000, 800);
    const double extent = std::max(static_cast<double>(m.XMAX) - m.XMIN, static_cast<double>(m.YMAX) - m.YMIN);
    const double drawn = r.between(14, 26);
    m.MESH_SIZE = m.MESH_H = extent / (divisions > 0 ? divisions : drawn);
    try {
        meshSection(m, MeshGrades{1 + r.upTo(17), 1 + r.upTo(5), 1 + r.upTo(5)}, [](const std::string&) {});
        GEN_FIB_MAT(m);
    } catch (const PlatformError&) {
        return std::nullopt;
    }
    if (m.NFIB == 0) return std::nullopt;
    return out;
}

}  // namespace zor::test
