#include "mesh/geometer.h"

#include <algorithm>
#include <bit>

#include "model/platform_error.h"

namespace zor {

// Products are formed at extended precision: with the far end of the point-in-polygon
// ray at 1e200 a factor reaches about 1e203 and a product of two about 1e406, which a
// Double cannot hold but extended precision can.

double CrossProduct(const TGPointF& P0, const TGPointF& P1, const TGPointF& P2) {
    const long double a = (static_cast<long double>(P0.x) - P2.x) * (static_cast<long double>(P1.y) - P2.y);
    const long double b = (static_cast<long double>(P1.x) - P2.x) * (static_cast<long double>(P0.y) - P2.y);
    return toDouble(a - b);
}

bool PointOnSegment(const TGSegment& S, const TGPointF& P) {
    const TGPointF& A = S.p1;
    const TGPointF& B = S.p2;
    return CrossProduct(B, P, A) == 0.0 &&
           (static_cast<long double>(P.x) - A.x) * (static_cast<long double>(P.x) - B.x) <= 0.0L &&
           (static_cast<long double>(P.y) - A.y) * (static_cast<long double>(P.y) - B.y) <= 0.0L;
}

bool SegmentsTouch(const TGSegment& A, const TGSegment& B) {
    const TGPointF &A1 = A.p1, &A2 = A.p2, &B1 = B.p1, &B2 = B.p2;
    if (!(std::max(A1.x, A2.x) >= std::min(B1.x, B2.x))) return false;
    if (!(std::max(B1.x, B2.x) >= std::min(A1.x, A2.x))) return false;
    if (!(std::max(A1.y, A2.y) >= std::min(B1.y, B2.y))) return false;
    if (!(std::max(B1.y, B2.y) >= std::min(A1.y, A2.y))) return false;
    if (!(static_cast<long double>(CrossProduct(B1, A2, A1)) * CrossProduct(A2, B2, A1) >= 0.0L)) return false;
    return static_cast<long double>(CrossProduct(A1, B2, B1)) * CrossProduct(B2, A2, B1) >= 0.0L;
}

bool SegmentsCross(const TGSegment& A, const TGSegment& B) {
    return SegmentsTouch(A, B) && !PointOnSegment(A, B.p1) && !PointOnSegment(A, B.p2) &&
           !PointOnSegment(B, A.p2) && !PointOnSegment(B, A.p1);
}

namespace {

constexpr double RAY_END_X = 1e200;

TGSegment rayFrom(const TGPointF& P) { return TGSegment{P, TGPointF{RAY_END_X, P.y}}; }

// One edge's part of the point-in-polygon walk: true when P lies on the edge; otherwise
// adds to count the crossings the edge makes with the ray.
bool edgeHoldsPoint(const TGSegment& edge, const TGSegment& ray, const TGPointF& P, int& count) {
    if (PointOnSegment(edge, P)) return true;
    if (SegmentsCross(ray, edge)) ++count;
    const bool on1 = PointOnSegment(ray, edge.p1);
    const bool on2 = PointOnSegment(ray, edge.p2);
    // An end on the ray counts when the edge's other end lies below it.
    if (on1 != on2) {
        if (on1 ? edge.p1.y > edge.p2.y : edge.p2.y > edge.p1.y) ++count;
    }
    return false;
}

TGSegment edgeOf(const std::vector<TGPointF>& polygon, int N, int i) {
    return TGSegment{polygon[static_cast<std::size_t>(i)], polygon[static_cast<std::size_t>((i + 1) % N)]};
}

}  // namespace

int PointInPolygon(const std::vector<TGPointF>& polygon, int N, const TGPointF& P) {
    const TGSegment ray = rayFrom(P);
    int count = 0;
    for (int i = 0; i < N; ++i) {
        if (edgeHoldsPoint(edgeOf(polygon, N, i), ray, P, count)) return PIP_ON_EDGE;
    }
    return count % 2 == 1 ? PIP_INSIDE : PIP_OUTSIDE;
}

// An edge whose y range misses P.y can neither hold P (its bounding box excludes P) nor
// meet the ray (their boxes do not overlap, and no end of it lies at P.y), so only the
// edges filed under P's band need looking at. The result does not depend on the order in
// which edges are looked at: any edge holding P gives 1, and the crossing count only
// matters by its parity.
PolygonLocator::PolygonLocator(const std::vector<TGPointF>& polygon, int N) {
    if (N <= 0) return;
    edges_.reserve(static_cast<std::size_t>(N));
    ylo_ = yhi_ = polygon[0].y;
    for (int i = 0; i < N; ++i) {
        edges_.push_back(edgeOf(polygon, N, i));
        ylo_ = std::min(ylo_, polygon[static_cast<std::size_t>(i)].y);
        yhi_ = std::max(yhi_, polygon[static_cast<std::size_t>(i)].y);
    }

    // About one band per edge; fewer when long edges would be filed too many times.
    const long double height = static_cast<long double>(yhi_) - ylo_;
    const std::size_t budget = 8 * static_cast<std::size_t>(N) + (std::size_t{1} << 20);
    for (bands_ = std::min(N, 1 << 16);; bands_ = std::max(1, bands_ / 2)) {
        bandsPerUnit_ = height > 0 ? bands_ / height : 0.0L;
        std::size_t entries = 0;
        for (const TGSegment& e : edges_)
            entries += static_cast<std::size_t>(bandOf(std::max(e.p1.y, e.p2.y)) - bandOf(std::min(e.p1.y, e.p2.y)) + 1);
        if (entries <= budget || bands_ == 1) break;
    }

    bandStart_.assign(static_cast<std::size_t>(bands_) + 1, 0);
    for (const TGSegment& e : edges_) {
        for (int k = bandOf(std::min(e.p1.y, e.p2.y)); k <= bandOf(std::max(e.p1.y, e.p2.y)); ++k)
            ++bandStart_[static_cast<std::size_t>(k) + 1];
    }
    for (int k = 0; k < bands_; ++k) bandStart_[static_cast<std::size_t>(k) + 1] += bandStart_[static_cast<std::size_t>(k)];
    bandEdges_.resize(static_cast<std::size_t>(bandStart_.back()));
    std::vector<int> fill(bandStart_.begin(), bandStart_.end() - 1);
    for (int i = 0; i < N; ++i) {
        const TGSegment& e = edges_[static_cast<std::size_t>(i)];
        for (int k = bandOf(std::min(e.p1.y, e.p2.y)); k <= bandOf(std::max(e.p1.y, e.p2.y)); ++k)
            bandEdges_[static_cast<std::size_t>(fill[static_cast<std::size_t>(k)]++)] = i;
    }
}

// Monotone in y, so an edge spanning y is filed under y's band.
int PolygonLocator::bandOf(double y) const {
    const long double t = (static_cast<long double>(y) - ylo_) * bandsPerUnit_;
    if (!(t >= 0.0L)) return 0;
    if (t >= bands_) return bands_ - 1;
    return static_cast<int>(t);
}

int PolygonLocator::locate(const TGPointF& P) const {
    if (edges_.empty() || P.y < ylo_ || P.y > yhi_) return PIP_OUTSIDE;
    const TGSegment ray = rayFrom(P);
    const int k = bandOf(P.y);
    int count = 0;
    for (int at = bandStart_[static_cast<std::size_t>(k)]; at < bandStart_[static_cast<std::size_t>(k) + 1]; ++at) {
        if (edgeHoldsPoint(edges_[static_cast<std::size_t>(bandEdges_[static_cast<std::size_t>(at)])], ray, P, count))
            return PIP_ON_EDGE;
    }
    return count % 2 == 1 ? PIP_INSIDE : PIP_OUTSIDE;
}

RememberingLocator::RememberingLocator(const std::vector<TGPointF>& polygon, int N, bool remember)
    : locator_(polygon, N), remember_(remember) {}

int RememberingLocator::locate(const TGPointF& P) {
    if (!remember_ || locator_.empty()) return locator_.locate(P);
    if (2 * (remembered_ + 1) > answers_.size()) {
        std::vector<Answer> old(std::max<std::size_t>(64, 2 * answers_.size()), Answer{0, 0, -1});
        old.swap(answers_);
        remembered_ = 0;
        for (const Answer& a : old)
            if (a.answer >= 0) remember(a);
    }
    const Answer key{std::bit_cast<std::uint64_t>(P.x), std::bit_cast<std::uint64_t>(P.y), 0};
    Answer& at = find(key);
    if (at.answer < 0) {
        at = key;
        at.answer = locator_.locate(P);
        ++remembered_;
    }
    return at.answer;
}

// The entry holding this point's answer, or the free one where it belongs.
RememberingLocator::Answer& RememberingLocator::find(const Answer& key) {
    std::uint64_t h = (key.x ^ (key.y * 0x9E3779B97F4A7C15ULL)) * 0xBF58476D1CE4E5B9ULL;
    h ^= h >> 31;
    const std::size_t mask = answers_.size() - 1;
    for (std::size_t at = static_cast<std::size_t>(h) & mask;; at = (at + 1) & mask) {
        Answer& a = answers_[at];
        if (a.answer < 0 || (a.x == key.x && a.y == key.y)) return a;
    }
}

void RememberingLocator::remember(const Answer& a) {
    find(a) = a;
    ++remembered_;
}

}  // namespace zor
