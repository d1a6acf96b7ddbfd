// The insertion's words, used with these meanings throughout this file:
// - slot: a triangle's place in the triangle list, 1 .. count. The plain insertion keeps
//   its triangles in slots and the result lists them in slot order, so every slot must
//   end where the plain insertion puts it.
// - walk: the plain insertion's pass over slots 1, 2, ... for each point, examining each
//   triangle once. Removing a triangle hands its slot to the last one, which is examined
//   there next; the walk ends with `kept` triangles, one fewer per removal. The removed
//   triangles' edges go to the cancellation (the buffer) in the order the walk meets them.
// - kind: triangles with the same three corners in the same order. One point makes them
//   together from one edge that outlived the cancellation several times over, and they
//   meet every later test alike, so a kind is tested, filed and removed as one, while
//   each of its copies keeps a slot of its own.
// - copy: one triangle of a kind, in one slot.
// - pile: many copies of few kinds. Points on one circle with nothing inside it each lie
//   on the circles of many triangles, remove them and make them again, several times over,
//   so the copies pile up far beyond the 2i + 1 triangles of a sound insertion.
// - hole: a slot up to `kept` whose triangle the point removes; holes are met in
//   ascending order and each is filled from the top.
// - due: a slot (or its kind) that the walk acts on: a copy of a removed kind, or a level
//   one whose message is due. The walk leaves every other slot as it is.
// - level: a triangle whose corners lie level (within LEVEL_EPS in y) has no circle; the
//   point after its making shows the message, and it is never removed.
// - fresh: the kinds made by the last point, not yet tested: their first test uses the
//   squared radius as computed, every later one the square of the stored radius.
#include "mesh/delaunay.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <tuple>

#include "model/numbers.h"
#include "model/platform_error.h"
#include "model/work_progress.h"

namespace zor {

using LD = long double;

namespace {

constexpr double LEVEL_EPS = 1e-6;  // corners closer than this in y count as level

// A pile of triangles this far beyond the 2i + 1 of a sound insertion is looked ahead
// once (see SweepTriangulation::foresee); the look-ahead gives up beyond this many tests.
constexpr long long PILE_MARGIN = 1000;
constexpr long long FORESIGHT_TESTS = 10000000;

// The circle of a triangle made from the corners a, b, c into t's xc, yc, r, rsqr0 (the
// squared radius as computed, for its first test) and rsqr (the square of the stored
// radius, for every later test). False, with nothing written, for level corners.
template <typename Triangle>
bool fitCircle(const dVertex& a, const dVertex& b, const dVertex& c, Triangle& t) {
    double xc = 0, yc = 0, rsqr = 0;
    if (!delaunayCircle(a, b, c, xc, yc, rsqr)) return false;
    t.xc = xc;
    t.yc = yc;
    t.rsqr0 = rsqr;
    t.r = delaunayRadius(rsqr);
    t.rsqr = delaunayCachedRsqr(t.r);
    return true;
}

LD sq(LD v) { return v * v; }

}  // namespace

std::string coincidentPointsMessage(double x1, double y1) {
    return "INCIRCUM - F - Points are coincident !!" + messageNumber(x1, 3, FIELD_DECIMAL_SEPARATOR) + "," +
           messageNumber(y1, 3, FIELD_DECIMAL_SEPARATOR);
}

// Each line is one expression at extended precision stored into a Double, so that every
// caller gets the same bits for the same corners.
bool delaunayCircle(const dVertex& c1, const dVertex& c2, const dVertex& c3, double& xc, double& yc, double& rsqr) {
    const double x1 = c1.x, y1 = c1.y, x2 = c2.x, y2 = c2.y, x3 = c3.x, y3 = c3.y;
    const bool level12 = std::fabs(static_cast<LD>(y1) - y2) < LEVEL_EPS;
    const bool level23 = std::fabs(static_cast<LD>(y2) - y3) < LEVEL_EPS;
    if (level12 && level23) return false;
    double cx = 0.0, cy = 0.0;
    if (level12) {
        cx = toDouble((static_cast<LD>(x1) + x2) / 2);
        const double m2 = toDouble(-(static_cast<LD>(x3) - x2) / (static_cast<LD>(y3) - y2));
        cy = toDouble(m2 * (cx - (static_cast<LD>(x2) + x3) / 2) + (static_cast<LD>(y2) + y3) / 2);
    } else if (level23) {
        cx = toDouble((static_cast<LD>(x2) + x3) / 2);
        const double m1 = toDouble(-(static_cast<LD>(x2) - x1) / (static_cast<LD>(y2) - y1));
        cy = toDouble(m1 * (cx - (static_cast<LD>(x1) + x2) / 2) + (static_cast<LD>(y1) + y2) / 2);
    } else {
        const double m1 = toDouble(-(static_cast<LD>(x2) - x1) / (static_cast<LD>(y2) - y1));
        const double m2 = toDouble(-(static_cast<LD>(x3) - x2) / (static_cast<LD>(y3) - y2));
        const double mx1 = toDouble((static_cast<LD>(x1) + x2) / 2);
        const double mx2 = toDouble((static_cast<LD>(x2) + x3) / 2);
        const double my1 = toDouble((static_cast<LD>(y1) + y2) / 2);
        const double my2 = toDouble((static_cast<LD>(y2) + y3) / 2);
        if (static_cast<LD>(m1) - m2 == 0.0L) {  // collinear corners
            cx = toDouble((static_cast<LD>(x1) + x2 + x3) / 3);
            cy = toDouble((static_cast<LD>(y1) + y2 + y3) / 3);
        } else {
            cx = toDouble((static_cast<LD>(m1) * mx1 - static_cast<LD>(m2) * mx2 + my2 - my1) / (static_cast<LD>(m1) - m2));
            cy = toDouble(m1 * (cx - static_cast<LD>(mx1)) + my1);
        }
    }
    rsqr = toDouble(sq(static_cast<LD>(x2) - cx) + sq(static_cast<LD>(y2) - cy));
    xc = cx;
    yc = cy;
    return true;
}

double delaunayRadius(double rsqr) { return toDouble(std::sqrt(static_cast<LD>(rsqr))); }

double delaunayCachedRsqr(double r) { return toDouble(static_cast<LD>(r) * r); }

bool delaunayHolds(const dVertex& P, double xc, double yc, double rsqr) {
    const double drsqr = toDouble(sq(static_cast<LD>(P.x) - xc) + sq(static_cast<LD>(P.y) - yc));
    return drsqr <= rsqr;
}

void delaunaySuperTriangle(TDVertex& Vertex, int n) {
    double xmin = Vertex[1].x, ymin = Vertex[1].y;
    double xmax = xmin, ymax = ymin;
    for (int i = 2; i <= n; ++i) {
        const dVertex& v = Vertex[static_cast<std::size_t>(i)];
        if (v.x < xmin) xmin = v.x;
        if (v.x > xmax) xmax = v.x;
        if (v.y < ymin) ymin = v.y;
        if (v.y > ymax) ymax = v.y;
    }
    const double dx = toDouble(static_cast<LD>(xmax) - xmin);
    const double dy = toDouble(static_cast<LD>(ymax) - ymin);
    const double dmax = dx > dy ? dx : dy;
    const LD xmid = static_cast<LD>(Trunc((static_cast<LD>(xmax) + xmin) / 2));
    const LD ymid = static_cast<LD>(Trunc((static_cast<LD>(ymax) + ymin) / 2));
    Vertex[static_cast<std::size_t>(n) + 1] = {toDouble(xmid - 2.0L * dmax), toDouble(ymid - dmax)};
    Vertex[static_cast<std::size_t>(n) + 2] = {toDouble(xmid), toDouble(ymid + 2.0L * dmax)};
    Vertex[static_cast<std::size_t>(n) + 3] = {toDouble(xmid + 2.0L * dmax), toDouble(ymid - dmax)};
}

TDelaunay::TDelaunay() : Vertex(static_cast<std::size_t>(DELAUNAY_VERTEX_SLOTS) + 1), Triangle(1) {}

TDelaunay::~TDelaunay() = default;

void TDelaunay::showMessage(const std::string& text) const {
    if (onMessage) onMessage(text);
}

void checkDelaunayCapacity(int points) {
    if (points > DELAUNAY_MAX_POINTS)
        throw PlatformError(Format("The triangulator holds at most %d points; %d were given", {DELAUNAY_MAX_POINTS, points}));
}

// A sound insertion of the points the store takes never needs half the triangle numbers:
// only points on one circle with too few inside it pile triangles up this far. A coarser
// mesh would leave fewer nodes inside, so the message points the other way.
void checkTriangleCapacity(long long triangles, int capacity) {
    if (triangles > capacity)
        throw PlatformError(Format("The triangulator holds at most %d triangles: too many mesh nodes lie on one circle "
                                   "with too few inside it. Try a smaller mesh size, which puts more nodes inside",
                                   {capacity}));
}

// Within the edges joining one pair of vertices, the scan pairs the k-th edge of one
// direction with the k-th of the other: an edge left uncancelled while an earlier edge of
// its own direction is too would have found no partner after that earlier one either. So
// what survives is the last |forward - backward| edges of the more frequent direction.
ZOR_UNTRACED int SharedEdgeCancellation::pairOf(int a, int b) {
    const int lo = std::min(a, b), hi = std::max(a, b);
    if (table_.empty()) {  // a few pairs: looking along them is quickest
        for (std::size_t q = 0; q < pairs_.size(); ++q)
            if (pairs_[q].lo == lo && pairs_[q].hi == hi) return static_cast<int>(q);
    } else {
        const std::uint64_t key = static_cast<std::uint64_t>(lo) << 32 | static_cast<std::uint32_t>(hi);
        const std::size_t mask = table_.size() - 1;
        std::size_t at = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ULL) >> 32) & mask;
        for (; table_[at] >= 0; at = (at + 1) & mask) {
            const Pair& p = pairs_[static_cast<std::size_t>(table_[at])];
            if (p.lo == lo && p.hi == hi) return table_[at];
        }
        table_[at] = static_cast<int>(pairs_.size());
    }
    pairs_.push_back({lo, hi, {0, 0}});
    return static_cast<int>(pairs_.size()) - 1;
}

ZOR_UNTRACED void SharedEdgeCancellation::count(const std::vector<Removed>& kinds) {
    pairs_.clear();
    // An open-addressed table of the pairs, at most half full, once they may be many.
    const std::size_t most = 3 * kinds.size();
    if (most <= 12) {
        table_.clear();
    } else {
        std::size_t size = 32;
        while (size < 2 * most) size *= 2;
        table_.assign(size, -1);
    }
    keep_.resize(kinds.size());
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        const std::array<int, 3>& v = kinds[k].v;
        for (int e = 0; e < 3; ++e) {
            const int a = v[static_cast<std::size_t>(e)], b = v[static_cast<std::size_t>(e == 2 ? 0 : e + 1)];
            const int q = pairOf(a, b);
            keep_[k].pair[e] = q;
            pairs_[static_cast<std::size_t>(q)].ways[a < b ? 0 : 1] += kinds[k].times;
        }
    }
}

ZOR_UNTRACED void SharedEdgeCancellation::begin(const std::vector<Removed>& kinds) {
    long long triangles = 0;
    for (const Removed& k : kinds) triangles += k.times;
    few_ = triangles <= FEW;
    count_ = 0;
    if (few_) {
        fewKinds_ = &kinds;
        fewCount_ = 0;
        return;
    }
    count(kinds);
    long long outlive = 0;
    const int pairs = static_cast<int>(pairs_.size());
    counters_.resize(static_cast<std::size_t>(pairs) + SPREAD);
    for (int q = 0; q < pairs; ++q) {
        const Pair& p = pairs_[static_cast<std::size_t>(q)];
        counters_[static_cast<std::size_t>(q)] = {0, static_cast<int>(std::min(p.ways[0], p.ways[1])), q, 0};
        outlive += outliving(q);
    }
    for (int q = pairs; q < pairs + SPREAD; ++q) counters_[static_cast<std::size_t>(q)] = {0, std::numeric_limits<int>::max(), 0, 0};
    outlivingAll_ = outlive;
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        const std::array<int, 3>& v = kinds[k].v;
        for (int e = 0; e < 3; ++e) {
            int& q = keep_[k].pair[e];
            const Pair& p = pairs_[static_cast<std::size_t>(q)];
            const bool forward = v[static_cast<std::size_t>(e)] < v[static_cast<std::size_t>(e == 2 ? 0 : e + 1)];
            if (p.ways[0] == p.ways[1] || forward != (p.ways[0] > p.ways[1]))
                q = pairs + static_cast<int>((3 * k + static_cast<std::size_t>(e)) % SPREAD);
        }
    }
    if (survivors_.size() < static_cast<std::size_t>(outlive) + 1) survivors_.resize(static_cast<std::size_t>(outlive) + 1);
}

// Written without a branch on the outcome, which a buffer of thousands of copies would
// make impossible to foresee.
ZOR_UNTRACED void SharedEdgeCancellation::addAll(const int* kinds, std::size_t n, int* out) {
    if (few_) {
        for (std::size_t j = 0; j < n; ++j) fewSequence_[fewCount_++] = kinds[j];
        return;
    }
    Counter* const counters = counters_.data();
    const Keep* const keep = keep_.data();
    if (out == nullptr) out = survivors_.data();
    std::size_t count = count_;
    for (std::size_t j = 0; j < n; ++j) {
        const Keep& k = keep[static_cast<std::size_t>(kinds[j])];
        Counter& c0 = counters[static_cast<std::size_t>(k.pair[0])];
        out[count] = c0.label;
        c0.last = static_cast<int>(count);
        count += ++c0.seen > c0.limit ? 1 : 0;
        Counter& c1 = counters[static_cast<std::size_t>(k.pair[1])];
        out[count] = c1.label;
        c1.last = static_cast<int>(count);
        count += ++c1.seen > c1.limit ? 1 : 0;
        Counter& c2 = counters[static_cast<std::size_t>(k.pair[2])];
        out[count] = c2.label;
        c2.last = static_cast<int>(count);
        count += ++c2.seen > c2.limit ? 1 : 0;
    }
    count_ = count;
}

ZOR_UNTRACED void SharedEdgeCancellation::finish() {
    if (!few_) return;
    // A few triangles: the scan over all pairs of their edges.
    bool cancelled[3 * FEW] = {};
    int n = 0;
    for (int t = 0; t < fewCount_; ++t) {
        const std::array<int, 3>& v = (*fewKinds_)[static_cast<std::size_t>(fewSequence_[t])].v;
        fewEdges_[n++] = {v[0], v[1]};
        fewEdges_[n++] = {v[1], v[2]};
        fewEdges_[n++] = {v[2], v[0]};
    }
    for (int j = 0; j + 1 < n; ++j) {
        if (cancelled[j]) continue;
        for (int k = j + 1; k < n; ++k) {
            if (!cancelled[k] && fewEdges_[j].first == fewEdges_[k].second && fewEdges_[j].second == fewEdges_[k].first) {
                cancelled[j] = cancelled[k] = true;
                break;
            }
        }
    }
    if (survivors_.size() < static_cast<std::size_t>(n)) survivors_.resize(static_cast<std::size_t>(n));
    fewGroups_ = 0;
    for (int j = 0; j < n; ++j) {
        if (cancelled[j]) continue;
        // Copies of one edge (a few triangles removed twice over) make one group.
        int group = fewGroups_;
        for (std::size_t k = 0; k < count_; ++k) {
            if (fewEdges_[survivors_[k]] == fewEdges_[j]) {
                group = fewGroup_[k];
                break;
            }
        }
        if (group == fewGroups_) {
            fewFirst_[group] = j;
            fewCopies_[fewGroups_++] = 0;
        }
        ++fewCopies_[group];
        fewGroup_[count_] = group;
        survivors_[count_++] = j;
    }
}

void TDelaunay::Mesh() {
    const int n = tPoints - 1;
    checkDelaunayCapacity(n);
    if (n >= 1) QuickSort(Vertex, 1, n);
    if (tPoints > 3) HowMany = Triangulate(n);
}

void TDelaunay::QuickSort(TDVertex& A, int Low, int High) { SortVertices(A, Low, High); }

// The two ranges left after a partition are disjoint and each is sorted the same way
// whichever goes first, so recursing into the smaller and looping on the larger gives
// the order of the plain recursion with a stack depth of log n.
void TDelaunay::SortVertices(TDVertex& A, int Low, int High) {
    while (Low < High) {
        int i = Low, j = High;
        const dVertex pivot = A[static_cast<std::size_t>((Low + High) / 2)];
        do {
            while (A[static_cast<std::size_t>(i)].x < pivot.x) ++i;
            while (A[static_cast<std::size_t>(j)].x > pivot.x) --j;
            if (i <= j) {
                std::swap(A[static_cast<std::size_t>(i)], A[static_cast<std::size_t>(j)]);
                ++i;
                --j;
            }
        } while (i <= j);
        const bool leftWanted = j > Low, rightWanted = i < High;
        if (leftWanted && rightWanted) {
            if (j - Low < High - i) {
                SortVertices(A, Low, j);
                Low = i;
            } else {
                SortVertices(A, i, High);
                High = j;
            }
        } else if (leftWanted) {
            High = j;
        } else if (rightWanted) {
            Low = i;
        } else {
            return;
        }
    }
}

bool TDelaunay::InCircumcircle(const dVertex& P, int t, double& xc, double& yc, double& r) {
    dTriangle& tri = Triangle[static_cast<std::size_t>(t)];
    double rsqr = 0.0;
    if (tri.PreCalc == 1) {
        xc = tri.xc;
        yc = tri.yc;
        r = tri.r;
        rsqr = delaunayCachedRsqr(r);
    } else {
        const dVertex& c1 = Vertex[static_cast<std::size_t>(tri.vv0)];
        double cx = 0.0, cy = 0.0;
        if (!delaunayCircle(c1, Vertex[static_cast<std::size_t>(tri.vv1)], Vertex[static_cast<std::size_t>(tri.vv2)],
                            cx, cy, rsqr)) {
            showMessage(coincidentPointsMessage(c1.x, c1.y));
            return false;
        }
        xc = cx;
        yc = cy;
        r = delaunayRadius(rsqr);
        tri.PreCalc = 1;
        tri.xc = xc;
        tri.yc = yc;
        tri.r = r;
    }
    return delaunayHolds(P, xc, yc, rsqr);
}

namespace {

// The insertion as a sweep over columns of cells. It gives the triangles, slots and order
// of the plain walk over every triangle per point, without walking them:
// - Which triangles a point removes does not depend on the walk: each triangle present
//   is examined exactly once, and it goes when its circle does not lie wholly to the
//   left of the point and the inside test holds (a triangle marked complete earlier would
//   fail the first condition again, the points coming in x order). So the candidates are
//   looked up in an index and put to the same floating-point tests; the index only has to
//   miss no triangle that could pass.
// - The index holds kinds, not triangles: a pile's thousands of copies are one entry.
// - The index is a grid of cells over the points' box, kept for the current column only:
//   each kind whose circle (widened a little against rounding) meets the column is
//   filed under the rows the circle spans there; on moving to the next column the
//   kinds still reaching it are filed again and those wholly to its left are dropped.
//   Circles through a super-triangle corner are huge and span many rows, so the rows are
//   the leaves of a segment tree and a row range is filed under the nodes that tile it.
// - The fresh kinds are tested by the next point directly, and only those left are filed.
//   Both squared radii are kept, since the first test uses the other one.
// - The order in which the walk meets the removed triangles, and where the last triangle
//   moves each time one goes, are then replayed on the slots alone (see walkSlots), and
//   their edges are cancelled in that order. A pile's walk reads one kind number a slot,
//   in order, instead of keeping lists of where each kind's copies are: a pile removes a
//   good part of its slots at each point, and such lists cost more to keep up than the
//   pass over the slots that finds them.
// - A level triangle shows its message once, in walk order, and is marked complete
//   (never tested again).
class SweepTriangulation {
public:
    SweepTriangulation(TDVertex& vertex, int n, int capacity, const std::function<void(const std::string&)>& message)
        : V_(vertex), n_(n), capacity_(capacity), message_(message) {}

    int run(TDTriangle& out);

private:
    struct Kind {
        int v[3];
        int copies;      // slots it holds; 0 once removed
        double xc, yc, r;
        double rsqr0;    // the squared radius as computed: the first test uses it
        double rsqr;     // the square of the stored radius: later tests use it
        bool level;      // level corners: no circle, never removed
        bool alive() const { return copies > 0; }
    };

    // What the walk does with a kind's copies: nothing, show the message, or remove them
    // (any number from 0: the kind's number among the removed ones).
    enum : int { WALK_NONE = -1, WALK_MESSAGE = -2 };

    void layCells();
    int columnOf(double x) const;
    int rowOf(double y) const;
    double columnLeft(int c) const;
    double columnRight(int c) const;
    double reach(const Kind& t) const;
    void moveToColumn(int c);
    void file(int id);
    int newKind(int a, int b, int c, int copies);
    void moveCopy(int from, int to);
    void findRemoved(int i);
    void settleFresh();
    void walkSlots(int point);
    std::size_t markRemoved();
    void makeCountedSurvivors(int point, int kept);
    void markLevelDue();
    void showLevelMessage(int id) const;
    std::size_t findDueSlots(int kept);
    void orderFromTheTop(int kept);
    void fillHoles(std::size_t dues);
    void cancelInWalkOrder(int kept, std::size_t removedCopies);
    void unmarkDue();
    void makeFromSurvivors(int i);
    void foresee(int i);

    TDVertex& V_;
    const int n_;
    const int capacity_;
    const std::function<void(const std::string&)>& message_;

    std::vector<Kind> kinds_;
    std::vector<int> walk_;  // per kind: WALK_NONE, WALK_MESSAGE or its removal number
    std::vector<std::uint8_t> dueKind_;  // per kind: 1 when walk_ is not WALK_NONE (a byte, for the pass over the slots)
    std::vector<int> freeIds_, killed_;
    // slot -> kind, 1 .. count_: four bytes a slot, since a pile's walk passes over most
    // of them.
    std::vector<int> slotKind_;
    // Per kind: a slot no copy of it lies below, and for a kind of one copy its slot.
    // Copies are made above the count and only ever move down, into a hole, where this
    // follows them.
    std::vector<int> lowest_;
    int count_ = 0;

    // cells
    double x0_ = 0, x1_ = 0, y0_ = 0, y1_ = 0;
    // The cell arithmetic runs in Double: its margins are far wider than its rounding.
    double colScale_ = 0, rowScale_ = 0, colWidth_ = 0, rowHeight_ = 0, xMargin_ = 0, yMargin_ = 0;
    int cols_ = 1, rows_ = 1;
    int column_ = -1;
    // The current column's rows as the leaves of a segment tree: a kind is filed under
    // the few nodes that tile its row range, and a point looks at the nodes on the path
    // from its row up to the root.
    int leaves_ = 1;
    std::vector<std::vector<int>> tree_;
    std::vector<int> active_, nextActive_;

    // one insertion
    // The kinds made by the last point (fresh_) become tested_ once this point has tested
    // them, while it makes fresh ones.
    std::vector<int> removed_, fresh_, tested_, levelBorn_, levelDue_;
    std::vector<int> due_;
    std::vector<int> keptAbove_, holeAt_, buffer_;  // the walk: see orderFromTheTop
    std::vector<SharedEdgeCancellation::Removed> removedKinds_;
    std::vector<int> groupKind_;
    SharedEdgeCancellation cancellation_;
};

void SweepTriangulation::layCells() {
    x0_ = x1_ = V_[1].x;
    y0_ = y1_ = V_[1].y;
    for (int i = 2; i <= n_; ++i) {
        x0_ = std::min(x0_, V_[static_cast<std::size_t>(i)].x);
        x1_ = std::max(x1_, V_[static_cast<std::size_t>(i)].x);
        y0_ = std::min(y0_, V_[static_cast<std::size_t>(i)].y);
        y1_ = std::max(y1_, V_[static_cast<std::size_t>(i)].y);
    }
    const LD w = static_cast<LD>(x1_) - x0_, h = static_cast<LD>(y1_) - y0_;
    const int most = std::max(1, std::min(n_, 1 << 22));
    if (w > 0 && h > 0) {
        const LD side = std::sqrt(w * h / n_);  // about one point per cell
        cols_ = static_cast<int>(std::clamp<LD>(std::ceil(w / side), 1, most));
        rows_ = static_cast<int>(std::clamp<LD>(std::ceil(h / side), 1, most));
    } else {
        cols_ = w > 0 ? most : 1;
        rows_ = h > 0 ? most : 1;
    }
    colScale_ = w > 0 ? static_cast<double>(cols_ / w) : 0;
    rowScale_ = h > 0 ? static_cast<double>(rows_ / h) : 0;
    colWidth_ = static_cast<double>(w / cols_);
    rowHeight_ = static_cast<double>(h / rows_);
    // Far wider than any rounding of the cell arithmetic.
    const LD scale = std::fabs(static_cast<LD>(x0_)) + std::fabs(static_cast<LD>(x1_)) + std::fabs(static_cast<LD>(y0_)) +
                     std::fabs(static_cast<LD>(y1_)) + w + h;
    xMargin_ = static_cast<double>(1e-9L * scale) + 1e-6 * colWidth_;
    yMargin_ = static_cast<double>(1e-9L * scale) + 1e-6 * rowHeight_;
    while (leaves_ < rows_) leaves_ *= 2;
    tree_.assign(2 * static_cast<std::size_t>(leaves_), {});
}

// Both are monotone in their argument, so a range of coordinates maps onto a range of cells.
int SweepTriangulation::columnOf(double x) const {
    const double t = (x - x0_) * colScale_;
    if (!(t >= 0)) return 0;
    if (t >= cols_) return cols_ - 1;
    return static_cast<int>(t);
}

int SweepTriangulation::rowOf(double y) const {
    const double t = (y - y0_) * rowScale_;
    if (!(t >= 0)) return 0;
    if (t >= rows_) return rows_ - 1;
    return static_cast<int>(t);
}

// Bounds that hold every x which columnOf maps to column c.
double SweepTriangulation::columnLeft(int c) const {
    return c == 0 ? -std::numeric_limits<double>::infinity() : x0_ + c * colWidth_ - xMargin_;
}
double SweepTriangulation::columnRight(int c) const {
    return c == cols_ - 1 ? std::numeric_limits<double>::infinity() : x0_ + (c + 1) * colWidth_ + xMargin_;
}

// A radius no point passing the inside test can lie beyond.
double SweepTriangulation::reach(const Kind& t) const {
    return t.r * (1 + 1e-9) + 1e-9 * (std::fabs(t.xc) + std::fabs(t.yc)) + std::numeric_limits<double>::min();
}

// Files kind id under the rows of the current column that its circle meets.
void SweepTriangulation::file(int id) {
    const Kind& t = kinds_[static_cast<std::size_t>(id)];
    const double R = reach(t);
    const double left = columnLeft(column_), right = columnRight(column_);
    const double gap = t.xc < left ? left - t.xc : (t.xc > right ? t.xc - right : 0.0);
    if (gap > R) return;
    int r0 = 0, r1 = rows_ - 1;
    if (R < 1e150) {
        const double half = std::sqrt(R * R - gap * gap) + yMargin_ + 1e-9 * R;
        if (t.yc - half > y1_ || t.yc + half < y0_) return;
        r0 = rowOf(t.yc - half);
        r1 = rowOf(t.yc + half);
    }
    for (int lo = r0 + leaves_, hi = r1 + leaves_ + 1; lo < hi; lo /= 2, hi /= 2) {
        if (lo & 1) tree_[static_cast<std::size_t>(lo++)].push_back(id);
        if (hi & 1) tree_[static_cast<std::size_t>(--hi)].push_back(id);
    }
}

void SweepTriangulation::moveToColumn(int c) {
    column_ = c;
    for (auto& node : tree_) node.clear();
    nextActive_.clear();
    const double left = columnLeft(c);
    for (int id : active_) {
        Kind& t = kinds_[static_cast<std::size_t>(id)];
        if (!t.alive()) continue;
        if (t.xc + reach(t) < left) continue;  // wholly left of every point still to come
        nextActive_.push_back(id);
        file(id);
    }
    active_.swap(nextActive_);
    // No cell or list refers to the kinds removed so far any more.
    freeIds_.insert(freeIds_.end(), killed_.begin(), killed_.end());
    killed_.clear();
}

// A kind of triangle (a, b, c) made by point c, of that many copies, still to be placed.
int SweepTriangulation::newKind(int a, int b, int c, int copies) {
    int id;
    if (freeIds_.empty()) {
        id = static_cast<int>(kinds_.size());
        kinds_.push_back({});
        walk_.push_back(WALK_NONE);
        dueKind_.push_back(0);
        lowest_.push_back(0);
    } else {
        id = freeIds_.back();
        freeIds_.pop_back();
    }
    Kind& t = kinds_[static_cast<std::size_t>(id)];
    t.v[0] = a;
    t.v[1] = b;
    t.v[2] = c;
    t.copies = copies;
    t.level = !fitCircle(V_[static_cast<std::size_t>(a)], V_[static_cast<std::size_t>(b)], V_[static_cast<std::size_t>(c)], t);
    if (t.level) {
        t.xc = t.yc = t.r = t.rsqr0 = t.rsqr = 0;
        levelBorn_.push_back(id);
    } else {
        fresh_.push_back(id);
    }
    return id;
}

// The triangle in slot `from` moves down into slot `to`.
ZOR_UNTRACED_HELPER void SweepTriangulation::moveCopy(int from, int to) {
    const int id = slotKind_[static_cast<std::size_t>(from)];
    slotKind_[static_cast<std::size_t>(to)] = id;
    int& lowest = lowest_[static_cast<std::size_t>(id)];
    lowest = std::min(lowest, to);
}

// The kinds made by the last point are tested here directly: many of them go at once,
// and the rest are filed afterwards (settleFresh).
void SweepTriangulation::findRemoved(int i) {
    removed_.clear();
    const dVertex& p = V_[static_cast<std::size_t>(i)];
    auto test = [&](int id, const Kind& t, double rsqr) {
        // Far outside by a rough Double measure: the exact test below cannot hold.
        const double dx = p.x - t.xc, dy = p.y - t.yc;
        if (dx * dx + dy * dy > rsqr * (1 + 1e-12)) return;
        if (static_cast<LD>(t.xc) + t.r < p.x) return;  // the walk marks it complete
        if (delaunayHolds(p, t.xc, t.yc, rsqr)) removed_.push_back(id);
    };
    // Made by the last point: this is their first test, with the radius as computed.
    for (int id : fresh_) test(id, kinds_[static_cast<std::size_t>(id)], kinds_[static_cast<std::size_t>(id)].rsqr0);
    for (int node = rowOf(p.y) + leaves_; node >= 1; node /= 2) {
        std::vector<int>& filed = tree_[static_cast<std::size_t>(node)];
        for (std::size_t k = 0; k < filed.size();) {
            const int id = filed[k];
            Kind& t = kinds_[static_cast<std::size_t>(id)];
            if (!t.alive()) {  // removed earlier in this column
                filed[k] = filed.back();
                filed.pop_back();
                continue;
            }
            ++k;
            test(id, t, t.rsqr);
        }
    }
}

void SweepTriangulation::settleFresh() {
    for (int id : tested_) {
        if (!kinds_[static_cast<std::size_t>(id)].alive()) continue;
        active_.push_back(id);
        file(id);
    }
    tested_.clear();
}

// Grown only, never shrunk, so that no walk clears what the next one overwrites.
ZOR_UNTRACED_HELPER int* room(std::vector<int>& v, std::size_t n) {
    if (v.size() < n) v.resize(std::max(n, 2 * v.size()));
    return v.data();
}

// Replays the walk of `point`: only the due slots change anything. The holes are met in
// ascending order, and each is filled from the top, where the removed triangles on top
// are met as they arrive in it until one that stays moves in. The triangles made from the
// cancellation's survivors take the slots from `kept` up (here for a counted buffer, in
// makeFromSurvivors for a few triangles).
ZOR_UNTRACED void SweepTriangulation::walkSlots(int point) {
    tested_.swap(fresh_);  // the last point's kinds have had their first test; this point's are fresh
    const std::size_t removedCopies = markRemoved();
    cancellation_.begin(removedKinds_);
    const int kept = count_ - static_cast<int>(removedCopies);
    if (cancellation_.counted()) makeCountedSurvivors(point, kept);
    markLevelDue();
    const std::size_t dues = findDueSlots(kept);
    orderFromTheTop(kept);
    fillHoles(dues);
    cancelInWalkOrder(kept, removedCopies);
    unmarkDue();
}

// Marks each removed kind due with its number among them, and lists the removed kinds for
// the cancellation; returns how many copies they have.
ZOR_UNTRACED_HELPER std::size_t SweepTriangulation::markRemoved() {
    removedKinds_.clear();
    std::size_t removedCopies = 0;
    for (int id : removed_) {
        const Kind& t = kinds_[static_cast<std::size_t>(id)];
        walk_[static_cast<std::size_t>(id)] = static_cast<int>(removedKinds_.size());
        dueKind_[static_cast<std::size_t>(id)] = 1;
        removedKinds_.push_back({{t.v[0], t.v[1], t.v[2]}, t.copies});
        removedCopies += static_cast<std::size_t>(t.copies);
    }
    return removedCopies;
}

// A buffer of more than a few triangles is counted at its start, so the kinds its
// survivors make are known before the walk, and the cancellation writes them straight
// into the slots from `kept` up.
ZOR_UNTRACED_HELPER void SweepTriangulation::makeCountedSurvivors(int point, int kept) {
    for (int q = 0; q < cancellation_.groups(); ++q) {
        const long long copies = cancellation_.copies(q);
        if (copies == 0) continue;
        const auto [a, b] = cancellation_.groupEdge(q);
        const int id = newKind(a, b, point, static_cast<int>(copies));
        lowest_[static_cast<std::size_t>(id)] = kept + 1;
        cancellation_.label(q, id);
    }
}

ZOR_UNTRACED_HELPER void SweepTriangulation::markLevelDue() {
    for (int id : levelDue_) {
        walk_[static_cast<std::size_t>(id)] = WALK_MESSAGE;
        dueKind_[static_cast<std::size_t>(id)] = 1;
    }
}

ZOR_UNTRACED_HELPER void SweepTriangulation::showLevelMessage(int id) const {
    const dVertex& c1 = V_[static_cast<std::size_t>(kinds_[static_cast<std::size_t>(id)].v[0])];
    if (message_) message_(coincidentPointsMessage(c1.x, c1.y));
}

// Writes the due slots up to `kept` to due_ in ascending order and returns how many there
// are: where each kind of one copy is, or, once a kind of many copies is due, those found
// on a pass over the slots from the lowest any can be in.
ZOR_UNTRACED_HELPER std::size_t SweepTriangulation::findDueSlots(int kept) {
    int from = kept + 1;
    bool many = false;
    std::size_t dueCount = 0;
    for (const std::vector<int>* list : {&removed_, &levelDue_}) {
        for (int id : *list) {
            from = std::min(from, lowest_[static_cast<std::size_t>(id)]);
            many = many || kinds_[static_cast<std::size_t>(id)].copies > 1;
            ++dueCount;
        }
    }
    // In locals, so that the stores of the loops cannot be taken to touch them.
    const int* const slotKind = slotKind_.data();
    int* const due = room(due_, many ? static_cast<std::size_t>(kept - from + 1) : dueCount);
    std::size_t dues = 0;
    if (many) {
        const std::uint8_t* const dueKind = dueKind_.data();
        for (int s = from; s <= kept; ++s) {
            due[dues] = s;
            dues += dueKind[slotKind[s]];
        }
    } else {
        for (const std::vector<int>* list : {&removed_, &levelDue_}) {
            for (int id : *list) {
                due[dues] = lowest_[static_cast<std::size_t>(id)];
                dues += due[dues] <= kept ? 1 : 0;
            }
        }
        std::sort(due, due + dues);
    }
    return dues;
}

// The walk meets the removed triangles in this order: a hole, then the removed ones above
// `kept` as they arrive in it from the top, until the k-th one from the top that stays
// moves in and the walk goes on to the next hole; once every hole is filled, the lowest
// removed one left above `kept` is met, and the others arrive in its slot from the top
// down. So a removed one above `kept` with k staying above it is met after the hole that
// the k-th staying one fills, and every place in the order is known from the counts
// alone. Writes the removed ones above `kept` to their places in the buffer (buffer_),
// the slots of the staying ones from the top (keptAbove_), and the place in the buffer of
// each hole's triangle (holeAt_).
ZOR_UNTRACED_HELPER void SweepTriangulation::orderFromTheTop(int kept) {
    const int count = count_;
    const int* const slotKind = slotKind_.data();
    const int* const walk = walk_.data();
    const std::size_t above = static_cast<std::size_t>(count - kept);
    int* const buffer = room(buffer_, above + 2);
    int* const keptSlots = room(keptAbove_, above + 1);
    int* const holeAt = room(holeAt_, above + 2);
    int removedAbove = 0, keptAbove = 0;
    holeAt[0] = 0;
    for (int s = count; s > kept; --s) {
        const int role = walk[slotKind[s]];
        const int gone = role >= 0 ? 1 : 0;
        buffer[removedAbove + keptAbove + 1] = role;
        keptSlots[keptAbove] = s;
        holeAt[keptAbove + 1] = removedAbove + keptAbove + 1;
        removedAbove += gone;
        keptAbove += 1 - gone;
    }
    // The last removed one above `kept` (the lowest) is met first of those left at the end.
    buffer[holeAt[keptAbove]] = buffer[removedAbove + keptAbove];
}

// Walks the due slots: a level one shows its message; a hole takes its place in the
// buffer and the staying triangle from the top moves in, to be examined where it arrives.
ZOR_UNTRACED_HELPER void SweepTriangulation::fillHoles(std::size_t dues) {
    const int* const due = due_.data();
    int* const buffer = buffer_.data();
    const int* const keptSlots = keptAbove_.data();
    const int* const holeAt = holeAt_.data();
    const int* const slotKind = slotKind_.data();
    const int* const walk = walk_.data();
    int filled = 0;
    for (std::size_t d = 0; d < dues; ++d) {
        const int s = due[d];
        const int role = walk[slotKind[s]];
        if (role == WALK_MESSAGE) {
            showLevelMessage(slotKind[s]);
            continue;
        }
        buffer[holeAt[filled]] = role;
        moveCopy(keptSlots[filled++], s);
        if (walk[slotKind[s]] == WALK_MESSAGE) showLevelMessage(slotKind[s]);
    }
}

// Gives the buffer, now in walk order, to the cancellation. A counted buffer's survivors
// go straight into the slots from `kept` up; a few triangles' wait for makeFromSurvivors.
ZOR_UNTRACED_HELPER void SweepTriangulation::cancelInWalkOrder(int kept, std::size_t removedCopies) {
    const int* const buffer = buffer_.data();
    count_ = kept;
    if (!cancellation_.counted()) {
        cancellation_.addAll(buffer, removedCopies);
        cancellation_.finish();
        return;
    }
    const long long made = cancellation_.outlivingAll();
    checkTriangleCapacity(kept + made, capacity_);
    // A well-formed insertion leaves 2k + 1 triangles after k points; a cavity that
    // rounding has split can leave more, so the slots grow when they must.
    const std::size_t slots = static_cast<std::size_t>(kept) + static_cast<std::size_t>(made) + 2;
    if (slotKind_.size() < slots) slotKind_.resize(std::max(slots, 2 * slotKind_.size()));
    cancellation_.addAll(buffer, removedCopies, slotKind_.data() + kept + 1);
    count_ = kept + static_cast<int>(made);
    // A kind of one copy is where its pair's only survivor went.
    for (int q = 0; q < cancellation_.groups(); ++q)
        if (cancellation_.copies(q) == 1)
            lowest_[static_cast<std::size_t>(slotKind_[static_cast<std::size_t>(kept + 1 + cancellation_.lastSurvivor(q))])] =
                kept + 1 + cancellation_.lastSurvivor(q);
}

// The removed kinds are dead once walked, and no kind is due any more.
ZOR_UNTRACED_HELPER void SweepTriangulation::unmarkDue() {
    for (int id : removed_) {
        Kind& t = kinds_[static_cast<std::size_t>(id)];
        walk_[static_cast<std::size_t>(id)] = WALK_NONE;
        dueKind_[static_cast<std::size_t>(id)] = 0;
        t.copies = 0;
        killed_.push_back(id);
    }
    for (int id : levelDue_) {
        walk_[static_cast<std::size_t>(id)] = WALK_NONE;
        dueKind_[static_cast<std::size_t>(id)] = 0;
    }
    levelDue_.clear();
}

// The edges that outlived the cancellation, each joined to point i in buffer order; the
// copies of one edge become copies of one kind.
ZOR_UNTRACED void SweepTriangulation::makeFromSurvivors(int i) {
    if (cancellation_.counted()) return;  // placed by the walk
    const int made = cancellation_.survivors();
    checkTriangleCapacity(count_ + static_cast<long long>(made), capacity_);
    // A well-formed insertion leaves 2k + 1 triangles after k points; a cavity that
    // rounding has split can leave more, so the slots grow when they must.
    while (static_cast<std::size_t>(count_) + static_cast<std::size_t>(made) >= slotKind_.size()) {
        slotKind_.resize(2 * slotKind_.size());
    }
    groupKind_.assign(static_cast<std::size_t>(cancellation_.groups()), -1);
    int* const slotKind = slotKind_.data();
    int* const groupKind = groupKind_.data();
    int count = count_;
    for (int j = 0; j < made; ++j) {
        const std::size_t group = static_cast<std::size_t>(cancellation_.survivorGroup(j));
        int id = groupKind[group];
        if (id < 0) {
            const auto [a, b] = cancellation_.groupEdge(static_cast<int>(group));
            id = groupKind[group] = newKind(a, b, i, static_cast<int>(cancellation_.copies(static_cast<int>(group))));
            lowest_[static_cast<std::size_t>(id)] = count + 1;
        }
        slotKind[++count] = id;
    }
    count_ = count;
}

// A pile (a finely divided round outline meshed coarser than its radius makes one) may
// grow past the triangle store long before a point inside the circle clears it. The rest
// of the insertion is replayed on the kinds with their numbers of copies (how many edges
// of a vertex pair outlive the cancellation does not depend on the buffer's order), and
// when the count would pass the store at some later point, the triangulation stops now
// with the error it would then raise. Otherwise it goes on as it was: the look-ahead
// changes nothing. A look-ahead that would cost more than FORESIGHT_TESTS circle tests is
// given up.
void SweepTriangulation::foresee(int i) {
    struct Open {
        int v[3];
        double xc, yc, r, rsqr0, rsqr;
        long long many;
        bool fresh;
    };
    std::vector<Open> open;  // neither complete nor level: they may still be removed
    {
        std::vector<char> isFresh(kinds_.size(), 0);
        for (int id : fresh_) isFresh[static_cast<std::size_t>(id)] = 1;
        for (std::size_t id = 0; id < kinds_.size(); ++id) {
            const Kind& t = kinds_[id];
            if (t.alive() && !t.level)
                open.push_back({{t.v[0], t.v[1], t.v[2]}, t.xc, t.yc, t.r, t.rsqr0, t.rsqr, t.copies, isFresh[id] != 0});
        }
    }
    long long count = count_;
    std::vector<SharedEdgeCancellation::Removed> removed;
    long long tests = 0;
    for (int j = i + 1; j <= n_; ++j) {
        pollCancel();
        const dVertex& p = V_[static_cast<std::size_t>(j)];
        tests += static_cast<long long>(open.size());
        if (tests > FORESIGHT_TESTS) return;
        removed.clear();
        std::size_t kept = 0;
        for (Open& k : open) {
            const bool fresh = k.fresh;
            k.fresh = false;
            if (static_cast<LD>(k.xc) + k.r < p.x) continue;  // complete: stays, never tested again
            if (delaunayHolds(p, k.xc, k.yc, fresh ? k.rsqr0 : k.rsqr))
                removed.push_back({{k.v[0], k.v[1], k.v[2]}, k.many});
            else
                open[kept++] = k;
        }
        open.resize(kept);
        cancellation_.count(removed);
        for (const auto& r : removed) count -= r.times;
        for (int q = 0; q < cancellation_.pairs(); ++q) {
            Open k{};
            k.many = cancellation_.outliving(q);
            if (k.many == 0) continue;
            count += k.many;
            std::tie(k.v[0], k.v[1]) = cancellation_.edge(q);
            k.v[2] = j;
            if (!fitCircle(V_[static_cast<std::size_t>(k.v[0])], V_[static_cast<std::size_t>(k.v[1])], p, k))
                continue;  // level: counted, never removed
            k.fresh = true;
            open.push_back(k);
        }
        checkTriangleCapacity(count, capacity_);
    }
}

int SweepTriangulation::run(TDTriangle& out) {
    delaunaySuperTriangle(V_, n_);
    layCells();
    const std::size_t slots = 2 * static_cast<std::size_t>(n_) + 2;
    slotKind_.assign(slots, 0);
    // The live kinds, and those removed within the current column whose numbers are not
    // handed out again before the next one.
    kinds_.reserve(2 * static_cast<std::size_t>(n_) + std::max<std::size_t>(1024, static_cast<std::size_t>(n_) / 2));
    walk_.reserve(kinds_.capacity());
    dueKind_.reserve(kinds_.capacity());
    lowest_.reserve(kinds_.capacity());
    moveToColumn(columnOf(V_[1].x));
    const int super = newKind(n_ + 1, n_ + 2, n_ + 3, 1);
    lowest_[static_cast<std::size_t>(super)] = 1;
    slotKind_[static_cast<std::size_t>(++count_)] = super;
    bool foreseen = false;

    planWork(n_);
    for (int i = 1; i <= n_; ++i) {
        workDone();
        const int c = columnOf(V_[static_cast<std::size_t>(i)].x);
        if (c != column_) moveToColumn(c);
        levelDue_.swap(levelBorn_);
        levelBorn_.clear();
        findRemoved(i);
        walkSlots(i);
        settleFresh();
        makeFromSurvivors(i);
        // A sound insertion holds 2i + 1 triangles now; a pile far beyond that is looked
        // ahead once, so that one bound to overflow the store stops here and now.
        if (!foreseen && count_ > 4LL * i + 2 + PILE_MARGIN) {
            foreseen = true;
            foresee(i);
        }
    }

    // Drop every triangle with a corner of the super-triangle; the last one fills the gap.
    // A triangle's corners are its kind's, so this is done on the slots' kinds.
    int* const slotKind = slotKind_.data();
    int count = count_;
    for (int j = 1; j <= count;) {
        const Kind& t = kinds_[static_cast<std::size_t>(slotKind[j])];
        if (t.v[0] > n_ || t.v[1] > n_ || t.v[2] > n_)
            slotKind[j] = slotKind[count--];
        else
            ++j;
    }
    out.clear();
    out.reserve(static_cast<std::size_t>(count) + 1);
    out.emplace_back();
    for (int s = 1; s <= count; ++s) {
        const Kind& t = kinds_[static_cast<std::size_t>(slotKind[s])];
        out.push_back(dTriangle{t.v[0], t.v[1], t.v[2], 0, 0.0, 0.0, 0.0});
    }
    return count;
}

}  // namespace

int TDelaunay::Triangulate(int nvert) {
    SweepTriangulation sweep(Vertex, nvert, triangleCapacity, onMessage);
    return sweep.run(Triangle);
}

}  // namespace zor
