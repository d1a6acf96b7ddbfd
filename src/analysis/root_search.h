// Brent's root search on a bracket: bisection's certainty, with secant and inverse
// quadratic steps where the function lets them through.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace zor {

struct RootPoint {
    double x = 0, f = 0;
};

// The bracket a search ends with: `best` has the smallest |f| met, `other` the value of
// the other sign (or 0) at the bracket's other end.
struct RootBracket {
    RootPoint best, other;
};

// Searches f for a root between a and b, whose values lie on either side of 0 (or one of
// them is 0), with one call of f a step. Stops once |f| <= ftol, the bracket is no wider
// than xtol (or than the rounding of x), or after `calls` steps.
template <class F>
RootBracket brentRoot(const F& f, RootPoint a, RootPoint b, double xtol, double ftol, int calls) {
    if (std::fabs(a.f) < std::fabs(b.f)) std::swap(a, b);
    // b: the best so far; c: the other end of the bracket; a: the step before b.
    RootPoint c = a;
    double d = b.x - a.x, e = d;
    for (int call = 0;; ++call) {
        if ((b.f > 0) == (c.f > 0) && b.f != 0) {
            c = a;
            d = e = b.x - a.x;
        }
        if (std::fabs(c.f) < std::fabs(b.f)) {
            a = b;
            b = c;
            c = a;
        }
        const double tol = 2 * std::numeric_limits<double>::epsilon() * std::fabs(b.x) + xtol / 2;
        const double half = (c.x - b.x) / 2;
        if (std::fabs(half) <= tol || std::fabs(b.f) <= ftol || call >= calls) return {b, c};
        if (std::fabs(e) >= tol && std::fabs(a.f) > std::fabs(b.f)) {
            const double s = b.f / a.f;
            double p, q;
            if (a.x == c.x) {
                p = 2 * half * s;
                q = 1 - s;
            } else {
                const double qa = a.f / c.f, r = b.f / c.f;
                p = s * (2 * half * qa * (qa - r) - (b.x - a.x) * (r - 1));
                q = (qa - 1) * (r - 1) * (s - 1);
            }
            if (p > 0) q = -q;
            else p = -p;
            if (2 * p < std::min(3 * half * q - std::fabs(tol * q), std::fabs(e * q))) {
                e = d;
                d = p / q;
            } else {
                d = half;
                e = d;
            }
        } else {
            d = half;
            e = d;
        }
        a = b;
        const double x = b.x + (std::fabs(d) > tol ? d : (half > 0 ? tol : -tol));
        b = {x, f(x)};
    }
}

}  // namespace zor
