/*
 * Builds the section's elastic and tangent stiffness sums, inverts a 1-based matrix by
 * Gauss-Jordan elimination, and derives the axial force limits from the fibre list.
 */
#include "analysis/section_stiffness.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "analysis/curves.h"
#include "model/engine_message.h"
#include "model/platform_error.h"

namespace zor {

matrx2 newMatrix(int n) {
    // Slot 0 is allocated but never read, so that rows and columns can run from 1 to n.
    const auto size = static_cast<std::size_t>(n) + 1;
    return matrx2(size, std::vector<double>(size, 0.0));
}

void FORM_SECTION_STIFF_MATRIX(const FibreSection& section, matrx2& KK) {
    StiffnessSums s;
    // Each fibre adds w = E times AREA. The lower triangle mirrors the upper, because the sums are
    // symmetric.
    for (int i = 0; i < section.fibres(); ++i) s.add(section.E[i] * section.AREA[i], section.X[i], section.Y[i]);
    KK[1][1] = s.s11;
    KK[1][2] = s.s12;
    KK[1][3] = s.s13;
    KK[2][1] = s.s12;
    KK[2][2] = s.s22;
    KK[2][3] = s.s23;
    KK[3][1] = s.s13;
    KK[3][2] = s.s23;
    KK[3][3] = s.s33;
}

StiffnessSums tangentStiffness(const FibreSection& section, const std::array<double, 3>& plane) {
    const std::array<double, 3> a = plane;  // kept in registers through the sums below
    StiffnessSums t;
    for (const FibreSection::Patch& p : section.patches) {
        // A patch that withoutStress marks for this plane is skipped whole.
        if (p.withoutStress(a)) continue;
        for (int k = p.begin; k < p.end; ++k) {
            // The strain is a0 + a1 X + a2 Y, so plane entry 1 is the gradient along X.
            const double eps = a[1] * section.PX[k] + a[0] + a[2] * section.PY[k];
            const double w =
                FibreSection::lawTangent(section.PTY[k], section.PSTRENGTH[k], section.PEPS_0[k], eps) * section.PAREA[k];
            // A fibre whose slope is zero would add only zeros, so it is skipped.
            if (w != 0) t.add(w, section.PX[k], section.PY[k]);
        }
    }
    return t;
}

void FORM_SECTION_STIFF_MATRIX(const Model& m, matrx2& KK) { FORM_SECTION_STIFF_MATRIX(sectionOf(m), KK); }

void GAUSSJ(matrx2& A, int N, std::vector<double>& B) {
    const auto slots = static_cast<std::size_t>(N) + 1;
    // ipiv marks the columns already used as pivots, so each column is chosen once.
    std::vector<int> ipiv(slots, 0), indxr(slots, 0), indxc(slots, 0);
    int irow = 0;
    int icol = 0;
    for (int i = 1; i <= N; ++i) {
        // Among equal magnitudes the one scanned last wins; a zero candidate is taken
        // when nothing larger is left.
        double big = 0;
        for (int j = 1; j <= N; ++j) {
            if (ipiv[j] == 1) continue;
            for (int k = 1; k <= N; ++k) {
                if (ipiv[k] != 0) continue;
                // A NaN fails here, before it could be chosen as the pivot.
                if (std::isnan(A[j][k])) throw PlatformError(ERR_INVALID_OP);
                if (std::fabs(A[j][k]) >= big) {
                    big = std::fabs(A[j][k]);
                    irow = j;
                    icol = k;
                }
            }
        }
        ++ipiv[icol];
        if (irow != icol) {
            std::swap(A[irow], A[icol]);
            std::swap(B[irow], B[icol]);
        }
        indxr[i] = irow;
        indxc[i] = icol;
        if (A[icol][icol] == 0) engineMessage("Singular matrix.");
        // A zero pivot is reported first and then passed to fpDiv.
        const double pivinv = fpDiv(1.0, A[icol][icol]);
        // Setting the pivot to 1 before scaling the row builds the inverse in A's own storage.
        A[icol][icol] = 1;
        for (int l = 1; l <= N; ++l) A[icol][l] *= pivinv;
        B[icol] *= pivinv;
        for (int r = 1; r <= N; ++r) {
            if (r == icol) continue;
            const double d = A[r][icol];
            A[r][icol] = 0;
            for (int l = 1; l <= N; ++l) A[r][l] -= A[icol][l] * d;
            B[r] -= B[icol] * d;
        }
    }
    // The recorded row interchanges are undone as column swaps, in reverse order, so that A ends
    // as the inverse of the matrix passed in.
    for (int l = N; l >= 1; --l) {
        if (indxr[l] == indxc[l]) continue;
        for (int k = 1; k <= N; ++k) std::swap(A[k][indxr[l]], A[k][indxc[l]]);
    }
}

AxialLimits axialLimits(const Model& m) {
    checkFibreLists(m);
    double concrete = 0;
    double steel = 0;
    double tensionX = 0, tensionY = 0;  // N mm
    double reach = 0;                    // mm
    for (int i = 1; i <= m.NFIB; ++i) {
        const TFIB& f = m.FIB[static_cast<std::size_t>(i)];
        // Reach is the fibre's distance from the origin plus the side of a square with the fibre's
        // area.
        reach = std::max(reach, std::hypot(f.X, f.Y) + std::sqrt(std::fabs(f.AREA)));
        if (f.TY == TY_CONCRETE) {
            concrete += f.AREA * f.FC;
        } else if (f.TY == TY_STEEL || f.TY == TY_REBAR) {
            steel += f.AREA * f.FY1;
            // Yielded steel in tension contributes a negative force times its arm.
            tensionX += -f.FY1 * f.AREA * f.X;
            tensionY += -f.FY1 * f.AREA * f.Y;
        }
    }
    // Dividing by 1000 turns N into kN; for example, 100000 mm² of concrete at 30 MPa gives 3000
    // kN. The moments are divided by 1e6 to turn N mm into kNm.
    const double NMAX = (concrete + steel) / 1000, NMIN = -steel / 1000;
    return {NMAX, NMIN, tensionX / 1e6, tensionY / 1e6, TRIAL_REACH * (NMAX - NMIN) * reach / 1000};
}

void CALC_NMAX(Model& m) {
    const AxialLimits limits = axialLimits(m);
    m.NMAX = limits.NMAX;
    m.NMIN = limits.NMIN;
}

}  // namespace zor
