/*
 * Checks the grade tables that GEN_MAT fills and the way GEN_FIB_MAT copies grade constants onto
 * fibres. Concrete grade i has fcu = 5i + 15, so slots 1 and 17 are C20 and C100, and its EC, FC
 * and EPS_0 follow closed formulas of fcu. The five steel slots share one set of constants. The
 * fibre tests start from FormCreateDefaults, set fibres and grade indices by hand, then run
 * GEN_FIB_MAT once.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "model/grades.h"
#include "model/platform_error.h"

using namespace zor;

TEST(Grades, ConcreteConstants) {
    Model m;
    GEN_MAT(m);
    // EPS_CU is 0.0035 up to C60, and above it the values fit 0.0035 - 0.00006 sqrt(fcu - 60): C65
    // gives 0.0035 - 0.00006 sqrt(5) = 0.00336584, and C100 gives 0.0035 - 0.00006 sqrt(40) =
    // 0.00312053.
    const struct { int i; const char* name; double epscu; } cases[] = {
        {1, "C20", 0.0035}, {9, "C60", 0.0035}, {10, "C65", 0.00336584}, {17, "C100", 0.00312053},
    };
    for (const auto& c : cases) {
        const TMAT& g = m.CONCMAT[c.i];
        const double fcu = 5.0 * c.i + 15.0;
        EXPECT_EQ(g.NAME, c.name);
        EXPECT_EQ(g.FCU, fcu);
        // EC = (3.46 sqrt(fcu / 1.5) + 3.21) 1000
        EXPECT_NEAR(g.EC, (3.46 * std::sqrt(fcu / 1.5) + 3.21) * 1000.0, 1e-9);
        EXPECT_NEAR(g.FC, 0.67 * fcu / 1.5, 1e-12);
        EXPECT_NEAR(g.EPS_0, 1.34 * fcu / 1.5 / g.EC, 1e-15);
        EXPECT_NEAR(g.EPS_CU, c.epscu, 5e-9) << c.name;
        EXPECT_EQ(g.FY1 + g.FY + g.ES, 0.0);
    }
    // Worked values for C20 (fcu 20): EC = (3.46 sqrt(13.333) + 3.21) 1000 = 15844.134, FC = 0.67
    // x 20 / 1.5 = 8.9333, EPS_0 = 1.34 x 20 / 1.5 / 15844.134 = 0.00112765.
    EXPECT_NEAR(m.CONCMAT[1].EC, 15844.134, 1e-3);
    EXPECT_NEAR(m.CONCMAT[1].FC, 8.9333, 1e-4);
    EXPECT_NEAR(m.CONCMAT[17].FC, 44.6667, 1e-4);
    EXPECT_NEAR(m.CONCMAT[1].EPS_0, 0.00112765, 1e-8);
    EXPECT_NEAR(m.CONCMAT[17].EC, 31460.782, 1e-3);
    EXPECT_NEAR(m.CONCMAT[17].EPS_0, 0.00283951, 1e-8);
    EXPECT_EQ(m.CONCMAT[9].EPS_CU, 0.0035);
    EXPECT_NEAR(m.CONCMAT[10].EPS_CU, 0.0035 - 0.00006 * std::sqrt(5.0), 1e-15);
}

TEST(Grades, SteelGradesAreIdentical) {
    Model m;
    GEN_MAT(m);
    for (int i = 1; i <= 5; ++i) {
        const TMAT& g = m.STEELMAT[i];
        EXPECT_EQ(g.NAME, "STEEL" + std::to_string(i));
        EXPECT_EQ(g.ES, 200000);
        EXPECT_EQ(g.FY, 460);
        EXPECT_EQ(g.FY1, 400.0);  // 460 / 1.15, as the grade editor and the model file derive it
        EXPECT_EQ(g.FCU + g.EC + g.EPS_0 + g.FC + g.EPS_CU, 0.0);
    }
}

TEST(Grades, FibresGetTheConstantsOfTheirGrade) {
    Model m;
    FormCreateDefaults(m);
    // The steel fibre is expected to take its FY1 from grade 2 while its E is asserted as 205000.
    m.STEELMAT[2].ES = 123;  // never reaches a fibre
    m.STEELMAT[2].FY1 = 300;
    TFIB conc;
    conc.TY = TY_CONCRETE;
    conc.MAT = 1;
    conc.FY1 = 7;
    TFIB steel;
    steel.TY = TY_STEEL;
    steel.MAT = 2;
    steel.FC = 8;
    TFIB bar;
    bar.TY = TY_REBAR;
    bar.MAT = 1;
    TFIB other;
    other.TY = 9;
    other.MAT = 99;
    // Index 0 of FIB and CFIB is an unused slot. The fibre of type 9 has grade 99, which no list
    // holds, and it gets E = 0 without being refused.
    m.FIB = {TFIB{}, conc, steel, bar, other};
    m.NFIB = 4;
    m.CFIB = {TCFIB{}, TCFIB{1, 2, 0.003}, TCFIB{3, 4, -0.001}};
    m.NCFIB = 2;

    GEN_FIB_MAT(m);

    EXPECT_EQ(m.FIB[1].E, m.CONCMAT[1].EC);
    EXPECT_EQ(m.FIB[1].FC, m.CONCMAT[1].FC);
    EXPECT_EQ(m.FIB[1].EPS_0, m.CONCMAT[1].EPS_0);
    EXPECT_EQ(m.FIB[1].FY1, 7);
    EXPECT_EQ(m.FIB[2].E, 205000);
    EXPECT_EQ(m.FIB[2].FY1, 300);
    EXPECT_EQ(m.FIB[2].FC, 8);
    // The rebar fibre takes FY1 from start-up steel grade 1, 460 / 1.15 = 400.
    EXPECT_EQ(m.FIB[3].E, 205000);
    EXPECT_EQ(m.FIB[3].FY1, 400.0);
    EXPECT_EQ(m.FIB[4].E, 0);
    // Each stored CFIB entry has its EPS set back to 0.
    EXPECT_EQ(m.CFIB[1].EPS, 0);
    EXPECT_EQ(m.CFIB[2].EPS, 0);
}

TEST(Grades, FibreGradeBeyondTheListIsRefused) {
    Model m;
    FormCreateDefaults(m);
    m.NCONCMAT = 3;  // as after a model file with three grades
    TFIB conc;
    conc.TY = TY_CONCRETE;
    // Grade 5 is a slot among the 17 start-up grades but lies beyond NCONCMAT, so the check goes
    // by the count, not by the vector's size.
    conc.MAT = 5;
    m.FIB = {TFIB{}, conc};
    m.NFIB = 1;
    try {
        GEN_FIB_MAT(m);
        FAIL();
    } catch (const PlatformError& e) {
        EXPECT_STREQ(e.what(), "Concrete grade 5 is not in the grade list");
    }
}

TEST(Grades, NothingToDoWithoutFibres) {
    Model m;
    FormCreateDefaults(m);
    // A copy of the default model, to compare the counts that GEN_FIB_MAT leaves.
    const Model before = m;
    GEN_FIB_MAT(m);
    EXPECT_EQ(m.NFIB, before.NFIB);
    EXPECT_EQ(m.NCFIB, before.NCFIB);
}
