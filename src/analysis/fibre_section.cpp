/*
 * Builds the solver's snapshot of a meshed section, sums the stresses a strain plane gives it,
 * refuses sections the solver cannot run on, and writes back what solver calls leave. sectionOf
 * copies the model's fibres and check points, which are numbered from 1, into arrays numbered from
 * 0. formPatches then reorders the fibres into the P* arrays by patch, and FIBRE maps each
 * position back to its fibre. resultantsOf reads that layout to skip concrete patches in tension,
 * yet keeps each force under the fibre's own index so the sums run in fibre order. storeAfterRun
 * wraps a run so that its SolverTrace reaches the model through storeTrace whether the run returns
 * or throws.
 */
#include "analysis/fibre_section.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numeric>

#include "model/platform_error.h"

namespace zor {

namespace {

// About this many fibres to a patch: few enough that a patch is small against the
// section, many enough that the test per patch costs little.
constexpr double FIBRES_PER_PATCH = 48;

// Lays a cells by cells grid over the fibres' bounding box, one layer for concrete and one for the
// rest, and stable-sorts the fibres by grid key so that fibre order holds within a patch. Each run
// of equal keys becomes one patch. It appends to the P* arrays and patches without clearing them,
// so it expects a section built afresh.
void formPatches(FibreSection& s) {
    const int n = s.fibres();
    if (n == 0) return;
    const auto [xlo, xhi] = std::minmax_element(s.X.begin(), s.X.end());
    const auto [ylo, yhi] = std::minmax_element(s.Y.begin(), s.Y.end());
    // For example, n = 4800 gives sqrt(100) = 10 cells a side, about 48 fibres a cell. Any n below
    // 192 gives 1, since n / 48 must reach 4 before the root reaches 2.
    const int cells = std::max(1, static_cast<int>(std::sqrt(n / FIBRES_PER_PATCH)));
    const double dx = (*xhi - *xlo) / cells, dy = (*yhi - *ylo) / cells;
    // A box with no extent along an axis (d = 0) puts every fibre in cell 0. The clamp keeps the
    // fibre at the upper bound, whose quotient is exactly cells, in the last cell.
    auto cell = [&](double v, double lo, double d) {
        return d > 0 ? std::clamp(static_cast<int>((v - lo) / d), 0, cells - 1) : 0;
    };
    std::vector<int> key(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const int rest = s.TY[i] == TY_CONCRETE ? 0 : 1;
        // The key orders by layer, then row, then column, so all concrete patches come before the
        // rest and no patch mixes the two layers.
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
        // A new patch opens where the key changes, its box starting at the first fibre's point;
        // the lines below widen it to each fibre it takes.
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

// A negative NFIB reserves nothing and the loop below never runs, so such a section has no fibres.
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

// pass.forces is resized but not cleared: unmarked entries keep old values, which the sums below
// never read because only marked fibres are added.
std::array<double, 3> resultantsOf(const FibreSection& section, const std::array<double, 3>& plane, StressPass& pass) {
    // A copy of its own, which the stores below cannot touch: the plane stays in registers.
    const std::array<double, 3> a = plane;
    const int n = section.fibres();
    const auto size = static_cast<std::size_t>(n);
    pass.forces.resize(size);
    // One bit per fibre, rounded up with a spare word: n = 130 gives 3 words, covering bits 0 to
    // 191.
    pass.stressed.assign(size / 64 + 1, 0);
    double* SA = pass.forces.data();
    std::uint64_t* marks = pass.stressed.data();
    const double* PX = section.PX.data();
    const double* PY = section.PY.data();
    const int* PTY = section.PTY.data();
    const double* PSTRENGTH = section.PSTRENGTH.data();
    const double* PEPS_0 = section.PEPS_0.data();
    const double* PAREA = section.PAREA.data();
    const int* FIBRE = section.FIBRE.data();
    for (const FibreSection::Patch& p : section.patches) {
        if (p.withoutStress(a)) continue;
        for (int k = p.begin; k < p.end; ++k) {
            // The terms are summed in the same order as FibreSection::strain, so the strain
            // matches what storeTrace later writes.
            const double eps = a[1] * PX[k] + a[0] + a[2] * PY[k];
            const double sa = FibreSection::lawStress(PTY[k], PSTRENGTH[k], PEPS_0[k], eps) * PAREA[k];
            // A fibre with no force stays unmarked, so an unstrained or cracked fibre costs
            // nothing in the sums.
            if (sa == 0) continue;
            const int i = FIBRE[k];
            SA[i] = sa;
            marks[i / 64] |= std::uint64_t{1} << (i % 64);
        }
    }
    const double* X = section.X.data();
    const double* Y = section.Y.data();
    double s1 = 0, s2 = 0, s3 = 0;
    // countr_zero gives the lowest set bit and bits &= bits - 1 clears it, so fibres come in
    // rising index whatever the patch order. For example, bits 0b1010 give i = 1, then i = 3.
    for (int w = 0; w <= n / 64; ++w) {
        for (std::uint64_t bits = marks[w]; bits != 0; bits &= bits - 1) {
            const int i = w * 64 + std::countr_zero(bits);
            const double sa = SA[i];
            s1 += sa;
            s2 += sa * X[i];
            s3 += sa * Y[i];
        }
    }
    return {s1, s2, s3};
}

namespace {

enum class Spread { Point, Line, Plane };

// How the fibres with stiffness (area times modulus) spread over the section. The section
// stiffness is singular exactly when they lie on one line or at one point: beyond its
// axial row it is their second moment of area about their centroid, which then has no
// extent across the line. Rounding leaves fibres set out on a line a trace off it, so a
// spread across below a millionth of the spread along counts as none.
Spread stiffnessSpread(const Model& m) {
    using LD = long double;  // squares of far-flung coordinates stay within its range
    LD W = 0, Sx = 0, Sy = 0;
    auto weight = [&](const TFIB& f) {
        const LD w = static_cast<LD>(f.E) * f.AREA;
        return w > 0 ? w : 0;
    };
    for (int i = 1; i <= m.NFIB; ++i) {
        const TFIB& f = m.FIB[static_cast<std::size_t>(i)];
        const LD w = weight(f);
        W += w;
        Sx += w * f.X;
        Sy += w * f.Y;
    }
    // A fibre with negative area times modulus weighs 0, so no positive stiffness at all counts as
    // a point.
    if (!(W > 0)) return Spread::Point;
    const LD xc = Sx / W, yc = Sy / W;
    LD Ixx = 0, Iyy = 0, Ixy = 0;
    for (int i = 1; i <= m.NFIB; ++i) {
        const TFIB& f = m.FIB[static_cast<std::size_t>(i)];
        const LD w = weight(f), dx = f.X - xc, dy = f.Y - yc;
        Ixx += w * dx * dx;
        Iyy += w * dy * dy;
        Ixy += w * dx * dy;
    }
    // largest is the greater eigenvalue of the matrix [[Ixx, Ixy], [Ixy, Iyy]]. For Ixx = 4, Iyy =
    // 1, Ixy = 0: half = 1.5 and largest = 2.5 + 1.5 = 4. The determinant 4 exceeds 1e-12 times
    // 16, so the spread is a plane.
    const LD half = (Ixx - Iyy) / 2;
    const LD largest = (Ixx + Iyy) / 2 + std::sqrt(half * half + Ixy * Ixy);
    if (!(largest > 0)) return Spread::Point;
    // The smaller principal moment is (Ixx Iyy - Ixy^2) / largest.
    return Ixx * Iyy - Ixy * Ixy > 1e-12L * largest * largest ? Spread::Plane : Spread::Line;
}

}  // namespace

// The checks run in order: mesh, then area, then grades, then spread. With no fibres and nothing
// drawn, the first check passes and the area check refuses instead.
void checkSectionCanRun(const Model& m) {
    checkFibreLists(m);
    const bool drawn = m.POLY.NPOINT > 0 || m.STEELPOLY.NPOINT > 0 || m.NBAR > 0;
    if (m.NFIB == 0 && drawn) throw PlatformError("The section has no fibres: mesh it first (Fiber Section Mesh).");
    bool sized = false, carries = false;
    // Fibres without positive area are passed over; the loop stops at the first fibre that carries
    // load.
    for (int i = 1; i <= m.NFIB && !carries; ++i) {
        const TFIB& f = m.FIB[static_cast<std::size_t>(i)];
        if (!(f.AREA > 0)) continue;
        sized = true;
        const double strength = f.TY == TY_CONCRETE ? f.FC : f.FY1;
        const bool knownType = f.TY == TY_CONCRETE || f.TY == TY_STEEL || f.TY == TY_REBAR;
        carries = knownType && f.E > 0 && strength > 0;
    }
    if (!sized) {
        throw PlatformError("The section has no fibre that can carry load (no concrete, no steel and no bar larger "
                            "than 0 mm): build one, then mesh it (Fiber Section Mesh).");
    }
    if (!carries) {
        throw PlatformError("The section's fibres cannot carry load: their grades have no strength or no modulus "
                            "(Material Setting); mesh again after changing them.");
    }
    switch (stiffnessSpread(m)) {
        case Spread::Point:
            throw PlatformError("The fibres that carry the section's load all lie at one point, so it cannot carry "
                                "bending: add bars or an outline around them, then mesh it again (Fiber Section Mesh).");
        case Spread::Line:
            throw PlatformError("The fibres that carry the section's load all lie on one line, so it cannot carry "
                                "bending across that line: add bars or an outline off the line, then mesh it again "
                                "(Fiber Section Mesh).");
        case Spread::Plane: break;
    }
}

// Only the planes the later trace set replace this one's; a plane it never set keeps the earlier
// value.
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

// Fibre i of the section is model fibre i + 1. Its STRESS comes from the section's stored law at
// the plane's strain, not from the model's current fields.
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
