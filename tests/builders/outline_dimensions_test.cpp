// Dimensions whose outline would cross itself or enclose nothing are refused by both
// builders, naming the dimension; every outline they do build is one closed line around an
// area, as worked out here apart from the builders.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "builders/steel_section.h"
#include "builders/typical_section.h"
#include "model/grades.h"
#include "model/platform_error.h"

using namespace zor;

namespace {

struct Pt {
    long double x, y;
};

std::vector<Pt> ringOf(const TPOLYSHAPE& p, int first, int last) {
    std::vector<Pt> ring;
    for (int i = first; i <= last; ++i) ring.push_back({p.PT[static_cast<std::size_t>(i)].X, p.PT[static_cast<std::size_t>(i)].Y});
    return ring;
}

long double cross(Pt o, Pt a, Pt b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }
long double distance(Pt a, Pt b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The distance from p to the segment ab.
long double toSegment(Pt p, Pt a, Pt b) {
    const long double len2 = (b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y);
    if (len2 == 0) return distance(p, a);
    const long double t = std::clamp(((p.x - a.x) * (b.x - a.x) + (p.y - a.y) * (b.y - a.y)) / len2, 0.0L, 1.0L);
    return distance(p, {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)});
}

// Whether the segments ab and cd come within tol of each other.
bool meet(Pt a, Pt b, Pt c, Pt d, long double tol) {
    const long double d1 = cross(a, b, c), d2 = cross(a, b, d), d3 = cross(c, d, a), d4 = cross(c, d, b);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
    return std::min({toSegment(c, a, b), toSegment(d, a, b), toSegment(a, c, d), toSegment(b, c, d)}) < tol;
}

long double signedArea(const std::vector<Pt>& ring) {
    long double a = 0;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const Pt p = ring[i], q = ring[(i + 1) % ring.size()];
        a += p.x * q.y - q.x * p.y;
    }
    return a / 2;
}

// One closed line around an area: once corners closer than tol to the one before are
// dropped, no corner turns straight back along its edge, two edges that are not neighbours
// keep apart, and the area is more than the line's own width.
bool simpleRing(const std::vector<Pt>& corners, long double tol) {
    std::vector<Pt> ring;
    for (const Pt& p : corners)
        if (ring.empty() || distance(p, ring.back()) >= tol) ring.push_back(p);
    while (ring.size() > 1 && distance(ring.front(), ring.back()) < tol) ring.pop_back();
    const std::size_t n = ring.size();
    if (n < 3) return false;
    for (std::size_t i = 0; i < n; ++i) {
        const Pt a = ring[i], b = ring[(i + 1) % n], c = ring[(i + 2) % n];
        if (toSegment(c, a, b) < tol || toSegment(a, b, c) < tol) return false;  // back along the edge
        for (std::size_t j = i + 2; j < n; ++j) {
            if ((j + 1) % n == i) continue;  // the neighbour before i
            if (meet(a, b, ring[j], ring[(j + 1) % n], tol)) return false;
        }
    }
    return std::fabs(signedArea(ring)) > tol * 1000;
}

bool strictlyInside(Pt p, const std::vector<Pt>& ring, long double tol) {
    bool in = false;
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        if (toSegment(p, ring[j], ring[i]) < tol) return false;
        if ((ring[i].y > p.y) != (ring[j].y > p.y) &&
            p.x < (ring[j].x - ring[i].x) * (p.y - ring[i].y) / (ring[j].y - ring[i].y) + ring[i].x)
            in = !in;
    }
    return in;
}

long double tolerance(const TPOLYSHAPE& p) {
    long double size = 1;
    for (int i = 0; i < p.NPOINT; ++i)
        size = std::max({size, std::fabs(static_cast<long double>(p.PT[static_cast<std::size_t>(i)].X)),
                         std::fabs(static_cast<long double>(p.PT[static_cast<std::size_t>(i)].Y))});
    return size * 1e-9L;
}

// An outline that the mesher takes as one area: a simple ring, or, for the two steel
// shapes with a hole, an outer ring and a hole inside it joined by a cut that goes out and
// back along itself (the vertices of each ring as the builder writes them).
bool enclosesAnArea(const TPOLYSHAPE& p, int steelShape = -1) {
    const long double tol = tolerance(p);
    int outerLast = -1, holeFirst = -1, holeLast = -1;
    if (steelShape == 1) outerLast = 3, holeFirst = 5, holeLast = 8;
    if (steelShape == 8) outerLast = 23, holeFirst = 25, holeLast = 48;
    if (outerLast < 0) return simpleRing(ringOf(p, 0, p.NPOINT - 1), tol);
    const std::vector<Pt> outer = ringOf(p, 0, outerLast), hole = ringOf(p, holeFirst, holeLast);
    if (!simpleRing(outer, tol) || !simpleRing(hole, tol)) return false;
    return std::all_of(hole.begin(), hole.end(), [&](Pt q) { return strictlyInside(q, outer, tol); });
}

// Sizes around the defaults, with 0, negatives and the ties of the rules (2T = D, T = D).
const double SIZES[] = {-50, 0, 20, 50, 100, 200, 250, 300, 350, 400, 500, 600, 700, 1000, 1200};

template <typename Input>
void pickSizes(Input& in, std::span<const DimensionRow<Input>> rows, std::mt19937& random) {
    std::uniform_int_distribution<std::size_t> pick(0, std::size(SIZES) - 1);
    for (const DimensionRow<Input>& row : rows) in.*row.value = SIZES[pick(random)];
}

}  // namespace

// Random sizes for every dimension of every shape: whatever a builder takes draws one
// outline around an area, and for the typical shapes the bar layout polygon too.
TEST(BuilderDimensions, EveryOutlineBuiltEnclosesAnAreaWithoutCrossingItself) {
    std::mt19937 random(35);
    for (int shape = 0; shape < STEEL_SHAPES; ++shape) {
        int built = 0, refused = 0;
        for (int k = 0; k < 3000; ++k) {
            SteelSectionInput in = steelSectionDefaults(shape);
            pickSizes(in, steelDimensionRows(shape), random);
            Model m;
            FormCreateDefaults(m);
            try {
                FORM_STEEL_SECTION(m, shape, in);
            } catch (const PlatformError&) {
                ++refused;
                continue;
            }
            ++built;
            ASSERT_TRUE(enclosesAnArea(m.STEELPOLY, shape)) << "steel shape " << shape << " taken with "
                                                            << in.D << " " << in.W << " " << in.T << " " << in.t;
        }
        EXPECT_GT(built, 100) << "steel shape " << shape;
        EXPECT_GT(refused, 100) << "steel shape " << shape;
    }
    const double covers[] = {-20, 0, 35, 100, 250};
    for (int shape = 0; shape < TYPICAL_SHAPES; ++shape) {
        int built = 0, refused = 0;
        for (int k = 0; k < 3000; ++k) {
            TypicalSectionInput in = typicalSectionDefaults(shape);
            pickSizes(in, typicalDimensionRows(shape), random);
            in.d1 = covers[k % std::size(covers)];
            Model m;
            FormCreateDefaults(m);
            try {
                buildTypicalSection(m, in);
            } catch (const PlatformError&) {
                ++refused;
                continue;
            }
            ++built;
            ASSERT_TRUE(enclosesAnArea(m.POLY)) << "typical shape " << shape;
            ASSERT_TRUE(enclosesAnArea(m.REBARPOLY)) << "the bar layout of typical shape " << shape << ", d1 " << in.d1;
        }
        EXPECT_GT(built, 50) << "typical shape " << shape;
        EXPECT_GT(refused, 100) << "typical shape " << shape;
    }
}

namespace {

struct Refused {
    int shape;
    std::vector<std::pair<const char*, double>> sizes;  // by row label
    std::string message;
};

template <typename Input>
Input withSizes(Input in, std::span<const DimensionRow<Input>> rows, const Refused& c) {
    for (const auto& [label, value] : c.sizes) {
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return std::string(r.label) == label; });
        EXPECT_NE(row, rows.end()) << label;
        if (row != rows.end()) in.*row->value = value;
    }
    return in;
}

}  // namespace

// The steel shapes' rules, each broken once; the model keeps its earlier steel outline.
TEST(BuilderDimensions, SteelRefusalsNameTheDimension) {
    const Refused cases[] = {
        {3, {{"Flange thickness(T)", 400}}, "Flange thickness(T) = 400 must be less than half of Overall depth(D) = 700"},
        {3, {{"Flange thickness(T)", 350}}, "Flange thickness(T) = 350 must be less than half of Overall depth(D) = 700"},
        {0, {{"Section Dim H", 0}}, "Section Dim H = 0 must be greater than 0"},
        {1, {{"Web thickness(t)", 250}}, "Web thickness(t) = 250 must be less than half of Flange width(W) = 500"},
        {1, {{"Flange thickness(T)", -5}}, "Flange thickness(T) = -5 must be greater than 0"},
        {2, {{"Section Dia D(mm)", -800}}, "Section Dia D(mm) = -800 must be greater than 0"},
        {4, {{"Flange thickness(T)", 700}}, "Flange thickness(T) = 700 must be less than Overall depth(D) = 700"},
        {5, {{"Web thickness(t)", 0}}, "Web thickness(t) = 0 must be greater than 0"},
        {6, {{"Web thickness(t)", 600}}, "Web thickness(t) = 600 must be less than Flange width(W) = 500"},
        {7, {{"Flange thickness(T)", 800}}, "Flange thickness(T) = 800 must be less than Overall depth(D) = 700"},
        {8, {{"Thick(T)", 500}}, "Thick(T) = 500 must be less than half of Depth(D) = 1000"},
        {9,
         {{"Flange thick Top(Tt)", 600}, {"Flange thick Bot(Tb)", 400.5}},
         "Flange thick Top(Tt) = 600 and Flange thick Bot(Tb) = 400.5 together must be less than Overall depth(D) = 1000"},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.message);
        Model m;
        FormCreateDefaults(m);
        FORM_STEEL_SECTION(m, 4, steelSectionDefaults(4));
        const TPOLYSHAPE before = m.STEELPOLY;
        try {
            FORM_STEEL_SECTION(m, c.shape, withSizes(steelSectionDefaults(c.shape), steelDimensionRows(c.shape), c));
            ADD_FAILURE() << "built";
        } catch (const PlatformError& e) {
            EXPECT_EQ(e.text(), c.message);
        }
        EXPECT_EQ(m.STEELPOLY.NPOINT, before.NPOINT);
        EXPECT_EQ(m.STEELPOLY.PT[3].X, before.PT[3].X);
    }
}

// The typical shapes' rules, and a cover too deep for the bar layout polygon; the section
// built before stays.
TEST(BuilderDimensions, TypicalRefusalsNameTheDimension) {
    const std::string layout = " does not fit this section: the bar layout, this far inside the outline, would "
                               "cross itself or enclose nothing";
    const Refused cases[] = {
        {3, {{"Flange thickness(T)", 500}}, "Flange thickness(T) = 500 must be less than half of Overall depth(D) = 1000"},
        {0, {{"Section Dim B", -800}}, "Section Dim B = -800 must be greater than 0"},
        {6, {{"Flange thickness(T)", 1000}}, "Flange thickness(T) = 1000 must be less than Overall depth(D) = 1000"},
        {7, {{"Top width(Wt)", 0}}, "Top width(Wt) = 0 must be greater than 0"},
        {11, {{"Web thick Top(tt)", 1000}}, "Web thick Top(tt) = 1000 must be less than Flange width(W) = 1000"},
        {12,
         {{"Flange thick Bot(Tb)", 800}},
         "Flange thick Top(Tt) = 200 and Flange thick Bot(Tb) = 800 together must be less than Overall depth(D) = 1000"},
        {13, {{"Width(W)", 1300}}, "Width(W) = 1300 must not be greater than Depth(D) = 1200"},
        {14, {{"Width flat(w)", 1001}}, "Width flat(w) = 1001 must not be greater than Width(W) = 1000"},
        {14, {{"Depth flat(d)", -1}}, "Depth flat(d) = -1 must not be negative"},
        // The layout polygon, d1 = 35 inside: a flange of 60 leaves it -10 thick.
        {3, {{"Flange thickness(T)", 60}}, "Rebar Distance d1(mm) = 35" + layout},
        {0, {{"Section Dim H", 70}}, "Rebar Distance d1(mm) = 35" + layout},
        {14, {{"Width flat(w)", 940}}, "Rebar Distance d1(mm) = 35" + layout},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.message);
        Model m;
        FormCreateDefaults(m);
        buildTypicalSection(m, typicalSectionDefaults(5));
        try {
            buildTypicalSection(m, withSizes(typicalSectionDefaults(c.shape), typicalDimensionRows(c.shape), c));
            ADD_FAILURE() << "built";
        } catch (const PlatformError& e) {
            EXPECT_EQ(e.text(), c.message);
        }
        EXPECT_EQ(m.POLY.NPOINT, 8) << "the channel is still there";
        EXPECT_EQ(m.NBAR, 8);
    }
    // A cover below 0 puts the layout outside the outline, where a deep flange folds it.
    TypicalSectionInput outside = typicalSectionDefaults(3);
    outside.T = 450;
    outside.d1 = -60;
    Model m;
    EXPECT_THROW(buildTypicalSection(m, outside), PlatformError);
}

// The shapes whose sides may shrink to nothing still build: a recto-circular section as
// deep as it is wide is a circle, elliptic corners without flat sides an ellipse.
TEST(BuilderDimensions, SidesOfNoLengthAreNoCrossing) {
    TypicalSectionInput circle = typicalSectionDefaults(13);
    circle.D = circle.W = 600;
    TypicalSectionInput ellipse = typicalSectionDefaults(14);
    ellipse.d = ellipse.w = 0;
    for (const TypicalSectionInput& in : {circle, ellipse}) {
        Model m;
        FormCreateDefaults(m);
        EXPECT_NO_THROW(buildTypicalSection(m, in)) << in.shape;
        EXPECT_TRUE(enclosesAnArea(m.POLY)) << in.shape;
    }
}
