/*
 * Files a fixed set of points into a grid of cells so that forEachNear can visit only the cells a
 * search square touches. The constructor takes the points' bounding box, picks a cell side near
 * sqrt(area / n) but at least minCell, and then stores the point indices by cell in two flat
 * arrays with a counting sort. column and row map a coordinate to a clamped cell index; the
 * constructor uses them to file the points and forEachNear uses them to pick the cells to scan.
 */
#include "mesh/point_buckets.h"

#include <algorithm>
#include <cmath>

namespace zor {

PointBuckets::PointBuckets(const std::vector<BucketPoint>& points, double minCell) {
    const int n = static_cast<int>(points.size());
    // With no points starts_ stays empty, which is the test forEachNear makes before touching any
    // cell.
    if (n == 0) return;
    double x1 = points[0].x, y1 = points[0].y;
    x0_ = x1;
    y0_ = y1;
    for (const BucketPoint& p : points) {
        x0_ = std::min(x0_, p.x);
        y0_ = std::min(y0_, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    const long double w = static_cast<long double>(x1) - x0_, h = static_cast<long double>(y1) - y0_;
    long double side = minCell;
    // About one point per cell: 100 points in a 10 by 40 box with minCell 1 give side sqrt(400 /
    // 100) = 2, so 5 columns by 20 rows, 100 cells.
    if (w > 0 && h > 0) side = std::max<long double>(side, std::sqrt(w * h / n));
    else side = std::max<long double>(side, (w + h) / n);
    // Neither count may exceed the number of points or 2^22.
    const long double most = std::min(n, 1 << 22);
    cols_ = w > 0 && side > 0 ? static_cast<int>(std::clamp<long double>(std::ceil(w / side), 1, most)) : 1;
    rows_ = h > 0 && side > 0 ? static_cast<int>(std::clamp<long double>(std::ceil(h / side), 1, most)) : 1;
    // Caps columns at 2n+1 and rows so their product stays within 4n+16, which bounds starts_.
    if (static_cast<long double>(cols_) * rows_ > 4.0L * n + 16) {  // a long thin box
        cols_ = std::min(cols_, 2 * n + 1);
        rows_ = std::max(1, std::min(rows_, (4 * n + 16) / cols_));
    }
    // The scale turns a distance from the box's low corner into a fractional column; a box of no
    // width gets 0, so every x falls in column 0.
    colScale_ = w > 0 ? cols_ / w : 0.0L;
    rowScale_ = h > 0 ? rows_ / h : 0.0L;

    const std::size_t cells = static_cast<std::size_t>(cols_) * static_cast<std::size_t>(rows_);
    starts_.assign(cells + 1, 0);
    std::vector<int> cellOf(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const BucketPoint& p = points[static_cast<std::size_t>(i)];
        const int k = row(p.y) * cols_ + column(p.x);
        cellOf[static_cast<std::size_t>(i)] = k;
        // Counts the points of cell k in slot k+1, so that the prefix sum below leaves starts_[k]
        // as the first slot of cell k; counts 2, 0, 3 become starts 0, 2, 2, 5.
        ++starts_[static_cast<std::size_t>(k) + 1];
    }
    for (std::size_t k = 0; k < cells; ++k) starts_[k + 1] += starts_[k];
    items_.resize(static_cast<std::size_t>(n));
    std::vector<int> fill(starts_.begin(), starts_.end() - 1);
    // Each cell's cursor starts at its first slot, so the points within a cell keep their input
    // order.
    for (int i = 0; i < n; ++i) items_[static_cast<std::size_t>(fill[static_cast<std::size_t>(cellOf[static_cast<std::size_t>(i)])]++)] = i;
}

// Monotone, so the points within a coordinate range lie in the cells of its ends and between.
int PointBuckets::column(long double x) const {
    const long double t = (x - x0_) * colScale_;
    // The negated test also sends NaN, not only coordinates left of the box, to column 0.
    if (!(t >= 0)) return 0;
    // The box's own right edge gives t equal to cols_ exactly, so it belongs to the last column.
    if (t >= cols_) return cols_ - 1;
    return static_cast<int>(t);
}

int PointBuckets::row(long double y) const {
    const long double t = (y - y0_) * rowScale_;
    if (!(t >= 0)) return 0;
    if (t >= rows_) return rows_ - 1;
    return static_cast<int>(t);
}

}  // namespace zor
