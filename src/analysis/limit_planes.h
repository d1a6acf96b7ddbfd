// The section's limit states, and the searches over them that give a load its fraction
// and an axial force its moment capacities.
//
// A limit state is a strain plane whose most compressed limit point is at the ultimate
// strain: the limit points are the outline's corners (the check points). Concrete may be
// strained no further; steel has no limit of its own, so bars without an outline take
// their limit at a strain far beyond yield at the bars' edges. The limit states of one
// direction of the strain gradient run from the uniform ultimate strain (the squash load)
// through ever deeper tension to every steel fibre yielding in tension (the tension
// load); together they form the capacity surface, with its corners at the squash and the
// tension load.
//
// The searches keep to brackets: the axial force of a direction's limit states never
// falls as the neutral axis moves away from the compressed side, and at a fixed axial
// force the moments run round the origin as the direction turns.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "analysis/fibre_section.h"

namespace zor {

// The directions of the strain gradient a search tries round the circle.
inline constexpr int DIRECTIONS_AROUND = 36;

struct LimitState {
    std::array<double, 3> plane{};  // strain at the centre, gradient along X, gradient along Y
    std::array<double, 3> R{};      // N, MX, MY (N, N mm, N mm)
};

class LimitPlanes {
public:
    LimitPlanes(const FibreSection& section, StressPass& pass);

    // The two corners of the surface: the uniform ultimate strain, and every steel fibre
    // yielding in tension with no concrete stressed.
    const LimitState& squash() const { return squash_; }
    const LimitState& tension() const { return tension_; }

    // The limit state of the direction phi that carries the axial force N (N), and its
    // depth r; none where N lies beyond what the direction's limit states carry.
    struct Sliced {
        LimitState state;
        double r = 0;
    };
    std::optional<Sliced> withForce(double phi, double N, std::optional<double> rHint = std::nullopt);

    // The limit states at the axial force N (N) in `directions` directions evenly round
    // the circle from phi = 0 (none where N lies beyond what a direction carries): the
    // curve of moments they trace, to search along many rays at one force. On up to
    // `threads` threads, with the same result on any number.
    struct Direction {
        double phi;
        Sliced sliced;
    };
    using Slice = std::vector<Direction>;
    Slice sliceAt(double N, int directions, int threads = 1);

    // The same limit states searched with another stress pass's room, for another thread.
    LimitPlanes(const LimitPlanes& other, StressPass& pass);

    // The limit state at the axial force N (N) whose moments lie on the ray from `centre`
    // in the direction u (N mm; u of length 1), the farthest where the ray meets several:
    // the moment capacity in that direction about that centre. `length` is its distance
    // from the centre. Where no limit state lies on the ray, a centre that the section
    // carries (`centreCarried`) lies on the surface, and its capacity toward u is 0;
    // otherwise there is none. Given `round` (sliceAt(N)), the search starts from the
    // farthest of its edges that the ray meets; otherwise it steps from the direction
    // `phiHint` (or that of u) to the first edge it meets, quicker where the curve runs
    // round the centre once, and goes round the circle only where it meets none.
    struct Crossing {
        LimitState state;
        double phi = 0, r = 0;
        double length = 0;
    };
    std::optional<Crossing> towards(double N, const std::array<double, 2>& centre, const std::array<double, 2>& u,
                                    bool centreCarried, const Slice* round = nullptr,
                                    std::optional<double> phiHint = std::nullopt);

    // The largest fraction lamda of the load L (N, N mm, N mm; not zero) that a limit
    // state, or a corner of the surface, carries, with that state; none where the search
    // finds no bracket. `hint`, when above 0, is where the search starts. The search
    // steps along the ray with the quick searches at each force, and checks the fraction
    // it finds by going round the circle there: where that finds the limit states reach
    // further (their curve folds, so that the quick search met a nearer edge), it searches
    // again going round at every force.
    struct Fraction {
        double lamda = 0;
        LimitState state;
    };
    std::optional<Fraction> fractionOf(const std::array<double, 3>& L, double hint = 0);

    // Stress passes run so far. Beyond a bound of some thousands the searches stop with
    // the platform's error, as they do on one of the arithmetic.
    int passes() const { return passes_; }

    // The moments (N mm) on the straight line from the tension to the squash corner at
    // the axial force N: a load inside the surface, from which every ray at N meets it.
    std::array<double, 2> centreAt(double N) const;

private:
    // A direction phi of the strain gradient (radians, from X toward Y): its cosine and
    // sine, the reach of the most compressed limit point along it, the width of the limit
    // points, where the search's depth r lets go of the last fibres (`low`), and how far
    // fibres lie beyond that point.
    struct Meridian {
        double c = 1, s = 0, most = 0, width = 1, low = 0, beyond = 0;
    };
    Meridian meridian(double phi) const;
    // The limit state of the direction with the neutral axis at the depth c = w e^r from
    // the most compressed limit point (w: the width): a large r nears the uniform ultimate
    // strain; below `low` the plane is shifted into tension, one unit down every fibre
    // yields in tension.
    std::array<double, 3> plane(const Meridian& m, double r) const;

    LimitState stateOf(const std::array<double, 3>& plane);
    std::optional<Fraction> searchFraction(const std::array<double, 3>& L, double hint, bool roundEveryForce);

    const FibreSection& section_;
    StressPass& pass_;
    std::vector<std::array<double, 2>> hull_;       // the limit points' convex hull
    std::vector<std::array<double, 2>> fibreHull_;  // the fibres' convex hull
    LimitState squash_, tension_;
    double forceTolerance(double N) const;  // N, for the axial force N

    double forceScale_ = 0;       // N: every fibre at its strength
    double momentTolerance_ = 0;  // N mm
    double ultimate_ = 0;         // the strain at the most compressed limit point
    double tensionShift_ = 0;     // a strain beyond every yield strain and the ultimate one
    int passes_ = 0;
    std::optional<double> lastR_;
};

}  // namespace zor
