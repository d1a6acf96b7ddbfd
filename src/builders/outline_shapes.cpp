#include "builders/outline_shapes.h"

#include <cmath>

#include "model/platform_error.h"

namespace zor {

namespace {

// Pi at long double precision, so the degree-to-radian step in writeArc does not fall back to
// double.
constexpr long double PI_L = 3.141592653589793238462643383279502884L;

}  // namespace

void writeVertices(TPOLYSHAPE& poly, std::initializer_list<Corner> corners) {
    beginOutline(poly, static_cast<int>(corners.size()));
    int i = 0;
    for (const Corner& c : corners) setVertex(poly, i++, c.x, c.y);
}

void beginOutline(TPOLYSHAPE& poly, int n) {
    poly.NPOINT = n;
    // The extra slot lets writeRing store its closing vertex at index n.
    poly.PT.resize(static_cast<std::size_t>(n) + 1);
}

void setVertex(TPOLYSHAPE& poly, int i, long double x, long double y) {
    poly.PT[static_cast<std::size_t>(i)] = TPOS{toDouble(x), toDouble(y)};
}

void writeArc(TPOLYSHAPE& poly, int first, int count, long double cx, long double cy, long double rx,
              long double ry, double startDeg, double stepDeg) {
    for (int k = 0; k < count; ++k) {
        const double a = startDeg + stepDeg * k;  // degrees, held as a Double
        // The double angle is widened before it is multiplied by pi/180 in long double.
        const long double rad = a * (PI_L / 180.0L);
        setVertex(poly, first + k, cx + rx * std::cos(rad), cy + ry * std::sin(rad));
    }
}

void writeRing(TPOLYSHAPE& poly, int n, long double rx, long double ry) {
    beginOutline(poly, n);
    // With n = 24 the step is 15 degrees, and vertex 24 is written at 360 degrees.
    writeArc(poly, 0, n + 1, 0, 0, rx, ry, 0, 360.0 / n);
}

void writeRectangle(TPOLYSHAPE& poly, long double width, long double height, bool clockwise) {
    // Half extents: for 800 by 1000 the corners are at (±400, ±500) and the side mid-points at (0,
    // ±500) and (±400, 0).
    const long double x = width / 2, y = height / 2;
    if (clockwise) {
        writeVertices(poly, {{-x, -y}, {-x, 0}, {-x, y}, {0, y}, {x, y}, {x, 0}, {x, -y}, {0, -y}});
    } else {
        writeVertices(poly, {{-x, -y}, {0, -y}, {x, -y}, {x, 0}, {x, y}, {0, y}, {-x, y}, {-x, 0}});
    }
}

void writeTaperI(TPOLYSHAPE& poly, long double D, long double Wt, long double Wb, long double Tt, long double Tb,
                 long double tt, long double tb) {
    // From the bottom flange's lower left corner, counter-clockwise: the right side of the web
    // slopes from tb/2 above the bottom flange to tt/2 under the top flange, and the left side
    // mirrors it.
    writeVertices(poly, {{-Wb / 2, -D / 2},
                         {Wb / 2, -D / 2},
                         {Wb / 2, -D / 2 + Tb},
                         {tb / 2, -D / 2 + Tb},
                         {tt / 2, D / 2 - Tt},
                         {Wt / 2, D / 2 - Tt},
                         {Wt / 2, D / 2},
                         {-Wt / 2, D / 2},
                         {-Wt / 2, D / 2 - Tt},
                         {-tt / 2, D / 2 - Tt},
                         {-tb / 2, -D / 2 + Tb},
                         {-Wb / 2, -D / 2 + Tb}});
}

void writeTaperT(TPOLYSHAPE& poly, long double D, long double W, long double T, long double tt, long double tb) {
    // Starts at the foot of the web, so the web's sides run from ±tb/2 at y = -D/2 up to ±tt/2
    // under the flange.
    writeVertices(poly, {{-tb / 2, -D / 2},
                         {tb / 2, -D / 2},
                         {tt / 2, D / 2 - T},
                         {W / 2, D / 2 - T},
                         {W / 2, D / 2},
                         {-W / 2, D / 2},
                         {-W / 2, D / 2 - T},
                         {-tt / 2, D / 2 - T}});
}

void writeTaperAngle(TPOLYSHAPE& poly, long double D, long double W, long double T, long double tt, long double tb) {
    // The upright leg's inner face slopes from x = -W/2 + tb on top of the bottom leg to x = -W/2
    // + tt at y = D/2.
    writeVertices(poly, {{-W / 2, -D / 2},
                         {W / 2, -D / 2},
                         {W / 2, -D / 2 + T},
                         {-W / 2 + tb, -D / 2 + T},
                         {-W / 2 + tt, D / 2},
                         {-W / 2, D / 2}});
}

void writeChannel(TPOLYSHAPE& poly, long double D, long double W, long double T, long double t) {
    writeVertices(poly, {{-W / 2, -D / 2},
                         {W / 2, -D / 2},
                         {W / 2, -D / 2 + T},
                         {-W / 2 + t, -D / 2 + T},
                         {-W / 2 + t, D / 2 - T},
                         {W / 2, D / 2 - T},
                         {W / 2, D / 2},
                         {-W / 2, D / 2}});
}

}  // namespace zor
