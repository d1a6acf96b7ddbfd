// Exact planar predicates: cross product, point on segment, segment touch and cross
// tests, and point in polygon. No tolerances: every test compares with zero.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zor {

struct TGPointF {
    double x = 0.0;
    double y = 0.0;
};

// A segment from its first end p1 to its second end p2.
struct TGSegment {
    TGPointF p1;
    TGPointF p2;
};

// z component of (P0 - P2) x (P1 - P2): positive when P2->P0 turns counter-clockwise
// onto P2->P1 (y up), zero for collinear or coincident points.
double CrossProduct(const TGPointF& P0, const TGPointF& P1, const TGPointF& P2);

// P lies on S, both ends included.
bool PointOnSegment(const TGSegment& S, const TGPointF& P);

// A and B have at least one point in common.
bool SegmentsTouch(const TGSegment& A, const TGSegment& B);

// A and B cross, and no end of either lies on the other.
bool SegmentsCross(const TGSegment& A, const TGSegment& B);

constexpr int PIP_INSIDE = 0;
constexpr int PIP_ON_EDGE = 1;
constexpr int PIP_OUTSIDE = 2;

// 0 inside, 1 on an edge, 2 outside, for the polygon of the first N points of the list
// (closing edge implied), by a ray cast towards +x.
int PointInPolygon(const std::vector<TGPointF>& polygon, int N, const TGPointF& P);

// The same answers as PointInPolygon for many queries on one polygon: the edges are
// filed by the horizontal bands their y range meets, and a query looks only at the
// edges of its band, which are the only ones that can hold or count the point.
class PolygonLocator {
public:
    PolygonLocator(const std::vector<TGPointF>& polygon, int N);
    int locate(const TGPointF& P) const;
    // No edges: every point is outside.
    bool empty() const { return edges_.empty(); }

private:
    int bandOf(double y) const;

    std::vector<TGSegment> edges_;
    double ylo_ = 0.0, yhi_ = 0.0;
    long double bandsPerUnit_ = 0.0L;
    int bands_ = 1;
    std::vector<int> bandStart_;  // edges of band k: bandEdges_[bandStart_[k] .. bandStart_[k+1])
    std::vector<int> bandEdges_;
};

// A PolygonLocator that answers a point it has met before from memory, when asked to
// remember. Worth its table only where the same points come many times over: the
// centroids of the copies of a few triangles that an insertion over points on one circle
// leaves behind, hundreds of thousands of them.
class RememberingLocator {
public:
    RememberingLocator(const std::vector<TGPointF>& polygon, int N, bool remember);
    int locate(const TGPointF& P);
    bool empty() const { return locator_.empty(); }

private:
    struct Answer {
        std::uint64_t x, y;  // the coordinates' bits
        int answer;          // -1: a free entry
    };
    PolygonLocator locator_;
    bool remember_;
    Answer& find(const Answer& key);
    void remember(const Answer& a);

    std::vector<Answer> answers_;  // open addressing, at most half full
    std::size_t remembered_ = 0;
};

}  // namespace zor
