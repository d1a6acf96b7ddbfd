// Hand-made fibre sections for the solver tests, and the solver written out literally,
// step by step on the model's own records, to compare the fast engine against.
#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "analysis/curves.h"
#include "analysis/load_fraction.h"
#include "analysis/section_stiffness.h"
#include "analysis/stress_laws.h"
#include "model/grades.h"
#include "model/model.h"
#include "model/platform_error.h"

namespace zor::test {

// The text of the platform error f stops with, or "no error".
inline std::string errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const PlatformError& e) {
        return e.text();
    }
    return "no error";
}

// The strains and stresses of the fibres and the strains of the check points, for exact
// comparisons.
inline std::vector<double> stateOf(const Model& m) {
    std::vector<double> s;
    for (int i = 1; i <= m.NFIB; ++i) {
        s.push_back(m.FIB[static_cast<std::size_t>(i)].EPS);
        s.push_back(m.FIB[static_cast<std::size_t>(i)].STRESS);
    }
    for (int i = 1; i <= m.NCFIB; ++i) s.push_back(m.CFIB[static_cast<std::size_t>(i)].EPS);
    return s;
}

// How far the stresses the fibres hold are from carrying lamda times the load P (kN), MX,
// MY (kNm), summed here from the fibre records: the solver's own measures, err (the
// resultants' distance from lamda times the load over their size) and axialLeft (N).
struct Equilibrium {
    double err, axialLeft;
};
inline Equilibrium equilibriumOf(const Model& m, double lamda, double P, double MX, double MY) {
    double N = 0, SX = 0, SY = 0;
    for (int i = 1; i <= m.NFIB; ++i) {
        const TFIB& f = m.FIB[static_cast<std::size_t>(i)];
        N += f.STRESS * f.AREA;
        SX += f.STRESS * f.AREA * f.X;
        SY += f.STRESS * f.AREA * f.Y;
    }
    const double dN = lamda * P * 1000 - N, dX = lamda * MX * 1e6 - SX, dY = lamda * MY * 1e6 - SY;
    return {std::sqrt(dN * dN + dX * dX + dY * dY) / std::sqrt(N * N + SX * SX + SY * SY), dN};
}

inline void addFibre(Model& m, int ty, double x, double y, double area, int mat = 1) {
    ensureSlots(m.FIB, ++m.NFIB);
    TFIB& f = m.FIB[static_cast<std::size_t>(m.NFIB)];
    f = TFIB{};
    f.TY = ty;
    f.MAT = mat;
    f.X = x;
    f.Y = y;
    f.AREA = area;
}

inline void addCheckPoint(Model& m, double x, double y) {
    ensureSlots(m.CFIB, ++m.NCFIB);
    m.CFIB[static_cast<std::size_t>(m.NCFIB)] = TCFIB{x, y, 0.0};
}

struct GridBar {
    double X, Y, DB;
};

// A rectangular column b (along X) by h (along Y) centred on the origin, cut into square
// concrete cells of `cell` mm, with bar fibres on top (not deducted from the concrete),
// check points at the four corners and the grade constants of C20 and STEEL1 (unless
// other grades are given).
inline void gridColumn(Model& m, double b, double h, double cell, const std::vector<GridBar>& bars,
                       int concreteGrade = 1, int steelGrade = 1) {
    GEN_MAT(m);
    const int nx = static_cast<int>(std::lround(b / cell));
    const int ny = static_cast<int>(std::lround(h / cell));
    for (int i = 0; i < nx; ++i) {
        for (int j = 0; j < ny; ++j) {
            addFibre(m, TY_CONCRETE, -b / 2 + (i + 0.5) * cell, -h / 2 + (j + 0.5) * cell, cell * cell,
                     concreteGrade);
        }
    }
    for (const GridBar& bar : bars) {
        addFibre(m, TY_REBAR, bar.X, bar.Y, std::numbers::pi * bar.DB * bar.DB / 4, steelGrade);
    }
    for (const auto& [x, y] : {std::pair{-b / 2, -h / 2}, {b / 2, -h / 2}, {b / 2, h / 2}, {-b / 2, h / 2}}) {
        addCheckPoint(m, x, y);
    }
    GEN_FIB_MAT(m);
}

// A 400 x 600 column with 8 bars of 25 mm at 50 mm to their centres from the faces:
// symmetric about both axes.
inline void symmetricColumn(Model& m, double cell = 20) {
    gridColumn(m, 400, 600, cell,
               {{-150, -250, 25}, {150, -250, 25}, {150, 250, 25}, {-150, 250, 25},
                {-150, 0, 25}, {150, 0, 25}, {0, -250, 25}, {0, 250, 25}});
}

// The load-fraction iteration written out as the program describes it, working on the
// model's fibres and check points directly, one expression at a time: the elastic
// iteration, then the engine's own plane correction fed with stiffness sums formed here.
// A call that does not converge leaves the records as they were.
inline FractionResult literalSolve(Model& m, double P, double MX, double MY) {
    matrx2 KK = newMatrix(3);
    std::vector<double> LL(5), ABC(5), ABC2(5), SS(5);
    LL[1] = P * 1000;
    LL[2] = MX * 1e6;
    LL[3] = MY * 1e6;
    ABC = LL;
    FORM_SECTION_STIFF_MATRIX(m, KK);
    const matrx2 K = KK;
    GAUSSJ(KK, 3, ABC);
    PlaneCorrection correction(LL, K, KK);
    const std::vector<TFIB> fibres = m.FIB;
    const std::vector<TCFIB> checks = m.CFIB;
    double s = 1;
    bool compressed = false, correcting = false, correctedOnce = false;
    std::vector<double> resumeABC;
    double resumeS = 0;
    bool resumeCompressed = false;
    int correctionsLeft = CORRECTION_ITERATIONS;
    FractionResult result;
    for (int r = 1; r <= ELASTIC_ITERATIONS + CORRECTION_ITERATIONS + ELASTIC_AFTER_CORRECTION; ++r) {
        std::vector<double> a = ABC;
        double most = 0, least = 0;
        int mostAt = 0, leastAt = 0;
        for (int i = 1; i <= m.NCFIB; ++i) {
            TCFIB& c = m.CFIB[static_cast<std::size_t>(i)];
            c.EPS = a[2] * c.X + a[1] + a[3] * c.Y;
            if (c.EPS > most) {
                most = c.EPS;
                mostAt = i;
            }
            if (c.EPS < least) {
                least = c.EPS;
                leastAt = i;
            }
        }
        int governing = 0;
        if (most != 0) {
            s = 0.0035 / most;
            compressed = true;
            governing = mostAt;
        } else if (!compressed) {
            s = least != 0 ? -0.0035 / least : 1.0;  // the tension rule of the first iterations
            governing = leastAt;
        }
        for (int k = 1; k <= 3; ++k) ABC[k] = a[k] * s;
        a = ABC;
        PlaneIterate it;
        double s1 = 0, s2 = 0, s3 = 0;
        for (int i = 1; i <= m.NFIB; ++i) {
            TFIB& f = m.FIB[static_cast<std::size_t>(i)];
            f.EPS = a[2] * f.X + a[1] + a[3] * f.Y;
            f.STRESS = 0;
            if (f.TY == TY_CONCRETE) CONCRETE01(f.FC, f.EPS_0, f.EPS, f.STRESS);
            if (f.TY == TY_STEEL || f.TY == TY_REBAR) STEEL01(200000.0, f.FY1, f.EPS, f.STRESS);
            s1 += f.STRESS * f.AREA;
            s2 += f.STRESS * f.AREA * f.X;
            s3 += f.STRESS * f.AREA * f.Y;
            const double sa = f.STRESS * f.AREA;
            if (correcting && sa != 0) {
                const double strength = f.TY == TY_CONCRETE ? f.FC : f.FY1;
                it.secant.add(sa / f.EPS, f.X, f.Y);
                it.tangent.add(FibreSection::lawTangent(f.TY, strength, f.EPS_0, f.EPS) * f.AREA, f.X, f.Y);
            }
        }
        SS[1] = s1;
        SS[2] = s2;
        SS[3] = s3;
        const double lamda = fpDiv(CALC_SKL(3, KK, SS, LL), CALC_LKL(3, KK, LL));
        double num = 0, den = 0;
        for (int k = 1; k <= 3; ++k) {
            num += (lamda * LL[k] - SS[k]) * (lamda * LL[k] - SS[k]);
            den += SS[k] * SS[k];
        }
        const double err = den == 0 && correctedOnce ? std::numeric_limits<double>::infinity()
                                                     : fpDiv(std::sqrt(num), std::sqrt(den));
        result = {lamda, false, err, lamda * LL[1] - SS[1], r};
        result.converged = err < 1e-5 && std::fabs(result.axialLeft) <= 1 && (!correcting || lamda > 0);
        if (!correcting) {
            CALC_KLS(KK, lamda, LL, SS, ABC, ABC2);
            for (int k = 1; k <= 3; ++k) ABC[k] = ABC2[k];
            if (result.converged) break;
            if (!correctedOnce && (err < 1e-5 || r == ELASTIC_ITERATIONS)) {
                correcting = correctedOnce = true;
                resumeABC = ABC;
                resumeS = s;
                resumeCompressed = compressed;
            }
            continue;
        }
        if (result.converged) break;
        if (--correctionsLeft == 0) {
            // The correction did not settle: the elastic iteration goes on where it stopped.
            correcting = false;
            ABC = resumeABC;
            s = resumeS;
            compressed = resumeCompressed;
            continue;
        }
        it.plane = {a[1], a[2], a[3]};
        it.SS = {s1, s2, s3};
        it.lamda = lamda;
        it.err = err;
        if (!(lamda > 0)) {
            it.lamda = std::sqrt(std::max(CALC_SKL(3, KK, SS, SS), 0.0) / CALC_LKL(3, KK, LL));
            it.err = std::numeric_limits<double>::infinity();
        }
        it.governed = governing > 0;
        if (it.governed) {
            it.governingX = m.CFIB[static_cast<std::size_t>(governing)].X;
            it.governingY = m.CFIB[static_cast<std::size_t>(governing)].Y;
        }
        const std::array<double, 3> next = correction.next(it);
        for (int k = 1; k <= 3; ++k) ABC[k] = next[static_cast<std::size_t>(k) - 1];
    }
    if (!result.converged) {
        m.FIB = fibres;
        m.CFIB = checks;
    }
    return result;
}

// literalSolve's converged load fraction, or the error CALC_LOAD_FRACTION stops with.
// `iterations` receives the number of iterations run.
inline double literalLoadFraction(Model& m, double P, double MX, double MY, int* iterations = nullptr) {
    const FractionResult result = literalSolve(m, P, MX, MY);
    if (iterations) *iterations = result.iterations;
    return convergedFraction(result, P, MX, MY);
}

// The curve generators written out literally on top of literalLoadFraction, sequentially
// on the model's records, with the engine's search for a point on the capacity surface.
inline void literalPmmPoint(Model& m, double SINA, double COSA, double NN, double& MX, double& MY,
                            const MomentSearch& start = PMM_POINT_START) {
    auto fraction = [&](double mx, double my) { return literalLoadFraction(m, NN, mx, my); };
    const CapacityPoint point = momentCapacity(fraction, axialLimits(m), {NN, SINA, COSA}, start);
    if (!point.found()) throw PlatformError(point.failure);
    MX = point.MX;
    MY = point.MY;
}

inline void literalPmCurve(Model& m, double ANG) {
    const double d = std::numbers::pi / 180;
    const double sA = std::sin(ANG * d), cA = std::cos(ANG * d);
    const double sB = std::sin((ANG + 180) * d), cB = std::cos((ANG + 180) * d);
    const int n = m.NPM;
    CALC_NMAX(m);
    for (auto* v : {&m.PM_P, &m.PM_MX, &m.PM_MY, &m.PM_M}) v->assign(static_cast<std::size_t>(2 * n + 3), 0.0);
    const double P0 = 0.01 * m.NMAX;
    const double T = axialLimits(m).trialMoment;
    const double lA = literalLoadFraction(m, P0, T * sA, T * cA);
    const double t1x = lA * T * sA, t1y = lA * T * cA;
    const double lB = literalLoadFraction(m, P0, T * sB, T * cB);
    const double t2x = lB * T * sB, t2y = lB * T * cB;
    auto put = [&](int k, double P, double MX, double MY, double sign) {
        m.PM_P[k] = P;
        m.PM_MX[k] = MX;
        m.PM_MY[k] = MY;
        m.PM_M[k] = sign * std::sqrt(MX * MX + MY * MY);
    };
    double MX = 0, MY = 0;
    literalPmmPoint(m, sA, cA, m.NMIN, MX, MY);
    put(1, m.NMIN, MX, MY, 1);
    int k = 2;
    auto branch = [&](int i, double tx, double ty, double sign) {
        const double P = m.NMIN + fpDiv(m.NMAX - m.NMIN, static_cast<double>(n - 1)) * (i - 1);
        const double mx = tx + fpDiv(0 - tx, static_cast<double>(n - 1)) * (i - 1);
        const double my = ty + fpDiv(0 - ty, static_cast<double>(n - 1)) * (i - 1);
        const double lamda = literalLoadFraction(m, P, mx, my);
        put(k++, P * lamda, mx * lamda, my * lamda, sign);
    };
    for (int i = 1; i <= n; ++i) branch(i, t1x, t1y, +1);
    for (int i = n; i >= 1; --i) branch(i, t2x, t2y, -1);
    literalPmmPoint(m, sA, cA, m.NMIN, MX, MY);
    put(2 * n + 2, m.NMIN, MX, MY, 1);
}

inline void literalMmCurve(Model& m, double AXIAL_FORCE) {
    const int count = m.NMM;
    m.MM_X.assign(static_cast<std::size_t>(count + 1), 0.0);
    m.MM_Y.assign(static_cast<std::size_t>(count + 1), 0.0);
    for (int i = 0; i <= count; ++i) {
        const double alpha = fpDiv(i * 360.0, static_cast<double>(count)) * (std::numbers::pi / 180);
        literalPmmPoint(m, std::sin(alpha), std::cos(alpha), AXIAL_FORCE, m.MM_X[static_cast<std::size_t>(i)],
                        m.MM_Y[static_cast<std::size_t>(i)], MM_POINT_START);
    }
}

}  // namespace zor::test
