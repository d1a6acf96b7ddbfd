// A fixed set of points filed into square cells, to find the points near a position
// without looking at all of them.
#pragma once

#include <vector>

namespace zor {

struct BucketPoint {
    double x = 0.0;
    double y = 0.0;
};

class PointBuckets {
public:
    // Cells are at least minCell wide, and few enough that there are about as many cells
    // as points.
    PointBuckets(const std::vector<BucketPoint>& points, double minCell);

    // Calls visit(index) for every point whose x and y both lie within radius of (x, y)
    // (and for some a little farther), until visit returns true.
    template <typename Visit>
    void forEachNear(double x, double y, double radius, Visit visit) const {
        if (starts_.empty()) return;
        const long double pad = radius * (1 + 1e-9L) + 1e-12L * (absOf(x) + absOf(y) + radius);
        const int c0 = column(x - pad), c1 = column(x + pad);
        const int r0 = row(y - pad), r1 = row(y + pad);
        for (int r = r0; r <= r1; ++r) {
            for (int c = c0; c <= c1; ++c) {
                const std::size_t cell = static_cast<std::size_t>(r) * static_cast<std::size_t>(cols_) + static_cast<std::size_t>(c);
                for (int at = starts_[cell]; at < starts_[cell + 1]; ++at) {
                    if (visit(items_[static_cast<std::size_t>(at)])) return;
                }
            }
        }
    }

private:
    static long double absOf(long double v) { return v < 0 ? -v : v; }
    int column(long double x) const;
    int row(long double y) const;

    double x0_ = 0.0, y0_ = 0.0;
    long double colScale_ = 0.0L, rowScale_ = 0.0L;
    int cols_ = 1, rows_ = 1;
    std::vector<int> starts_;  // points of cell k: items_[starts_[k] .. starts_[k+1])
    std::vector<int> items_;
};

}  // namespace zor
