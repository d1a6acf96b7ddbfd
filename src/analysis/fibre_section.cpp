#include "analysis/fibre_section.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "model/platform_error.h"

namespace zor {

namespace {

// About this many fibres to a patch: few enough that a patch is small against the
// section, many enough that the test per patch costs little.
constexpr double FIBRES_PER_PATCH = 48;

void formPatches(FibreSection& s) {
    const int n = s.fibres();
    if (n == 0) return;
    const auto [xlo, xhi] = std::minmax_element(s.X.begin(), s.X.end());
    const auto [ylo, yhi] = std::minmax_element(s.Y.begin(), s.Y.end());
    const int cells = std::max(1, static_cast<int>(std::sqrt(n / FIBRES_PER_PATCH)));
    const double dx = (*xhi - *xlo) / cells, dy = (*yhi - *ylo) / cells;
    auto cell = [&](double v, double lo, double d) {
        return d > 0 ? std::clamp(static_cast<int>((v - lo) / d), 0, cells - 1) : 0;
    };
    std::vector<int> key(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const int rest = s.TY[i] == TY_CONCRETE ? 0 : 1;
        key[i] = (rest * cells + cell(s.Y[i], *ylo, dy)) * cells + cell(s.X[i], *xlo, dx);
    }
    s.FIBRE.resize(static_cast<std::size_t>(n));
    std::iota(s.FIBRE.begin(), s.FIBRE.end(), 0);
    std::stable_sort(s.FIBRE.begin(), s.FIBRE.end(), [&](int a, int b) { return key[a] < key[b]; });
    for (int k = 0; k < n; ++k) {
        const int i = s.FIBRE[k];
        s.PX.push_back(s.X[i]);
        s.PY.push_back(s.Y[i]);
        s.PAREA.push_back(s.AREA[i]);
        s.PSTRENGTH.push_back(s.STRENGTH[i]);
        s.PEPS_0.push_back(s.EPS_0[i]);
        s.PTY.push_back(s.TY[i]);
        if (k == 0 || key[i] != key[s.FIBRE[k - 1]]) {
            s.patches.push_back({k, k, s.X[i], s.X[i], s.Y[i], s.Y[i], true});
        }
        FibreSection::Patch& p = s.patches.back();
        p.end = k + 1;
        p.xmin = std::min(p.xmin, s.X[i]);
        p.xmax = std::max(p.xmax, s.X[i]);
        p.ymin = std::min(p.ymin, s.Y[i]);
        p.ymax = std::max(p.ymax, s.Y[i]);
        p.concrete = p.concrete && s.TY[i] == TY_CONCRETE;
    }
}

}  // namespace

FibreSection sectionOf(const Model& m) {
    checkFibreLists(m);
    FibreSection s;
    const auto nf = static_cast<std::size_t>(m.NFIB > 0 ? m.NFIB : 0);
    for (auto* v : {&s.X, &s.Y, &s.AREA, &s.E, &s.STRENGTH, &s.EPS_0}) v->reserve(nf);
    s.TY.reserve(nf);
    for (int i = 1; i <= m.NFIB; ++i) {
        const TFIB& f = m.FIB[static_cast<std::size_t>(i)];
        s.X.push_back(f.X);
        s.Y.push_back(f.Y);
        s.AREA.push_back(f.AREA);
        s.E.push_back(f.E);
        s.TY.push_back(f.TY);
        s.STRENGTH.push_back(f.TY == TY_CONCRETE ? f.FC : f.FY1);
        s.EPS_0.push_back(f.EPS_0);
    }
    for (int i = 1; i <= m.NCFIB; ++i) {
        const TCFIB& c = m.CFIB[static_cast<std::size_t>(i)];
        s.CX.push_back(c.X);
        s.CY.push_back(c.Y);
    }
    formPatches(s);
    return s;
}

void checkSectionCanRun(const Model& m) {
    checkFibreLists(m);
    const bool drawn = m.POLY.NPOINT > 0 || m.STEELPOLY.NPOINT > 0 || m.NBAR > 0;
    if (m.NFIB == 0 && drawn) throw PlatformError("The section has no fibres: mesh it first (Fiber Section Mesh).");
    bool sized = false;
    for (int i = 1; i <= m.NFIB; ++i) {
        const TFIB& f = m.FIB[static_cast<std::size_t>(i)];
        if (!(f.AREA > 0)) continue;
        sized = true;
        const double strength = f.TY == TY_CONCRETE ? f.FC : f.FY1;
        const bool knownType = f.TY == TY_CONCRETE || f.TY == TY_STEEL || f.TY == TY_REBAR;
        if (knownType && f.E > 0 && strength > 0) return;
    }
    if (!sized) {
        throw PlatformError("The section has no fibre that can carry load (no concrete, no steel and no bar larger "
                            "than 0 mm): build one, then mesh it (Fiber Section Mesh).");
    }
    throw PlatformError("The section's fibres cannot carry load: their grades have no strength or no modulus "
                        "(Material Setting); mesh again after changing them.");
}

void SolverTrace::after(const SolverTrace& later) {
    if (later.fibresSet) {
        fibresSet = true;
        fibrePlane = later.fibrePlane;
    }
    if (later.checksSet) {
        checksSet = true;
        checkPlane = later.checkPlane;
    }
}

void storeTrace(Model& m, const FibreSection& section, const SolverTrace& trace) {
    if (trace.fibresSet) {
        for (int i = 0; i < section.fibres(); ++i) {
            TFIB& f = m.FIB[static_cast<std::size_t>(i) + 1];
            f.EPS = section.strain(trace.fibrePlane, i);
            f.STRESS = section.stress(i, f.EPS);
        }
    }
    if (trace.checksSet) {
        for (int i = 0; i < section.checkPoints(); ++i) {
            m.CFIB[static_cast<std::size_t>(i) + 1].EPS = section.checkStrain(trace.checkPlane, i);
        }
    }
}

void storeAfterRun(Model& m, const FibreSection& section, const std::function<void(SolverTrace&)>& run) {
    SolverTrace trace;
    try {
        run(trace);
    } catch (...) {
        storeTrace(m, section, trace);
        throw;
    }
    storeTrace(m, section, trace);
}

}  // namespace zor
