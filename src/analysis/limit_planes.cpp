#include "analysis/limit_planes.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "analysis/parallel_runs.h"
#include "analysis/root_search.h"
#include "model/numbers.h"
#include "model/platform_error.h"
#include "model/work_progress.h"

namespace zor {

namespace {

// The depths r of the search: the neutral axis at the depth w e^r from the most
// compressed limit point. From LOW (for a direction), where the fibre nearest that point
// yields in tension and with it every fibre on the section's side of it, one unit down the
// plane of LOW is shifted into tension until every fibre yields: what the fibres at the
// most compressed point (a bar on a corner) or beyond it (a bar outside the outline)
// still carry is let go, along the straight piece to the tension load. LOW lies no lower
// than R_LOWEST, e^-15 of the width: fibres nearer the point than that are let go by the
// shift. R_HIGH lies so far beyond the section that its strain is uniform to the last bit.
constexpr double R_LOWEST = -15;
constexpr double R_HIGH = 40;
// The searches stop at these shares of the section's force and moment scale (of the
// force sought, where that is larger than a thousandth of the scale), and at these
// angles (radians). Where the moments jump across the direction sought (a straight piece
// of the surface), the directions narrow down to JUMP_WIDTH.
constexpr double FORCE_SHARE = 1e-12;
constexpr double ANGLE_TOLERANCE = 1e-10;
constexpr double JUMP_WIDTH = 1e-9;
// The ultimate strain of a section without check points: beyond any yield strain by far.
constexpr double STRAIN_WITHOUT_LIMIT = 0.1;
// A fraction below this share of the corner's is none: the load leaves the surface at the
// zero load itself.
constexpr double LEAST_SHARE = 1e-7;
// The most steps a search may take: far beyond what a bracket needs to narrow to its
// tolerance, a bound on a search that meets a surface it cannot follow. And the most
// trial planes all the searches of one LimitPlanes may try (a fraction takes some
// hundreds, a few thousand where the limit states fold).
constexpr int SEARCH_CALLS = 100;
constexpr int PASSES_AT_MOST = 20000;

double cross(const std::array<double, 2>& u, const std::array<double, 2>& v) { return u[0] * v[1] - u[1] * v[0]; }
double dot(const std::array<double, 2>& u, const std::array<double, 2>& v) { return u[0] * v[0] + u[1] * v[1]; }

// Andrew's monotone chain: the convex hull of the points, counter-clockwise.
std::vector<std::array<double, 2>> convexHull(std::vector<std::array<double, 2>> p) {
    std::sort(p.begin(), p.end());
    p.erase(std::unique(p.begin(), p.end()), p.end());
    if (p.size() < 3) return p;
    auto turn = [](const std::array<double, 2>& o, const std::array<double, 2>& a, const std::array<double, 2>& b) {
        return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0]);
    };
    std::vector<std::array<double, 2>> h(2 * p.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && turn(h[k - 2], h[k - 1], p[i]) <= 0) --k;
        h[k++] = p[i];
    }
    for (std::size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && turn(h[k - 2], h[k - 1], p[i - 1]) <= 0) --k;
        h[k++] = p[i - 1];
    }
    h.resize(k - 1);
    return h;
}

}  // namespace

LimitPlanes::LimitPlanes(const FibreSection& section, StressPass& pass) : section_(section), pass_(pass) {
    std::vector<std::array<double, 2>> points;
    if (section.checkPoints() > 0) {
        for (int i = 0; i < section.checkPoints(); ++i) points.push_back({section.CX[i], section.CY[i]});
        ultimate_ = ULTIMATE_STRAIN;
    } else {
        // Bars without an outline: nothing limits the strain of steel, and the limit
        // states are those of a strain so large that every bar yields but where the
        // neutral axis passes; it is taken at the bars' edges, so that the most
        // compressed bar yields too.
        for (int i = 0; i < section.fibres(); ++i) {
            const double radius = std::sqrt(std::fabs(section.AREA[i]) / std::numbers::pi);
            for (int k = 0; k < 16; ++k) {
                const double a = 2 * std::numbers::pi * k / 16;
                points.push_back({section.X[i] + radius * std::cos(a), section.Y[i] + radius * std::sin(a)});
            }
        }
        ultimate_ = STRAIN_WITHOUT_LIMIT;
    }
    hull_ = convexHull(std::move(points));
    std::vector<std::array<double, 2>> centres;
    for (int i = 0; i < section.fibres(); ++i) centres.push_back({section.X[i], section.Y[i]});
    fibreHull_ = convexHull(std::move(centres));
    double yieldStrain = 0, force = 0, reach = 0;
    for (int i = 0; i < section.fibres(); ++i) {
        force += std::fabs(section.AREA[i] * section.STRENGTH[i]);
        reach = std::max(reach, std::hypot(section.X[i], section.Y[i]));
        if (section.TY[i] == TY_STEEL || section.TY[i] == TY_REBAR)
            yieldStrain = std::max(yieldStrain, std::fabs(section.STRENGTH[i]) / STEEL_LAW_ES);
    }
    for (const auto& p : hull_) reach = std::max(reach, std::hypot(p[0], p[1]));
    forceScale_ = force;
    momentTolerance_ = FORCE_SHARE * force * std::max(reach, 1.0);
    tensionShift_ = 2 * (ultimate_ + yieldStrain);
    squash_ = stateOf({ultimate_, 0, 0});
    tension_ = stateOf({ultimate_ - tensionShift_, 0, 0});
}

LimitPlanes::LimitPlanes(const LimitPlanes& other, StressPass& pass)
    : section_(other.section_),
      pass_(pass),
      hull_(other.hull_),
      fibreHull_(other.fibreHull_),
      squash_(other.squash_),
      tension_(other.tension_),
      forceScale_(other.forceScale_),
      momentTolerance_(other.momentTolerance_),
      ultimate_(other.ultimate_),
      tensionShift_(other.tensionShift_) {}

LimitState LimitPlanes::stateOf(const std::array<double, 3>& plane) {
    pollCancel();
    if (++passes_ > PASSES_AT_MOST)
        throw PlatformError(Format("the search over the limit states found nothing in %d trial planes", {PASSES_AT_MOST}));
    const std::array<double, 3> R = resultantsOf(section_, plane, pass_);
    return {plane, {checked(R[0]), checked(R[1]), checked(R[2])}};
}

namespace {

// The largest and the least of the points' reach along (c, s).
std::pair<double, double> reachAlong(const std::vector<std::array<double, 2>>& points, double c, double s) {
    double most = -std::numeric_limits<double>::infinity(), least = std::numeric_limits<double>::infinity();
    for (const auto& p : points) {
        const double u = c * p[0] + s * p[1];
        most = std::max(most, u);
        least = std::min(least, u);
    }
    return {most, least};
}

}  // namespace

LimitPlanes::Meridian LimitPlanes::meridian(double phi) const {
    Meridian m;
    m.c = std::cos(phi);
    m.s = std::sin(phi);
    const auto [most, least] = reachAlong(hull_, m.c, m.s);
    m.most = most;
    m.width = most > least ? most - least : 1.0;
    double nearest = std::numeric_limits<double>::infinity();
    for (int i = 0; i < section_.fibres(); ++i) {
        const double depth = most - (m.c * section_.X[i] + m.s * section_.Y[i]);
        if (depth > 0) nearest = std::min(nearest, depth);
        else m.beyond = std::max(m.beyond, -depth);
    }
    // Where the nearest fibre's strain is the ultimate one less tensionShift_.
    m.low = std::isfinite(nearest) ? std::clamp(std::log(ultimate_ * nearest / (tensionShift_ * m.width)), R_LOWEST, R_HIGH - 1)
                                   : R_LOWEST;
    return m;
}

std::array<double, 3> LimitPlanes::plane(const Meridian& m, double r) const {
    const double k = ultimate_ * std::exp(-std::max(r, m.low)) / m.width;
    std::array<double, 3> a{ultimate_ - k * m.most, k * m.c, k * m.s};
    if (r < m.low) a[0] -= std::min(m.low - r, 1.0) * (tensionShift_ + k * m.beyond);
    return a;
}

std::array<double, 2> LimitPlanes::centreAt(double N) const {
    const double span = squash_.R[0] - tension_.R[0];
    const double t = span > 0 ? std::clamp((N - tension_.R[0]) / span, 0.0, 1.0) : 0.0;
    return {tension_.R[1] + t * (squash_.R[1] - tension_.R[1]), tension_.R[2] + t * (squash_.R[2] - tension_.R[2])};
}

double LimitPlanes::forceTolerance(double N) const { return FORCE_SHARE * std::max(std::fabs(N), 1e-3 * forceScale_); }

std::optional<LimitPlanes::Sliced> LimitPlanes::withForce(double phi, double N, std::optional<double> rHint) {
    const double tolerance = forceTolerance(N);
    if (N > squash_.R[0] + tolerance || N < tension_.R[0] - tolerance) return std::nullopt;
    if (N >= squash_.R[0] - tolerance) return Sliced{squash_, R_HIGH};
    // The axial force never falls as r grows (the strains only rise): step from the hint
    // until the force is passed, then narrow the bracket.
    const Meridian meridianOf = meridian(phi);
    const double bottom = meridianOf.low - 1;
    std::vector<Sliced> met;
    auto at = [&](double r) {
        met.push_back({stateOf(plane(meridianOf, r)), r});
        return met.back().state.R[0] - N;
    };
    auto found = [&](const RootPoint& p) -> Sliced {
        for (const Sliced& s : met)
            if (s.r == p.x) return s;
        return {squash_, R_HIGH};
    };
    const double r0 = std::clamp(rHint.value_or(lastR_.value_or(-1.0)), bottom, R_HIGH);
    RootPoint lo{r0, at(r0)}, hi = lo;
    if (std::fabs(lo.f) <= tolerance) return found(lo);
    double step = 0.25;
    if (lo.f < 0) {
        for (;;) {
            const double r = lo.x + step;
            if (r >= R_HIGH) {
                hi = {R_HIGH, squash_.R[0] - N};
                met.push_back({squash_, R_HIGH});
                break;
            }
            hi = {r, at(r)};
            if (hi.f >= 0) break;
            lo = hi;
            step *= 2;
        }
    } else {
        for (;;) {
            const double r = std::max(hi.x - step, bottom);
            lo = {r, at(r)};
            if (lo.f <= 0) break;
            if (r == bottom) return std::nullopt;
            hi = lo;
            step *= 2;
        }
    }
    const RootBracket b = brentRoot([&](double r) { return at(r); }, lo, hi, 1e-12, tolerance, SEARCH_CALLS);
    const Sliced s = found(b.best);
    lastR_ = s.r;
    return s;
}

LimitPlanes::Slice LimitPlanes::sliceAt(double N, int directions, int threads) {
    // Each direction starts its search from the same depth, so that it comes out the same
    // whichever thread finds it.
    std::vector<std::optional<Sliced>> found(static_cast<std::size_t>(std::max(directions, 0)));
    auto direction = [&](LimitPlanes& planes, int k) {
        found[static_cast<std::size_t>(k)] = planes.withForce(2 * std::numbers::pi * k / directions, N, -1.0);
    };
    if (threads <= 1) {
        for (int k = 0; k < directions; ++k) direction(*this, k);
    } else {
        std::vector<std::string> errors(found.size());
        runIndependent(directions, threads, [&](int k) {
            StressPass pass;
            LimitPlanes planes(*this, pass);
            try {
                direction(planes, k);
            } catch (const PlatformError& e) {
                errors[static_cast<std::size_t>(k)] = e.text();
            }
        });
        for (const std::string& e : errors)
            if (!e.empty()) throw PlatformError(e);
    }
    Slice slice;
    for (int k = 0; k < directions; ++k)
        if (const std::optional<Sliced>& s = found[static_cast<std::size_t>(k)]) slice.push_back({2 * std::numbers::pi * k / directions, *s});
    return slice;
}

std::optional<LimitPlanes::Crossing> LimitPlanes::towards(double N, const std::array<double, 2>& centre,
                                                           const std::array<double, 2>& u, bool centreCarried,
                                                           const Slice* round, std::optional<double> phiHint) {
    // The limit states at N, direction by direction, trace a closed curve of moments round
    // the centre. Between two directions tried the curve is taken as straight, and the
    // farthest edge that the ray from the centre passes through is narrowed down by
    // directions between its ends until one lies on the ray; where the moments jump (a
    // straight piece of the surface), the edge is as far as it narrows, and the capacity
    // lies on it.
    struct Sample {
        double phi = 0, e = 0;
        std::array<double, 2> v{};  // the moments' offset from the centre
        Sliced sliced;
    };
    auto sample = [&](double phi, const Sliced& s) {
        Sample x{phi, 0, {s.state.R[1] - centre[0], s.state.R[2] - centre[1]}, s};
        x.e = std::hypot(x.v[0], x.v[1]) <= momentTolerance_ ? 0 : std::atan2(cross(u, x.v), dot(u, x.v));
        return x;
    };
    auto at = [&](double phi, std::optional<double> rHint = std::nullopt) -> std::optional<Sample> {
        const std::optional<Sliced> s = withForce(phi, N, rHint);
        if (!s) return std::nullopt;
        return sample(phi, *s);
    };
    auto onRay = [&](const Sample& x) { return std::fabs(x.e) <= ANGLE_TOLERANCE && dot(u, x.v) > momentTolerance_; };
    auto crossingOf = [&](const Sample& x) { return Crossing{x.sliced.state, x.phi, x.sliced.r, std::max(dot(u, x.v), 0.0)}; };
    // Where the ray passes through the edge from a to b: the share t of the edge and the
    // distance from the centre.
    struct Hit {
        double t, length;
    };
    auto hit = [&](const Sample& a, const Sample& b) -> std::optional<Hit> {
        const std::array<double, 2> d{b.v[0] - a.v[0], b.v[1] - a.v[1]};
        const double across = cross(u, d);
        if (across == 0) return std::nullopt;
        // A share a rounding beyond the edge's ends still meets it: the ray may pass
        // through the corner between two edges.
        const double t = std::clamp(-cross(u, a.v) / across, 0.0, 1.0);
        if (std::fabs(cross(u, {a.v[0] + t * d[0], a.v[1] + t * d[1]})) > 1e-12 * (std::hypot(a.v[0], a.v[1]) + std::hypot(b.v[0], b.v[1])))
            return std::nullopt;
        const double length = dot(u, {a.v[0] + t * d[0], a.v[1] + t * d[1]});
        if (!(length > 0)) return std::nullopt;
        return Hit{t, length};
    };

    const double start = round ? 0.0 : phiHint.value_or(std::atan2(u[1], u[0]));
    const double turn = 2 * std::numbers::pi;
    // The directions tried, in order of phi; `closed` once they go round the circle, so
    // that the last joins the first.
    std::vector<Sample> tried;
    bool closed = false;
    auto keep = [&](Sample x) {
        if (closed) x.phi = start + std::fmod(std::fmod(x.phi - start, turn) + turn, turn);
        tried.insert(std::upper_bound(tried.begin(), tried.end(), x, [](const Sample& a, const Sample& b) { return a.phi < b.phi; }), x);
    };

    if (round) {
        closed = true;
        for (const Direction& d : *round) {
            const Sample x = sample(d.phi, d.sliced);
            if (onRay(x)) return crossingOf(x);
            keep(x);
        }
    }
    // The quick way: steps from the start as if the moments turned with the direction,
    // then by the secant, until two directions lie on either side of the ray.
    std::optional<Sample> a = round ? std::nullopt : at(start);
    if (a) {
        if (onRay(*a)) return crossingOf(*a);
        keep(*a);
        std::optional<Sample> previous;
        for (int k = 0; k < 6; ++k) {
            double slope = 1;
            if (previous && previous->phi != a->phi) {
                const double s = (a->e - previous->e) / (a->phi - previous->phi);
                if (s > 1e-3 && s < 1e3) slope = s;
            }
            const double step = std::clamp(-a->e / slope, -std::numbers::pi / 2, std::numbers::pi / 2);
            const std::optional<Sample> b = at(a->phi + step);
            if (!b) break;
            if (onRay(*b)) return crossingOf(*b);
            keep(*b);
            if (hit(*a, *b)) break;
            previous = a;
            a = b;
        }
    }
    // Round the circle, once no edge between the directions tried meets the ray.
    auto goRound = [&] {
        const std::vector<Sample> local = tried;
        tried.clear();
        closed = true;
        for (const Sample& x : local) keep(x);
        for (int k = 0; k < DIRECTIONS_AROUND; ++k)
            if (const std::optional<Sample> x = at(start + turn * k / DIRECTIONS_AROUND)) keep(*x);
    };

    // Narrow the farthest edge the ray passes through down to the direction where it
    // does, by false position, halving instead when one end has stayed twice.
    double lastLo = 0, lastHi = 0;
    int stayed = 0;
    for (int call = 0; call < SEARCH_CALLS; ++call) {
        std::optional<std::pair<std::size_t, Hit>> farthest;
        const std::size_t edges = closed ? tried.size() : tried.size() - std::min<std::size_t>(tried.size(), 1);
        for (std::size_t i = 0; i < edges; ++i) {
            Sample b = tried[(i + 1) % tried.size()];
            if (i + 1 == tried.size()) b.phi += turn;
            const std::optional<Hit> h = hit(tried[i], b);
            if (h && (!farthest || h->length > farthest->second.length)) farthest = {{i, *h}};
        }
        if (!farthest) {
            if (!closed) {
                goRound();
                continue;
            }
            // No limit state lies toward u: the centre lies outside them, or on them,
            // where the surface carries nothing further toward u.
            if (!centreCarried || tried.empty()) return std::nullopt;
            const Sample& nearest = *std::min_element(tried.begin(), tried.end(),
                                                      [&](const Sample& x, const Sample& y) { return dot(u, x.v) < dot(u, y.v); });
            Crossing c = crossingOf(nearest);
            c.length = 0;
            return c;
        }
        const auto [i, h] = *farthest;
        const Sample& lo = tried[i];
        Sample hi = tried[(i + 1) % tried.size()];
        if (i + 1 == tried.size()) hi.phi += turn;
        if (hi.phi - lo.phi <= JUMP_WIDTH) {
            // The moments jump across u between two limit states of (almost) one direction:
            // the capacity lies on the straight piece between them.
            Crossing c = crossingOf(h.t <= 0.5 ? lo : hi);
            for (int k = 0; k < 3; ++k) c.state.R[k] = lo.sliced.state.R[k] + h.t * (hi.sliced.state.R[k] - lo.sliced.state.R[k]);
            c.length = h.length;
            return c;
        }
        stayed = call > 0 && (lo.phi == lastLo || hi.phi == lastHi) ? stayed + 1 : 0;
        lastLo = lo.phi;
        lastHi = hi.phi;
        const double share = stayed >= 2 ? 0.5 : std::clamp(h.t, 1e-3, 1 - 1e-3);
        if (stayed >= 2) stayed = 0;
        // Its depth lies near the ends' depths.
        const std::optional<Sample> m = at(lo.phi + share * (hi.phi - lo.phi), lo.sliced.r + share * (hi.sliced.r - lo.sliced.r));
        if (!m) return std::nullopt;
        if (onRay(*m)) return crossingOf(*m);
        keep(*m);
    }
    return std::nullopt;
}

std::optional<LimitPlanes::Fraction> LimitPlanes::fractionOf(const std::array<double, 3>& L, double hint) {
    const std::optional<Fraction> quick = searchFraction(L, hint, false);
    if (!quick || !(quick->lamda > 0) || L[0] == 0) return quick;
    // Gone round at the fraction found, the limit states must reach no further along the
    // load than it.
    const double N = quick->lamda * L[0];
    const std::array<double, 2> O = centreAt(N);
    const std::array<double, 2> D{quick->lamda * L[1] - O[0], quick->lamda * L[2] - O[1]};
    const double offset = std::hypot(D[0], D[1]);
    if (offset <= momentTolerance_) return quick;
    const Slice round = sliceAt(N, DIRECTIONS_AROUND);
    const std::optional<Crossing> c = towards(N, O, {D[0] / offset, D[1] / offset}, true, &round);
    if (!c || offset >= c->length * (1 - 1e-9)) return quick;
    return searchFraction(L, quick->lamda, true);
}

std::optional<LimitPlanes::Fraction> LimitPlanes::searchFraction(const std::array<double, 3>& L, double hint,
                                                                 bool roundEveryForce) {
    const double P = L[0];
    const std::array<double, 2> ML{L[1], L[2]};
    const double moment = std::hypot(ML[0], ML[1]);
    if (P == 0) {
        // The load lies in the plane of no axial force: its capacity is the moment
        // capacity there, about no moment at all.
        if (moment == 0) return std::nullopt;
        const Slice round = sliceAt(0, DIRECTIONS_AROUND);
        const std::optional<Crossing> c = towards(0, {0, 0}, {ML[0] / moment, ML[1] / moment}, true, &round);
        if (!c) return std::nullopt;
        return Fraction{c->length / moment, c->state};
    }
    // Beyond its corner's axial force no fraction of the load is carried; a section
    // without tension capacity carries no fraction of a tension load at all.
    const LimitState& corner = P > 0 ? squash_ : tension_;
    const double most = corner.R[0] / P;
    const LimitState none{};
    if (!(most > 0)) return Fraction{0, none};

    // g(lamda) <= 0 where lamda L lies inside the surface: at the axial force lamda P the
    // load's moments lie no farther from the centre than the capacity in their direction.
    struct Trial {
        double lamda, g;
        std::optional<LimitState> state;
    };
    std::vector<Trial> met;
    std::optional<double> phiHint;
    auto capacityAt = [&](double N, const std::array<double, 2>& O, const std::array<double, 2>& u) {
        if (!roundEveryForce) return towards(N, O, u, true, nullptr, phiHint);
        const Slice round = sliceAt(N, DIRECTIONS_AROUND);
        return towards(N, O, u, true, &round);
    };
    auto g = [&](double lamda) {
        Trial t{lamda, 1, std::nullopt};
        const double N = lamda * P;
        if (lamda >= most) {
            const std::array<double, 2> D{lamda * ML[0] - corner.R[1], lamda * ML[1] - corner.R[2]};
            t.g = std::hypot(D[0], D[1]) <= momentTolerance_ ? -1 : 1;
            t.state = corner;
        } else {
            const std::array<double, 2> O = centreAt(N);
            const std::array<double, 2> D{lamda * ML[0] - O[0], lamda * ML[1] - O[1]};
            const double offset = std::hypot(D[0], D[1]);
            if (offset <= momentTolerance_) {
                t.g = -1;
            } else if (const std::optional<Crossing> c = capacityAt(N, O, {D[0] / offset, D[1] / offset})) {
                phiHint = c->phi;
                t.state = c->state;
                t.g = c->length > 0 ? offset / c->length - 1 : 1;
            }
        }
        met.push_back(t);
        return t.g;
    };

    RootPoint out{most, g(most)};
    if (out.f <= 0) return Fraction{most, corner};
    // Where the zero load lies on the surface (a section without tension capacity, or one
    // that carries no moment of one sense without axial force), a load that leaves there
    // at once has no fraction above 0.
    RootPoint in{LEAST_SHARE * most, g(LEAST_SHARE * most)};
    if (in.f > 0) return Fraction{0, none};
    if (hint > in.x && hint < out.x) {
        // Out from the hint, a little further each step, until the surface is passed.
        const RootPoint h{hint, g(hint)};
        (h.f <= 0 ? in : out) = h;
        double step = 1e-3;
        for (int k = 0; k < 8; ++k) {
            const double next = h.f <= 0 ? hint * (1 + step) : hint * (1 - step);
            if (next >= out.x || next <= in.x) break;
            const RootPoint p{next, g(next)};
            (p.f <= 0 ? in : out) = p;
            if ((p.f <= 0) != (h.f <= 0)) break;
            step *= 4;
        }
    }
    const RootBracket b = brentRoot(g, in, out, 1e-14 * most, 1e-13, SEARCH_CALLS);
    // The end inside the surface, or the nearer end when both are within the tolerance.
    const RootPoint& pick = b.best.f <= 0 || std::fabs(b.best.f) <= 1e-13 ? b.best : b.other;
    for (auto t = met.rbegin(); t != met.rend(); ++t) {
        if (t->lamda != pick.x) continue;
        if (t->state) return Fraction{pick.x, *t->state};
        break;
    }
    // The load's moments meet the centre there: any limit state at that axial force
    // carries them.
    const std::optional<Sliced> s = withForce(0, pick.x * P);
    if (!s) return std::nullopt;
    return Fraction{pick.x, s->state};
}

}  // namespace zor
