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

// The elastic load-fraction iteration written out as the program describes it, working on
// the model's fibres and check points directly, one expression at a time, until its error
// lies below 1e-5. `converged`: it did, leaving at most a newton of axial force over;
// `limitState`: its last plane was scaled by its most compressed check point. A call that
// does not converge leaves the records as they were.
struct LiteralEnd {
    FractionResult result;
    bool limitState = false;
};
inline LiteralEnd literalSolve(Model& m, double P, double MX, double MY) {
    matrx2 KK = newMatrix(3);
    std::vector<double> LL(5), ABC(5), ABC2(5), SS(5);
    LL[1] = P * 1000;
    LL[2] = MX * 1e6;
    LL[3] = MY * 1e6;
    ABC = LL;
    FORM_SECTION_STIFF_MATRIX(m, KK);
    GAUSSJ(KK, 3, ABC);
    const std::vector<TFIB> fibres = m.FIB;
    const std::vector<TCFIB> checks = m.CFIB;
    double s = 1;
    bool compressed = false;
    LiteralEnd end;
    for (int r = 1; r <= ELASTIC_ITERATIONS; ++r) {
        std::vector<double> a = ABC;
        double most = 0, least = 0;
        for (int i = 1; i <= m.NCFIB; ++i) {
            TCFIB& c = m.CFIB[static_cast<std::size_t>(i)];
            c.EPS = a[2] * c.X + a[1] + a[3] * c.Y;
            if (c.EPS > most) most = c.EPS;
            if (c.EPS < least) least = c.EPS;
        }
        if (most != 0) {
            s = 0.0035 / most;
            compressed = true;
        } else if (!compressed) {
            s = least != 0 ? -0.0035 / least : 1.0;  // the tension rule of the first iterations
        }
        for (int k = 1; k <= 3; ++k) ABC[k] = a[k] * s;
        a = ABC;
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
        }
        SS[1] = s1;
        SS[2] = s2;
        SS[3] = s3;
        const double lamda = CALC_SKL(3, KK, SS, LL) / CALC_LKL(3, KK, LL);
        double num = 0, den = 0;
        for (int k = 1; k <= 3; ++k) {
            num += (lamda * LL[k] - SS[k]) * (lamda * LL[k] - SS[k]);
            den += SS[k] * SS[k];
        }
        const double err = std::sqrt(num) / std::sqrt(den);
        end.result = FractionResult{};
        end.result.lamda = lamda;
        end.result.err = err;
        end.result.axialLeft = lamda * LL[1] - SS[1];
        end.result.iterations = r;
        end.result.converged = err < 1e-5 && std::fabs(end.result.axialLeft) <= 1;
        end.limitState = most != 0;
        CALC_KLS(KK, lamda, LL, SS, ABC, ABC2);
        for (int k = 1; k <= 3; ++k) ABC[k] = ABC2[k];
        if (err < 1e-5) break;
    }
    if (!end.result.converged) {
        m.FIB = fibres;
        m.CFIB = checks;
    }
    return end;
}

// literalSolve's load fraction where it ends in equilibrium on a limit state, the
// fraction the solver keeps to the bit where the load's ray meets the limit states there;
// the platform's error otherwise. `iterations` receives the number of iterations run.
inline double literalLoadFraction(Model& m, double P, double MX, double MY, int* iterations = nullptr) {
    const LiteralEnd end = literalSolve(m, P, MX, MY);
    if (iterations) *iterations = end.result.iterations;
    if (!end.result.converged || !end.limitState || !(end.result.lamda > 0))
        throw PlatformError("the elastic iteration ends on no limit state");
    return end.result.lamda;
}

}  // namespace zor::test
