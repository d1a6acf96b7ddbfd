/*
 * Checks the engine's numeric core against cases worked out by hand. It covers the concrete and
 * steel stress laws point by point, the 3x3 section stiffness matrix built from each fibre's E,
 * area and coordinates, GAUSSJ, and CALC_NMAX's squash and tension loads. GAUSSJ inverts its
 * matrix in place and solves B alongside it. Matrices and right-hand sides are indexed from 1, so
 * row and column 0 and B[0] are never read. When GAUSSJ meets a singular matrix it first posts a
 * "Singular matrix." message and then throws PlatformError, so the tests that reach that path set
 * up CapturedMessages before the call.
 */
#include <gtest/gtest.h>

#include "analysis/curves.h"
#include "analysis/section_stiffness.h"
#include "analysis/stress_laws.h"
#include "model/engine_message.h"
#include "model/platform_error.h"
#include "analysis/fibre_fixtures.h"

using namespace zor;
using zor::test::addFibre;

// The table traces a rise along 30(2e - e^2) with e = eps/0.002 up to eps = 0.002, then a flat 30
// however far the strain goes. Negative strains give 0.
TEST(StressLaws, ConcreteParabolaThenPlateauWithoutTension) {
    // FC 30, E0 0.002: at 0.001, e = 0.5 and 30 (2 * 0.5 - 0.25) = 22.5.
    const struct { double eps, stress; } table[] = {
        {-0.001, 0}, {0, 0}, {0.001, 22.5}, {0.002, 30}, {0.0035, 30}, {0.05, 30},
    };
    for (const auto& row : table) {
        // s starts at -1, so a call that never writes its output fails the check instead of
        // passing on the rows that expect 0.
        double s = -1;
        CONCRETE01(30, 0.002, row.eps, s);
        EXPECT_DOUBLE_EQ(s, row.stress) << row.eps;
    }
}

// The elastic branch is 200000 * eps, so 0.001 gives 200. A yield strength of 0 gives a yield
// strain of 0, so every strain in those rows gives 0 stress.
TEST(StressLaws, SteelElasticPerfectlyPlasticBothWays) {
    // ES 200000, FY 400: yield strain 0.002, both bounds on the elastic branch.
    const struct { double fy, eps, stress; } table[] = {
        {400, 0.002, 400}, {400, -0.002, -400}, {400, 0.0025, 400}, {400, -0.01, -400},
        {400, 0.001, 200}, {400, 0, 0},         {0, 0.003, 0},      {0, -0.003, 0},
    };
    for (const auto& row : table) {
        double s = -1;
        STEEL01(200000, row.fy, row.eps, s);
        EXPECT_DOUBLE_EQ(s, row.stress) << row.fy << " " << row.eps;
    }
}

// With w = E*A, the expected entries trace as S11 = sum w, S12 = sum w*x, S13 = sum w*y, S22 = sum
// w*x^2, S23 = sum w*x*y and S33 = sum w*y^2.
TEST(SectionStiffness, SumsOverAllFibresWhateverTheirType) {
    Model m;
    // w = E A: 2 at (1, 2) and 3 at (-2, 1); the type does not matter.
    addFibre(m, TY_CONCRETE, 1, 2, 1);
    m.FIB[1].E = 2;
    addFibre(m, 7, -2, 1, 1);
    m.FIB[2].E = 3;
    // Only indices 1 to 3 are filled and compared.
    matrx2 KK = newMatrix(3);
    FORM_SECTION_STIFF_MATRIX(m, KK);
    // S11 = 5, S12 = 2 - 6 = -4, S13 = 4 + 3 = 7, S22 = 2 + 12 = 14, S33 = 8 + 3 = 11,
    // S23 = 4 - 6 = -2.
    const double expected[4][4] = {{0, 0, 0, 0}, {0, 5, -4, 7}, {0, -4, 14, -2}, {0, 7, -2, 11}};
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) EXPECT_DOUBLE_EQ(KK[i][j], expected[i][j]) << i << j;
}

// Both fibres sit at y = 0, so every y term vanishes: row and column 3 are zero, S12 = 1 - 1 = 0,
// and S11 = S22 = 2. GAUSSJ then finds no pivot for the third unknown.
TEST(SectionStiffness, TwoFibresOnALineAreSingular) {
    Model m;
    addFibre(m, TY_CONCRETE, 1, 0, 1);
    addFibre(m, TY_CONCRETE, -1, 0, 1);
    m.FIB[1].E = m.FIB[2].E = 1;
    matrx2 KK = newMatrix(3);
    FORM_SECTION_STIFF_MATRIX(m, KK);
    const double expected[4][4] = {{0, 0, 0, 0}, {0, 2, 0, 0}, {0, 0, 2, 0}, {0, 0, 0, 0}};
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) EXPECT_EQ(KK[i][j], expected[i][j]) << i << j;

    std::vector<double> B = {0, 1, 1, 1};
    CapturedMessages shown;
    try {
        // The message is posted first, and then the division error is thrown, with its own text.
        GAUSSJ(KK, 3, B);
        FAIL() << "no error";
    } catch (const PlatformError& e) {
        EXPECT_EQ(e.text(), "Floating point division by zero");
    }
    EXPECT_EQ(shown.texts, std::vector<std::string>{"Singular matrix."});
}

// The identity comes back unchanged with B untouched. A diagonal of 1, 2, 3 inverts to 1, 1/2,
// 1/3, so B = (3, 3, 3) solves to (3, 1.5, 1).
TEST(Gaussj, IdentityAndDiagonal) {
    matrx2 A = newMatrix(3);
    for (int i = 1; i <= 3; ++i) A[i][i] = 1;
    std::vector<double> B = {0, 4, 5, 6};
    GAUSSJ(A, 3, B);
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) EXPECT_EQ(A[i][j], i == j ? 1.0 : 0.0);
    EXPECT_EQ(B, (std::vector<double>{0, 4, 5, 6}));

    matrx2 D = newMatrix(3);
    D[1][1] = 1;
    D[2][2] = 2;
    D[3][3] = 3;
    B = {0, 3, 3, 3};
    GAUSSJ(D, 3, B);
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) EXPECT_EQ(D[i][j], i == j ? 1.0 / i : 0.0);
    EXPECT_DOUBLE_EQ(B[1], 3);
    EXPECT_DOUBLE_EQ(B[2], 1.5);
    EXPECT_DOUBLE_EQ(B[3], 1);
}

// B = A * (1, 2, 1) = (0+4+1, 1, 3+1) = (5, 1, 4). Because A[1][1] is 0, rows have to be swapped
// before that column can be eliminated.
TEST(Gaussj, InvertsAFullMatrixWithRowSwaps) {
    // [[0, 2, 1], [1, 0, 0], [3, 0, 1]]: the inverse is [[0, 1, 0], [0.5, 1.5, -0.5], [0, -3, 1]].
    matrx2 A = newMatrix(3);
    const double a[3][3] = {{0, 2, 1}, {1, 0, 0}, {3, 0, 1}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) A[i + 1][j + 1] = a[i][j];
    std::vector<double> B = {0, 5, 1, 4};  // x = (1, 2, 1)
    GAUSSJ(A, 3, B);
    const double inv[3][3] = {{0, 1, 0}, {0.5, 1.5, -0.5}, {0, -3, 1}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(A[i + 1][j + 1], inv[i][j], 1e-15) << i << j;
    EXPECT_NEAR(B[1], 1, 1e-15);
    EXPECT_NEAR(B[2], 2, 1e-15);
    EXPECT_NEAR(B[3], 1, 1e-15);
}

TEST(Gaussj, AmongEqualMagnitudesTheLastScannedIsThePivot) {
    // [[1, 1, 0], [1, 1, 0], [0, 0, 0]]: the four 1s tie, and A[2][2], scanned last, is the
    // first pivot. Row 1 then loses row 2 (B1 = 5 - 7 = -2, B2 stays 7) before the zero
    // pivot stops the elimination. Had A[1][1] been taken, B would read (5, 2, 0).
    matrx2 A = newMatrix(3);
    A[1][1] = A[1][2] = A[2][1] = A[2][2] = 1;
    std::vector<double> B = {0, 5, 7, 0};
    CapturedMessages shown;
    EXPECT_THROW(GAUSSJ(A, 3, B), PlatformError);
    EXPECT_EQ(B[1], -2);
    EXPECT_EQ(B[2], 7);
    EXPECT_EQ(shown.texts.size(), 1u);

    // An all-zero matrix takes A[N][N] first and stops at once: one message.
    matrx2 Z = newMatrix(3);
    B = {0, 1, 2, 3};
    shown.texts.clear();
    EXPECT_THROW(GAUSSJ(Z, 3, B), PlatformError);
    EXPECT_EQ(shown.texts.size(), 1u);
    // No elimination step ran before the stop, so B comes back exactly as it went in.
    EXPECT_EQ(B, (std::vector<double>{0, 1, 2, 3}));
}

// NMAX is (concrete area * FC + rebar area * FY1) / 1000. NMIN is minus the rebar part alone,
// since the concrete adds nothing in tension.
TEST(CalcNmax, SquashAndTensionLoads) {
    Model m;
    addFibre(m, TY_CONCRETE, 0, 0, 1000);
    m.FIB[1].FC = 20;
    addFibre(m, TY_REBAR, 10, 0, 314);
    m.FIB[2].FY1 = 400.2;
    addFibre(m, 9, 10, 0, 500);  // an unknown type adds nothing
    m.FIB[3].FC = m.FIB[3].FY1 = 100;
    CALC_NMAX(m);
    // (1000 * 20 + 314 * 400.2) / 1000 = (20000 + 125662.8) / 1000.
    EXPECT_NEAR(m.NMAX, 145.6628, 1e-12);
    EXPECT_NEAR(m.NMIN, -125.6628, 1e-12);

    // With no fibres both values are set to 0, which overwrites the earlier NMAX of 5.
    Model empty;
    empty.NMAX = 5;
    CALC_NMAX(empty);
    EXPECT_EQ(empty.NMAX, 0);
    EXPECT_EQ(empty.NMIN, 0);
}
