// Checks of a section's capacity curves against what a capacity is, shared by the tests
// and the sweep tool: every run completes (or refuses a force that the section does not
// carry without a moment, as it should), every point solved again has a fraction of 1
// within the solver's tolerance, and no Myy-Mzz point lies inside the curve through its
// neighbours unless the limit states themselves curve inward there.
#pragma once

#include <chrono>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "analysis/curves.h"
#include "analysis/limit_planes.h"
#include "analysis/load_fraction.h"
#include "analysis/solver.h"
#include "analysis/stress_laws.h"
#include "model/numbers.h"
#include "model/platform_error.h"

namespace zor::test {

struct CurveFindings {
    int runs = 0, points = 0;
    int rangeRefusals = 0;              // forces the section does not carry without a moment
    int concave = 0;                    // points inside their neighbours where the surface is
    std::vector<std::string> problems;  // what a capacity must not be
    double deepestDent = 0;             // share of the chord's distance
    double worstFraction = 0;           // |fraction - 1| of a point solved again
    double slowestPoint = 0;            // s, one point of a Myy-Mzz curve on one thread
    std::string slowestWhere;
};

// How far (a share of the chord's distance from the origin) point b lies inside the chord
// from a to c along the ray through b; 0 where it lies on or beyond it or the chord misses
// the ray.
inline double dentDepth(double ax, double ay, double bx, double by, double cx, double cy) {
    const double length = std::hypot(bx, by);
    if (length == 0) return 0;
    const double dx = bx / length, dy = by / length;
    const double ex = cx - ax, ey = cy - ay;
    const double across = dx * ey - dy * ex;
    if (across == 0) return 0;
    const double t = -(dx * ay - dy * ax) / across;
    if (t < 0 || t > 1) return 0;
    const double chord = dx * (ax + t * ex) + dy * (ay + t * ey);
    if (!(chord > 0) || length >= chord) return 0;
    return 1 - length / chord;
}

// Independently of the solver's searches: the moments (kNm) of the limit states at the
// axial force N (kN), direction by direction, a closed polygon. The strain gradient turns
// in `directions` steps; for each, the plane with the ultimate strain at the most
// compressed check point whose axial force is N is found by bisection on its steepness.
inline std::vector<std::array<double, 2>> limitStatePolygon(const FibreSection& section, double N, int directions) {
    StressPass pass;
    std::vector<std::array<double, 2>> moments;
    for (int k = 0; k <= directions; ++k) {
        const double phi = 2 * std::numbers::pi * k / directions, c = std::cos(phi), s = std::sin(phi);
        double reach = -1e300;
        for (int j = 0; j < section.checkPoints(); ++j) reach = std::max(reach, c * section.CX[j] + s * section.CY[j]);
        auto resultants = [&](double k) { return resultantsOf(section, {ULTIMATE_STRAIN - k * reach, k * c, k * s}, pass); };
        if (resultants(0)[0] < N * 1000) continue;
        double lo = 0, hi = 1e-6;
        for (int i = 0; i < 200 && resultants(hi)[0] > N * 1000; ++i) hi *= 2;
        for (int i = 0; i < 64; ++i) (resultants((lo + hi) / 2)[0] > N * 1000 ? lo : hi) = (lo + hi) / 2;
        const std::array<double, 3> R = resultants(lo);
        moments.push_back({R[1] / 1e6, R[2] / 1e6});
    }
    return moments;
}

// The farthest the polygon reaches from the origin along the moment direction alpha
// (radians; (MX, MY) along (sin alpha, cos alpha)); 0 where it does not reach along it.
inline double farthestAlong(const std::vector<std::array<double, 2>>& polygon, double alpha) {
    const std::array<double, 2> u{std::sin(alpha), std::cos(alpha)};
    double farthest = 0;
    for (std::size_t k = 0; k + 1 < polygon.size(); ++k) {
        const auto& a = polygon[k];
        const auto& b = polygon[k + 1];
        const double dx = b[0] - a[0], dy = b[1] - a[1];
        const double across = u[0] * dy - u[1] * dx;
        if (across == 0) continue;
        const double t = -(u[0] * a[1] - u[1] * a[0]) / across;
        if (t < -1e-9 || t > 1 + 1e-9) continue;  // through a corner, within rounding
        farthest = std::max(farthest, u[0] * (a[0] + t * dx) + u[1] * (a[1] + t * dy));
    }
    return farthest;
}

// Whether the moments (MX, MY) (kNm) lie inside the polygon of limit states: the number
// of times it winds round them.
inline bool insidePolygon(const std::vector<std::array<double, 2>>& polygon, double MX, double MY) {
    double turned = 0;
    for (std::size_t k = 0; k + 1 < polygon.size(); ++k) {
        const double a = std::atan2(polygon[k][1] - MY, polygon[k][0] - MX);
        const double b = std::atan2(polygon[k + 1][1] - MY, polygon[k + 1][0] - MX);
        double d = b - a;
        if (d > std::numbers::pi) d -= 2 * std::numbers::pi;
        if (d < -std::numbers::pi) d += 2 * std::numbers::pi;
        turned += d;
    }
    return std::fabs(turned) > std::numbers::pi;
}

// The point (P, MX, MY) solved again: its fraction should be 1.
inline void expectOnSurface(Model& m, double P, double MX, double MY, CurveFindings& f, const std::string& where) {
    double lamda = 0;
    try {
        lamda = CALC_LOAD_FRACTION(m, P, MX, MY);
    } catch (const PlatformError& e) {
        f.problems.push_back(where + ": solved again, refused: " + e.text());
        return;
    }
    f.worstFraction = std::max(f.worstFraction, std::fabs(lamda - 1));
    if (!(std::fabs(lamda - 1) <= FRACTION_TOLERANCE))
        f.problems.push_back(where + ": solved again, its fraction is " + FormatGeneral(lamda, 10, '.'));
}

// The Myy-Mzz curve at N (kN) in `steps` steps. `dentShare`: how far inside the chord of
// its neighbours a point may lie unless the limit states curve inward there too. With
// `timed`, each point is also found alone on one thread and timed.
inline void checkMyyMzz(Model& m, double N, int steps, double dentShare, CurveFindings& f, const std::string& where,
                        bool timed = false) {
    ++f.runs;
    m.NMM = steps;
    try {
        RUN_MM_CURVE_ANALYSIS(m, N);
    } catch (const PlatformError& e) {
        if (e.text().find("has no Myy-Mzz curve") != std::string::npos) {
            ++f.rangeRefusals;
        } else {
            f.problems.push_back(where + ": refused: " + e.text());
        }
        return;
    }
    const std::vector<double> MX(m.MM_X.begin(), m.MM_X.begin() + steps + 1), MY(m.MM_Y.begin(), m.MM_Y.begin() + steps + 1);
    // The concave parts are checked against the limit states themselves, where the
    // section has check points to limit them.
    std::optional<FibreSection> section;
    if (m.NCFIB > 0) section = sectionOf(m);
    std::optional<std::vector<std::array<double, 2>>> polygon;
    double largest = 0;
    for (int i = 0; i < steps; ++i) largest = std::max(largest, std::hypot(MX[static_cast<std::size_t>(i)], MY[static_cast<std::size_t>(i)]));
    for (int i = 0; i < steps; ++i) {
        ++f.points;
        const auto k = static_cast<std::size_t>(i);
        const std::string point = where + " point " + std::to_string(i);
        if (std::hypot(MX[k], MY[k]) > 1e-9 * largest) expectOnSurface(m, N, MX[k], MY[k], f, point);
        const auto a = static_cast<std::size_t>((i + steps - 1) % steps), c = static_cast<std::size_t>((i + 1) % steps);
        const double dent = dentDepth(MX[a], MY[a], MX[k], MY[k], MX[c], MY[c]);
        if (dent <= dentShare) continue;
        // A point inside the curve through its neighbours: the capacity only where the
        // limit states themselves curve inward there, reaching no further along its
        // direction.
        const double length = std::hypot(MX[k], MY[k]);
        if (section && !polygon) polygon = limitStatePolygon(*section, N, 3600);
        const double farthest = section ? farthestAlong(*polygon, i * 2 * std::numbers::pi / steps) : 0.0;
        if (section && std::fabs(farthest - length) <= 1e-3 * std::max(largest, 1e-9)) {
            ++f.concave;
            continue;
        }
        f.deepestDent = std::max(f.deepestDent, dent);
        f.problems.push_back(point + ": " + FormatGeneral(100 * dent, 3, '.') + " % inside its neighbours" +
                             (section ? ", where the limit states reach " + FormatGeneral(farthest, 8, '.') + " kNm" : ""));
    }
    if (!timed) return;
    const AxialLimits limits = axialLimits(m);
    const FibreSection fibres = sectionOf(m);
    for (int i = 0; i < steps; ++i) {
        const double a = i * 2 * std::numbers::pi / steps;
        const auto start = std::chrono::steady_clock::now();
        StressPass pass;
        LimitPlanes planes(fibres, pass);
        momentCapacity(planes, limits, {N, std::sin(a), std::cos(a)}, true);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (seconds > f.slowestPoint) {
            f.slowestPoint = seconds;
            f.slowestWhere = where + " point " + std::to_string(i);
        }
    }
}

// The P-M curve at ANG (degrees) in `steps` steps: every branch point solved again.
inline void checkPm(Model& m, double ANG, int steps, CurveFindings& f, const std::string& where) {
    ++f.runs;
    m.NPM = steps;
    try {
        RUN_PM_CURVE_ANALYSIS(m, ANG);
    } catch (const PlatformError& e) {
        f.problems.push_back(where + ": refused: " + e.text());
        return;
    }
    double largest = 0;
    for (int k = 1; k <= 2 * steps + 2; ++k)
        largest = std::max(largest, std::hypot(m.PM_MX[static_cast<std::size_t>(k)], m.PM_MY[static_cast<std::size_t>(k)]));
    for (int k = 2; k <= 2 * steps + 1; ++k) {
        ++f.points;
        const auto i = static_cast<std::size_t>(k);
        // A point at the zero load (a section without tension capacity) has no direction.
        if (std::fabs(m.PM_P[i]) + std::hypot(m.PM_MX[i], m.PM_MY[i]) / std::max(largest, 1.0) == 0) continue;
        expectOnSurface(m, m.PM_P[i], m.PM_MX[i], m.PM_MY[i], f, where + " point " + std::to_string(k));
    }
}

// The forces of a sweep: from the tension to the squash load, the corners included.
inline std::vector<double> sweepForces(const AxialLimits& limits) {
    std::vector<double> forces;
    for (double s : {0.9999, 0.999, 0.995, 0.99, 0.9, 0.5}) forces.push_back(s * limits.NMIN);
    for (double s : {0.0, 0.1, 0.3, 0.5, 0.7, 0.9, 0.99, 0.995, 0.999, 0.9999, 1.0}) forces.push_back(s * limits.NMAX);
    forces.push_back(limits.NMIN);
    return forces;
}

}  // namespace zor::test
