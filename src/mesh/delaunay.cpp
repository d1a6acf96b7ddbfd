#include "mesh/delaunay.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <unordered_map>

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
constexpr long long FORESIGHT_TESTS = 100000000;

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
    return "INCIRCUM - F - Points are coincident !!" + Format("%0.3F,%0.3F", {x1, y1});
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

void checkTriangleCapacity(long long triangles, int capacity) {
    if (triangles > capacity) throw PlatformError(Format("The triangulator holds at most %d triangles", {capacity}));
}

// Within a group (the edges joining one pair of vertices) an uncancelled edge always finds
// its partner, if any, at the head of the other direction's uncancelled edges: an earlier
// edge of the other direction left uncancelled would itself have taken this one. So one
// pointer per direction replays the scan over all pairs.
void SharedEdgeCancellation::run(const std::vector<std::pair<int, int>>& edges, std::vector<char>& cancelled) {
    const int count = static_cast<int>(edges.size());
    cancelled.assign(static_cast<std::size_t>(count), 0);
    auto reverses = [&](int j, int k) {
        return edges[static_cast<std::size_t>(j)].first == edges[static_cast<std::size_t>(k)].second &&
               edges[static_cast<std::size_t>(j)].second == edges[static_cast<std::size_t>(k)].first;
    };
    if (count <= 12) {  // for a few edges the scan over all pairs is quickest
        for (int j = 0; j + 1 < count; ++j) {
            if (cancelled[static_cast<std::size_t>(j)]) continue;
            for (int k = j + 1; k < count; ++k) {
                if (!cancelled[static_cast<std::size_t>(k)] && reverses(j, k)) {
                    cancelled[static_cast<std::size_t>(j)] = cancelled[static_cast<std::size_t>(k)] = 1;
                    break;
                }
            }
        }
        return;
    }
    // Chain the edges of each vertex pair in buffer order through an open-addressed table.
    std::size_t size = 64;
    while (size < 2 * static_cast<std::size_t>(count)) size *= 2;
    groupHead_.assign(size, -1);
    groupTail_.resize(size);
    groupKey_.resize(size);
    nextInGroup_.assign(static_cast<std::size_t>(count), -1);
    for (int k = 0; k < count; ++k) {
        const auto [a, b] = edges[static_cast<std::size_t>(k)];
        const std::uint64_t key = static_cast<std::uint64_t>(std::min(a, b)) << 32 | static_cast<std::uint32_t>(std::max(a, b));
        std::size_t at = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ULL) >> 32) & (size - 1);
        while (groupHead_[at] >= 0 && groupKey_[at] != key) at = (at + 1) & (size - 1);
        if (groupHead_[at] < 0) {
            groupHead_[at] = k;
            groupKey_[at] = key;
        } else {
            nextInGroup_[static_cast<std::size_t>(groupTail_[at])] = k;
        }
        groupTail_[at] = k;
    }
    for (std::size_t at = 0; at < size; ++at) {
        const int head = groupHead_[at];
        if (head < 0 || nextInGroup_[static_cast<std::size_t>(head)] < 0) continue;  // a lone edge stays
        const int first = edges[static_cast<std::size_t>(head)].first;
        for (auto& way : ways_) way.clear();
        for (int k = head; k >= 0; k = nextInGroup_[static_cast<std::size_t>(k)])
            ways_[edges[static_cast<std::size_t>(k)].first == first ? 0 : 1].push_back(k);
        std::size_t next[2] = {0, 0};  // per direction, where its uncancelled edges start
        for (int j = head; j >= 0; j = nextInGroup_[static_cast<std::size_t>(j)]) {
            if (cancelled[static_cast<std::size_t>(j)]) continue;
            const int other = edges[static_cast<std::size_t>(j)].first == first ? 1 : 0;
            const std::vector<int>& way = ways_[other];
            std::size_t& at2 = next[other];
            while (at2 < way.size() && (cancelled[static_cast<std::size_t>(way[at2])] || way[at2] < j)) ++at2;
            if (at2 < way.size()) {
                cancelled[static_cast<std::size_t>(j)] = cancelled[static_cast<std::size_t>(way[at2])] = 1;
                ++at2;
            }
        }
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
// - The index is a grid of cells over the points' box, kept for the current column only:
//   each triangle whose circle (widened a little against rounding) meets the column is
//   filed under the rows the circle spans there; on moving to the next column the
//   triangles still reaching it are filed again and those wholly to its left are dropped.
//   Circles through a super-triangle corner are huge and span many rows, so the rows are
//   the leaves of a segment tree and a row range is filed under the nodes that tile it.
// - The triangles made by one point are tested by the next one directly, and only those
//   left are filed. That test is a triangle's first: it computes the circle and uses the
//   squared radius as computed, while every later test uses the square of the stored
//   radius, as the cached circle does. Both are kept.
// - The order in which the walk meets the removed triangles, and where the last triangle
//   moves each time one goes, are then replayed on the slots alone (see walkSlots).
// - A triangle with level corners has no circle: the point after its making shows the
//   message once, in walk order, and the triangle is marked complete (never tested again).
class SweepTriangulation {
public:
    SweepTriangulation(TDVertex& vertex, int n, int capacity, const std::function<void(const std::string&)>& message)
        : V_(vertex), n_(n), capacity_(capacity), message_(message) {}

    int run(TDTriangle& out);

private:
    struct Tri {
        int v[3];
        double xc, yc, r;
        double rsqr0;    // the squared radius as computed: the first test uses it
        double rsqr;     // the square of the stored radius: later tests use it
        int slot;
        bool alive;
        bool level;      // level corners: no circle, never removed
    };

    enum : unsigned char { WALK_NONE = 0, WALK_REMOVE = 1, WALK_MESSAGE = 2 };

    void layCells();
    int columnOf(double x) const;
    int rowOf(double y) const;
    double columnLeft(int c) const;
    double columnRight(int c) const;
    double reach(const Tri& t) const;
    void moveToColumn(int c);
    void file(int id);
    void make(int a, int b, int c);
    void findRemoved(int i);
    void settleFresh();
    void walkSlots();
    void foresee(int i);

    TDVertex& V_;
    const int n_;
    const int capacity_;
    const std::function<void(const std::string&)>& message_;

    std::vector<Tri> tris_;
    std::vector<int> freeIds_, killed_;
    std::vector<int> slotTri_;  // slot -> triangle id, 1 .. count_
    int count_ = 0;

    // cells
    double x0_ = 0, x1_ = 0, y0_ = 0, y1_ = 0;
    // The cell arithmetic runs in Double: its margins are far wider than its rounding.
    double colScale_ = 0, rowScale_ = 0, colWidth_ = 0, rowHeight_ = 0, xMargin_ = 0, yMargin_ = 0;
    int cols_ = 1, rows_ = 1;
    int column_ = -1;
    // The current column's rows as the leaves of a segment tree: a triangle is filed
    // under the few nodes that tile its row range, and a point looks at the nodes on the
    // path from its row up to the root.
    int leaves_ = 1;
    std::vector<std::vector<int>> tree_;
    std::vector<int> active_, nextActive_;

    // one insertion
    std::vector<int> removed_, fresh_, levelBorn_, levelDue_;
    std::vector<unsigned char> walkRole_;
    std::vector<std::pair<int, int>> due_;
    std::vector<std::pair<int, int>> edges_;
    SharedEdgeCancellation cancellation_;
    std::vector<char> cancelled_;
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
double SweepTriangulation::reach(const Tri& t) const {
    return t.r * (1 + 1e-9) + 1e-9 * (std::fabs(t.xc) + std::fabs(t.yc)) + std::numeric_limits<double>::min();
}

// Files triangle id under the rows of the current column that its circle meets.
void SweepTriangulation::file(int id) {
    const Tri& t = tris_[static_cast<std::size_t>(id)];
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
        Tri& t = tris_[static_cast<std::size_t>(id)];
        if (!t.alive) continue;
        if (t.xc + reach(t) < left) continue;  // wholly left of every point still to come
        nextActive_.push_back(id);
        file(id);
    }
    active_.swap(nextActive_);
    // No cell or list refers to the triangles removed so far any more.
    freeIds_.insert(freeIds_.end(), killed_.begin(), killed_.end());
    killed_.clear();
}

void SweepTriangulation::make(int a, int b, int c) {
    checkTriangleCapacity(count_ + 1LL, capacity_);
    int id;
    if (freeIds_.empty()) {
        id = static_cast<int>(tris_.size());
        tris_.push_back({});
        walkRole_.push_back(WALK_NONE);
    } else {
        id = freeIds_.back();
        freeIds_.pop_back();
    }
    Tri& t = tris_[static_cast<std::size_t>(id)];
    t.v[0] = a;
    t.v[1] = b;
    t.v[2] = c;
    t.alive = true;
    t.slot = ++count_;
    // A well-formed insertion leaves 2k + 1 triangles after k points; a cavity that
    // rounding has split can leave more, so the slots grow when they must.
    if (static_cast<std::size_t>(count_) >= slotTri_.size()) slotTri_.resize(2 * slotTri_.size());
    slotTri_[static_cast<std::size_t>(count_)] = id;
    t.level = !fitCircle(V_[static_cast<std::size_t>(a)], V_[static_cast<std::size_t>(b)], V_[static_cast<std::size_t>(c)], t);
    if (t.level) {
        t.xc = t.yc = t.r = t.rsqr0 = t.rsqr = 0;
        levelBorn_.push_back(id);
    } else {
        fresh_.push_back(id);
    }
}

// The triangles made by the last point are tested here directly: many of them go at once,
// and the rest are filed afterwards (settleFresh).
void SweepTriangulation::findRemoved(int i) {
    removed_.clear();
    const dVertex& p = V_[static_cast<std::size_t>(i)];
    auto test = [&](int id, const Tri& t, double rsqr) {
        // Far outside by a rough Double measure: the exact test below cannot hold.
        const double dx = p.x - t.xc, dy = p.y - t.yc;
        if (dx * dx + dy * dy > rsqr * (1 + 1e-12)) return;
        if (static_cast<LD>(t.xc) + t.r < p.x) return;  // the walk marks it complete
        if (delaunayHolds(p, t.xc, t.yc, rsqr)) removed_.push_back(id);
    };
    // Made by the last point: this is their first test, with the radius as computed.
    for (int id : fresh_) test(id, tris_[static_cast<std::size_t>(id)], tris_[static_cast<std::size_t>(id)].rsqr0);
    for (int node = rowOf(p.y) + leaves_; node >= 1; node /= 2) {
        std::vector<int>& filed = tree_[static_cast<std::size_t>(node)];
        for (std::size_t k = 0; k < filed.size();) {
            const int id = filed[k];
            Tri& t = tris_[static_cast<std::size_t>(id)];
            if (!t.alive) {  // removed earlier in this column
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
    for (int id : fresh_) {
        if (!tris_[static_cast<std::size_t>(id)].alive) continue;
        active_.push_back(id);
        file(id);
    }
    fresh_.clear();
}

// Replays the walk over slots 1, 2, ...: only the removed triangles and the level ones
// due for their message change anything, so the slots are visited in order among those
// alone. A removal hands the slot to the last triangle, which is examined there next.
void SweepTriangulation::walkSlots() {
    due_.clear();
    for (int id : removed_) walkRole_[static_cast<std::size_t>(id)] = WALK_REMOVE;
    for (int id : levelDue_) walkRole_[static_cast<std::size_t>(id)] = WALK_MESSAGE;
    for (int id : removed_) due_.emplace_back(tris_[static_cast<std::size_t>(id)].slot, id);
    for (int id : levelDue_) due_.emplace_back(tris_[static_cast<std::size_t>(id)].slot, id);
    std::sort(due_.begin(), due_.end());
    edges_.clear();
    for (const auto& [s, first] : due_) {
        int id = first;
        // An entry is stale when its triangle has been moved down into an earlier slot.
        if (tris_[static_cast<std::size_t>(id)].slot != s) continue;
        while (walkRole_[static_cast<std::size_t>(id)] != WALK_NONE) {
            Tri& t = tris_[static_cast<std::size_t>(id)];
            unsigned char& role = walkRole_[static_cast<std::size_t>(id)];
            if (role == WALK_MESSAGE) {
                role = WALK_NONE;
                const dVertex& c1 = V_[static_cast<std::size_t>(t.v[0])];
                if (message_) message_(coincidentPointsMessage(c1.x, c1.y));
                break;
            }
            role = WALK_NONE;
            edges_.emplace_back(t.v[0], t.v[1]);
            edges_.emplace_back(t.v[1], t.v[2]);
            edges_.emplace_back(t.v[2], t.v[0]);
            t.alive = false;
            killed_.push_back(id);
            const int last = slotTri_[static_cast<std::size_t>(count_)];
            --count_;
            if (last == id) break;  // it was the last one
            slotTri_[static_cast<std::size_t>(s)] = last;
            tris_[static_cast<std::size_t>(last)].slot = s;
            id = last;  // examined in the same slot next
        }
    }
    levelDue_.clear();
}

// Points on one circle with nothing inside it (a finely divided round outline meshed
// coarser than its radius) make the insertion pile up triangles: each point lies on the
// circles of many, joins them again and again, and the pile may grow past the triangle
// store long before a point inside the circle clears it. Building the pile takes minutes;
// counting it does not. Triangles with the same three corners in the same order are
// made by the same point from the same circle and meet every later test alike, and how
// many edges of a vertex pair outlive the cancellation (the excess of one direction over
// the other) does not depend on the buffer's order. So the rest of the insertion is
// replayed on distinct triangles with their multiplicities, and when the count would pass
// the store at some later point, the triangulation stops now with the error it would
// then raise. Otherwise it goes on as it was: the look-ahead changes nothing. A look-ahead
// that would cost more than FORESIGHT_TESTS circle tests is given up.
void SweepTriangulation::foresee(int i) {
    struct Kind {
        int v[3];
        double xc, yc, r, rsqr0, rsqr;
        long long many;
        bool fresh, level;
    };
    std::vector<Kind> open;  // neither complete nor level: they may still be removed
    long long count = 0;
    {
        std::vector<char> isFresh(tris_.size(), 0);
        for (int id : fresh_) isFresh[static_cast<std::size_t>(id)] = 1;
        std::unordered_map<std::uint64_t, std::size_t> seen;
        for (int s = 1; s <= count_; ++s) {
            const int id = slotTri_[static_cast<std::size_t>(s)];
            const Tri& t = tris_[static_cast<std::size_t>(id)];
            ++count;
            if (t.level) continue;
            const std::uint64_t key = (static_cast<std::uint64_t>(t.v[0]) << 42) ^ (static_cast<std::uint64_t>(t.v[1]) << 21) ^
                                      static_cast<std::uint64_t>(t.v[2]);
            const auto [at, added] = seen.try_emplace(key, open.size());
            if (!added) {
                const Kind& k = open[at->second];
                if (k.v[0] == t.v[0] && k.v[1] == t.v[1] && k.v[2] == t.v[2]) {
                    ++open[at->second].many;
                    continue;
                }
            }
            open.push_back({{t.v[0], t.v[1], t.v[2]}, t.xc, t.yc, t.r, t.rsqr0, t.rsqr, 1,
                            isFresh[static_cast<std::size_t>(id)] != 0, false});
        }
    }
    std::unordered_map<std::uint64_t, std::pair<long long, long long>> pairs;  // per vertex pair: each way
    std::vector<Kind> kept;
    long long tests = 0;
    for (int j = i + 1; j <= n_; ++j) {
        pollCancel();
        const dVertex& p = V_[static_cast<std::size_t>(j)];
        tests += static_cast<long long>(open.size());
        if (tests > FORESIGHT_TESTS) return;
        pairs.clear();
        kept.clear();
        long long removed = 0;
        for (Kind& k : open) {
            const bool fresh = k.fresh;
            k.fresh = false;
            if (static_cast<LD>(k.xc) + k.r < p.x) continue;  // complete: stays, never tested again
            if (!delaunayHolds(p, k.xc, k.yc, fresh ? k.rsqr0 : k.rsqr)) {
                kept.push_back(k);
                continue;
            }
            removed += k.many;
            for (int e = 0; e < 3; ++e) {
                const int a = k.v[e], b = k.v[(e + 1) % 3];
                const std::uint64_t key = static_cast<std::uint64_t>(std::min(a, b)) << 32 | static_cast<std::uint32_t>(std::max(a, b));
                auto& ways = pairs[key];
                (a < b ? ways.first : ways.second) += k.many;
            }
        }
        long long made = 0;
        for (const auto& [key, ways] : pairs) {
            if (ways.first == ways.second) continue;
            const int lo = static_cast<int>(key >> 32), hi = static_cast<int>(key & 0xFFFFFFFFu);
            Kind k{};
            k.v[0] = ways.first > ways.second ? lo : hi;
            k.v[1] = ways.first > ways.second ? hi : lo;
            k.v[2] = j;
            k.many = ways.first > ways.second ? ways.first - ways.second : ways.second - ways.first;
            made += k.many;
            if (!fitCircle(V_[static_cast<std::size_t>(k.v[0])], V_[static_cast<std::size_t>(k.v[1])], p, k))
                continue;  // level: counted, never removed
            k.fresh = true;
            kept.push_back(k);
        }
        count += made - removed;
        checkTriangleCapacity(count, capacity_);
        open.swap(kept);
    }
}

int SweepTriangulation::run(TDTriangle& out) {
    delaunaySuperTriangle(V_, n_);
    layCells();
    slotTri_.assign(2 * static_cast<std::size_t>(n_) + 2, 0);
    // The live triangles, and those removed within the current column whose numbers are
    // not handed out again before the next one.
    tris_.reserve(2 * static_cast<std::size_t>(n_) + std::max<std::size_t>(1024, static_cast<std::size_t>(n_) / 2));
    walkRole_.reserve(tris_.capacity());
    moveToColumn(columnOf(V_[1].x));
    make(n_ + 1, n_ + 2, n_ + 3);
    bool foreseen = false;

    planWork(n_);
    for (int i = 1; i <= n_; ++i) {
        workDone();
        const int c = columnOf(V_[static_cast<std::size_t>(i)].x);
        if (c != column_) moveToColumn(c);
        levelDue_.swap(levelBorn_);
        levelBorn_.clear();
        findRemoved(i);
        walkSlots();
        settleFresh();
        cancellation_.run(edges_, cancelled_);
        for (std::size_t k = 0; k < edges_.size(); ++k) {
            if (!cancelled_[k]) make(edges_[k].first, edges_[k].second, i);
        }
        // A sound insertion holds 2i + 1 triangles now; a pile far beyond that is looked
        // ahead once, so that one bound to overflow the store stops here and now.
        if (!foreseen && count_ > 4LL * i + 2 + PILE_MARGIN) {
            foreseen = true;
            foresee(i);
        }
    }

    // Drop every triangle with a corner of the super-triangle; the last one fills the gap.
    out.assign(static_cast<std::size_t>(count_) + 1, dTriangle{});
    for (int s = 1; s <= count_; ++s) {
        const Tri& t = tris_[static_cast<std::size_t>(slotTri_[static_cast<std::size_t>(s)])];
        dTriangle& d = out[static_cast<std::size_t>(s)];
        d.vv0 = t.v[0];
        d.vv1 = t.v[1];
        d.vv2 = t.v[2];
    }
    int count = count_;
    for (int j = 1; j <= count;) {
        dTriangle& d = out[static_cast<std::size_t>(j)];
        if (d.vv0 > n_ || d.vv1 > n_ || d.vv2 > n_) {
            const dTriangle& last = out[static_cast<std::size_t>(count)];
            d.vv0 = last.vv0;
            d.vv1 = last.vv1;
            d.vv2 = last.vv2;
            --count;
        } else {
            ++j;
        }
    }
    return count;
}

}  // namespace

int TDelaunay::Triangulate(int nvert) {
    SweepTriangulation sweep(Vertex, nvert, triangleCapacity, onMessage);
    return sweep.run(Triangle);
}

}  // namespace zor
