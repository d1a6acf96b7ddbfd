// A section's capacity by fine-strip integration, to check the fibre solver against: the
// concrete of the convex outline is cut into thin strips parallel to the neutral axis,
// the bars are points, and the stress laws are the fibres' own. Nothing here uses the
// fibres or the solver.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "analysis/stress_laws.h"
#include "model/model.h"

namespace zor::test {

class ExactSection {
public:
    // The outline, bars and grades of a meshed typical section (bars not deducted from
    // the concrete, each of area 3.14 d^2 / 4, as the mesher makes them), relative to the
    // section centre. The ultimate strain is reached at the outline's corners.
    explicit ExactSection(const Model& m) {
        for (int i = 0; i < m.POLY.NPOINT; ++i) {
            const TPOS& p = m.POLY.PT[static_cast<std::size_t>(i)];
            outline_.push_back({p.X - m.CENX, p.Y - m.CENY});
        }
        for (int i = 1; i <= m.NFIB; ++i) {
            const TFIB& f = m.FIB[static_cast<std::size_t>(i)];
            if (f.TY == TY_CONCRETE) {
                FC_ = f.FC;
                EPS_0_ = f.EPS_0;
            } else {
                FY_ = f.FY1;
            }
        }
        for (int i = 1; i <= m.NBAR; ++i) {
            const TBAR& b = m.BAR[static_cast<std::size_t>(i)];
            bars_.push_back({b.X - m.CENX, b.Y - m.CENY, 3.14 * b.DB * b.DB / 4});
        }
    }

    // The resultants (kN, kNm, kNm) of the plane that puts the strain 0.0035 on the most
    // compressed corner in the direction theta (degrees: 0 along X, 90 along Y), with the
    // neutral axis at the depth c (mm) from that corner.
    std::array<double, 3> resultants(double theta, double c) const {
        const double nx = std::cos(theta * std::numbers::pi / 180), ny = std::sin(theta * std::numbers::pi / 180);
        double top = -1e300, bottom = 1e300;
        for (const auto& p : outline_) {
            top = std::max(top, p[0] * nx + p[1] * ny);
            bottom = std::min(bottom, p[0] * nx + p[1] * ny);
        }
        auto strain = [&](double u) { return 0.0035 * (1 - (top - u) / c); };
        double N = 0, MX = 0, MY = 0;
        constexpr int STRIPS = 5000;
        const double du = (top - bottom) / STRIPS;
        for (int k = 0; k < STRIPS; ++k) {
            const double u = bottom + (k + 0.5) * du;
            double s = 0;
            CONCRETE01(FC_, EPS_0_, strain(u), s);
            if (s == 0) continue;
            double length = 0, mx = 0, my = 0;
            chord(nx, ny, u, length, mx, my);
            N += s * length * du;
            MX += s * length * du * mx;
            MY += s * length * du * my;
        }
        for (const Bar& b : bars_) {
            double s = 0;
            STEEL01(STEEL_LAW_ES, FY_, strain(b.x * nx + b.y * ny), s);
            N += s * b.area;
            MX += s * b.area * b.x;
            MY += s * b.area * b.y;
        }
        return {N / 1000, MX / 1e6, MY / 1e6};
    }

    // The moment capacity (kNm) at the axial force N (kN) in the direction alpha (degrees:
    // the moment (MX, MY) along (sin alpha, cos alpha)). A symmetric section compresses
    // the side at 90 - alpha degrees; on others the compressed side is searched within
    // +-spread degrees of it, in 2-degree steps and then by bisection.
    double capacity(double N, double alpha, double spread = 0) const {
        const double s = std::sin(alpha * std::numbers::pi / 180), co = std::cos(alpha * std::numbers::pi / 180);
        // The moment across alpha, and along it, of the plane compressing the side theta.
        auto moment = [&](double theta) {
            const std::array<double, 3> r = resultants(theta, depth(theta, N));
            return std::array<double, 2>{r[1] * co - r[2] * s, r[1] * s + r[2] * co};
        };
        double theta = 90 - alpha;
        for (double lo = theta - spread; lo < theta + spread; lo += 2) {
            double hi = lo + 2;
            const std::array<double, 2> a = moment(lo), b = moment(hi);
            if ((a[0] < 0) == (b[0] < 0) || a[1] + b[1] <= 0) continue;
            const bool rising = a[0] < 0;
            for (int i = 0; i < 50; ++i) {
                const double mid = (lo + hi) / 2;
                ((moment(mid)[0] < 0) == rising ? lo : hi) = mid;
            }
            theta = (lo + hi) / 2;
            break;
        }
        return moment(theta)[1];
    }

private:
    struct Bar {
        double x, y, area;
    };

    // The depth at which the plane of direction theta carries the axial force N: the
    // force grows with the depth.
    double depth(double theta, double N) const {
        double lo = 1e-3, hi = 1e6;
        while (hi - lo > 1e-10 * hi) {
            const double mid = std::sqrt(lo * hi);
            (resultants(theta, mid)[0] < N ? lo : hi) = mid;
        }
        return std::sqrt(lo * hi);
    }

    // The chord of the outline on the line x nx + y ny = u: its length and midpoint.
    void chord(double nx, double ny, double u, double& length, double& mx, double& my) const {
        double tmin = 1e300, tmax = -1e300;
        const std::size_t n = outline_.size();
        for (std::size_t i = 0; i < n; ++i) {
            const auto& a = outline_[i];
            const auto& b = outline_[(i + 1) % n];
            const double da = a[0] * nx + a[1] * ny - u, db = b[0] * nx + b[1] * ny - u;
            if ((da > 0) == (db > 0) || da == db) continue;
            const double f = da / (da - db);
            const double x = a[0] + f * (b[0] - a[0]), y = a[1] + f * (b[1] - a[1]);
            const double t = -x * ny + y * nx;  // position along the line
            tmin = std::min(tmin, t);
            tmax = std::max(tmax, t);
        }
        length = tmax > tmin ? tmax - tmin : 0;
        const double t = (tmin + tmax) / 2;
        mx = u * nx - t * ny;
        my = u * ny + t * nx;
    }

    std::vector<std::array<double, 2>> outline_;
    std::vector<Bar> bars_;
    double FC_ = 0, EPS_0_ = 0, FY_ = 0;
};

}  // namespace zor::test
