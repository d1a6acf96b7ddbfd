#include "workspace/view_transform.h"

#include <algorithm>

#include "model/platform_error.h"

namespace zor {

void CALC_POLY_ZONE(Model& m, int W, int H) {
    const TPOLYSHAPE* poly = nullptr;
    if (m.POLY.NPOINT > 0) poly = &m.POLY;
    else if (m.STEELPOLY.NPOINT > 0) poly = &m.STEELPOLY;
    else return;

    m.XMAX = m.XMIN = poly->PT[0].X;
    m.YMAX = m.YMIN = poly->PT[0].Y;
    for (int i = 0; i < poly->NPOINT; ++i) {
        const TPOS& p = poly->PT[static_cast<std::size_t>(i)];
        m.XMAX = std::max(m.XMAX, p.X);
        m.YMAX = std::max(m.YMAX, p.Y);
        m.XMIN = std::min(m.XMIN, p.X);
        m.YMIN = std::min(m.YMIN, p.Y);
    }
    m.OFFX = (m.XMAX + m.XMIN) / 2.0 - poly->CX;
    m.OFFY = (m.YMAX + m.YMIN) / 2.0 - poly->CY;
    const long double zw = fpDiv<long double>(W * 0.6L, static_cast<long double>(m.XMAX) - m.XMIN);
    const long double zh = fpDiv<long double>(H * 0.6L, static_cast<long double>(m.YMAX) - m.YMIN);
    m.ZOOM = toDouble(zh <= zw ? zh : zw);
}

}  // namespace zor
