/*
 * Maps between model millimetres and window pixels through the fields ZOOM, OFFX, OFFY, CENX and
 * CENY kept in Model. CALC_POLY_ZONE sets the fit, zoomIn, zoomOut and panView change it, and the
 * transforms and hit test only read it. Drawing and picking therefore agree as long as they use
 * the same W and H. Until a fit sets ZOOM, the inverse transforms have no scale to divide by.
 */
#include "workspace/view_transform.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/numbers.h"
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
    // The offsets are the bounding box centre relative to the outline's own centre. For example, x
    // from -200 to 400 with CX 0 gives OFFX 100.
    m.OFFX = (m.XMAX + m.XMIN) / 2.0 - poly->CX;
    m.OFFY = (m.YMAX + m.YMIN) / 2.0 - poly->CY;
    // Each extent is given 60 % of its window side, and the smaller scale wins so both extents
    // fit. For example, W 1000 over 600 mm gives 1.0 and H 500 over 400 mm gives 0.75, so ZOOM is
    // 0.75.
    const long double zw = fpDiv<long double>(W * 0.6L, static_cast<long double>(m.XMAX) - m.XMIN);
    const long double zh = fpDiv<long double>(H * 0.6L, static_cast<long double>(m.YMAX) - m.YMIN);
    m.ZOOM = toDouble(zh <= zw ? zh : zw);
}

}  // namespace zor

namespace zor {

namespace {

// W/2 and H/2 are the integer sizes halved in floating point.
long double half(int size) { return static_cast<long double>(size) / 2.0L; }

}  // namespace

ScreenPoint modelToScreen(const Model& m, int W, int H, double x, double y) {
    const long double dx = (static_cast<long double>(x) - m.CENX) - m.OFFX;
    const long double dy = (static_cast<long double>(y) - m.CENY) - m.OFFY;
    // y is subtracted because screen y grows downward while model y grows upward.
    return {Round(half(W) + dx * m.ZOOM), Round(half(H) - dy * m.ZOOM)};
}

// Same mapping as modelToScreen, but without subtracting CENX and CENY.
ScreenPoint sectionToScreen(const Model& m, int W, int H, double x, double y) {
    const long double dx = static_cast<long double>(x) - m.OFFX;
    const long double dy = static_cast<long double>(y) - m.OFFY;
    return {Round(half(W) + dx * m.ZOOM), Round(half(H) - dy * m.ZOOM)};
}

long long barRadius(const Model& m, double DB) { return Round(static_cast<long double>(DB) / 2.0L * m.ZOOM); }

TPOS screenToModel(const Model& m, int W, int H, int X, int Y) {
    const long double zoom = m.ZOOM;
    // Inverts modelToScreen, so CENX and CENY are added back along with the offsets.
    const long double x = fpDiv<long double>(X - half(W), zoom) + m.CENX + m.OFFX;
    const long double y = fpDiv<long double>(half(H) - Y, zoom) + m.CENY + m.OFFY;
    return {toDouble(x), toDouble(y)};
}

bool cursorPosition(const Model& m, int W, int H, int X, int Y, long long& mx, long long& my) {
    if (m.ZOOM == 0.0) return false;
    const long double zoom = m.ZOOM;
    // Unlike screenToModel, this leaves out CENX and CENY, so the read-out is relative to the
    // section centre.
    mx = Round(fpDiv<long double>(X - half(W), zoom) + m.OFFX);
    my = Round(fpDiv<long double>(half(H) - Y, zoom) + m.OFFY);
    return true;
}

namespace {

// The farthest, in mm along x or y, that anything the view draws lies from the model
// point at the view centre: outlines, bars with their radius, fibres with their corners,
// and the centre cross.
long double viewReach(const Model& m) {
    // The offsets start the reach because the centre cross, at the section centre, lies at minus
    // the offsets from the view centre.
    long double reach = std::max(std::fabs(static_cast<long double>(m.OFFX)), std::fabs(static_cast<long double>(m.OFFY)));
    auto see = [&](long double dx, long double dy, long double radius) {
        reach = std::max({reach, std::fabs(dx) + radius, std::fabs(dy) + radius});
    };
    auto seeModel = [&](double x, double y, long double radius) {
        see((static_cast<long double>(x) - m.CENX) - m.OFFX, (static_cast<long double>(y) - m.CENY) - m.OFFY, radius);
    };
    for (const TPOLYSHAPE* poly : {&m.POLY, &m.STEELPOLY, &m.REBARPOLY}) {
        // Bounded by both NPOINT and the vector size, so a count larger than the stored points
        // reads nothing past the end.
        for (int k = 0; k < poly->NPOINT && k < static_cast<int>(poly->PT.size()); ++k) {
            seeModel(poly->PT[static_cast<std::size_t>(k)].X, poly->PT[static_cast<std::size_t>(k)].Y, 0);
        }
    }
    // Bars and fibres are counted from 1, and index 0 is skipped.
    for (int i = 1; i <= m.NBAR && i < static_cast<int>(m.BAR.size()); ++i) {
        const TBAR& b = m.BAR[static_cast<std::size_t>(i)];
        seeModel(b.X, b.Y, std::fabs(static_cast<long double>(b.DB)) / 2);
    }
    for (int i = 1; i <= m.NFIB && i < static_cast<int>(m.FIB.size()); ++i) {
        const TFIB& f = m.FIB[static_cast<std::size_t>(i)];
        // Fibre coordinates are already relative to the section centre, so only the offsets are
        // taken off, matching sectionToScreen.
        see(static_cast<long double>(f.X) - m.OFFX, static_cast<long double>(f.Y) - m.OFFY,
            std::fabs(static_cast<long double>(f.DB)) / 2);
        for (std::size_t k = 1; k < f.POS.size(); ++k) {
            see(static_cast<long double>(f.POS[k].X) - m.OFFX, static_cast<long double>(f.POS[k].Y) - m.OFFY, 0);
        }
    }
    return reach;
}

// Pixels beside a drawn point: the centre cross's arms, a bar's diameter label.
constexpr long double DRAWN_BESIDE = 1000.0L;

}  // namespace

bool zoomIn(Model& m, int W, int H) {
    const long double zoom = static_cast<long double>(m.ZOOM) * 1.1L;
    // An empty view stops too: one millimetre as the least reach.
    const long double reach = std::max(viewReach(m), 1.0L);
    // Estimates the farthest pixel coordinate as half the window plus the reach at the new zoom
    // plus the margin for cross arms and labels. The step is refused before ZOOM changes.
    if (std::max(half(W), half(H)) + reach * zoom + DRAWN_BESIDE > PIXEL_LIMIT) return false;
    m.ZOOM = toDouble(zoom);
    return true;
}

// Zooming out has no lower bound on ZOOM.
void zoomOut(Model& m) { m.ZOOM = toDouble(static_cast<long double>(m.ZOOM) / 1.1L); }

void panView(Model& m, int dx, int dy) {
    if (m.ZOOM == 0.0) return;
    const long double zoom = m.ZOOM;
    // Dividing pixels by ZOOM gives millimetres. With zoom 2, dx 10 lowers OFFX by 5 mm, which
    // moves the section 10 px right. OFFY moves the other way because screen y points down.
    m.OFFX = toDouble(m.OFFX - fpDiv<long double>(dx, zoom));
    m.OFFY = toDouble(m.OFFY + fpDiv<long double>(dy, zoom));
}

void selectBarsInBand(Model& m, int W, int H, int x0, int y0, int x1, int y1) {
    const int left = std::min(x0, x1), right = std::max(x0, x1);
    const int top = std::min(y0, y1), bottom = std::max(y0, y1);
    if (left == right || top == bottom) return;  // a band without area holds no point

    // Marks of the bars already selected, so a band adds each bar once in one pass.
    std::vector<bool> selected(static_cast<std::size_t>(std::max(m.NBAR, 0)) + 1, false);
    for (int k = 1; k <= m.NSEL; ++k) {
        const int i = m.SEL[static_cast<std::size_t>(k)];
        if (i >= 1 && i <= m.NBAR) selected[static_cast<std::size_t>(i)] = true;
    }
    // Stops at SEL_CAPACITY, so bars later in order are left out once the selection is full.
    for (int i = 1; i <= m.NBAR && m.NSEL < SEL_CAPACITY; ++i) {
        if (selected[static_cast<std::size_t>(i)]) continue;
        const TBAR& b = m.BAR[static_cast<std::size_t>(i)];
        const ScreenPoint p = modelToScreen(m, W, H, b.X, b.Y);
        if (left <= p.x && p.x < right && top <= p.y && p.y < bottom) {
            ++m.NSEL;
            m.SEL[static_cast<std::size_t>(m.NSEL)] = i;
        }
    }
}

}  // namespace zor
