/*
 * Tests the report text builders against exact expected lines, which pin down number formats,
 * column widths and which model slots are read. One hand-built model feeds the section data and
 * the summary with its grade picks, and small P-M and Mx-My models feed the curve tables.
 * Material, bar and force arrays are indexed from 1 with slot 0 unused, while the polygon points
 * and the Mx-My points are numbered from 0.
 */
#include <gtest/gtest.h>

#include "model/model.h"
#include "reports/report_texts.h"

using namespace zor;

namespace {

// A 400 x 600 rectangle at (100, 50) with two bars, no steel outline, two load
// combinations of which the second is critical; grades set by hand.
Model smallSection() {
    Model m;
    // Three slots so index 2 exists; slot 0 stays a default TMAT.
    m.CONCMAT.assign(3, TMAT{});
    m.NCONCMAT = 2;
    m.CONCMAT[2].NAME = "C35";
    m.CONCMAT[2].EC = 23700.4;
    m.CONCMAT[2].FC = 15.6333;
    m.CONCMAT[2].EPS_0 = 0.0013194;
    m.CONCMAT[2].EPS_CU = 0.0035;
    m.STEELMAT.assign(3, TMAT{});
    m.NSTEELMAT = 2;
    m.STEELMAT[1].NAME = "STEEL1";
    m.STEELMAT[1].ES = 200000;
    m.STEELMAT[1].FY = 460;
    m.STEELMAT[2].NAME = "STEEL2";
    m.STEELMAT[2].ES = 205000.125;
    m.STEELMAT[2].FY = 355.5;
    // The fifth point lies past NPOINT = 4, and the summary lists only points 0 to 3, so NPOINT
    // bounds the listing.
    m.POLY.PT = {{100, 50}, {500, 50}, {500, 650}, {100, 650}, {0, 0}};
    m.POLY.NPOINT = 4;
    // Bar 2's X is far wider than its column, to show how an overflowing number is written.
    m.BAR = {TBAR{}, TBAR{150.25, 100, 25}, TBAR{-12345678.5, 600.0006, 32}};
    m.NBAR = 2;
    m.AREA_CONC = 239018.4;
    m.AREA_REBAR = 981.75;
    m.AREA_STEEL = 0;
    m.RATIO_REBAR = 0.40915;
    m.RATIO_STEEL = 0;
    m.FORCE = {TFORCE{}, TFORCE{-100, 1, 2, "LC1", 9.9}, TFORCE{-2500.6, 150.1234, -75.5, "LC2", 1.23456}};
    m.NFORCE = 2;
    // This selects FORCE[2], LC2, for the loading block.
    m.CRIT_COMB = 2;
    return m;
}

// The field order is concrete grade, rebar grade, steel grade and mesh text: 2 gives C35, 1 gives
// STEEL1 and 2 gives STEEL2.
SectionPicks picks() { return SectionPicks{2, 1, 2, "75"}; }

}  // namespace

TEST(ReportTexts, SectionDataWithACriticalCombination) {
    const Model m = smallSection();
    // The "stale" entry is gone from the result, so the builder replaces the vector's contents
    // rather than appending.
    std::vector<std::string> data = {"stale"};
    GEN_SECTION_DATA_TEXT(m, picks(), data);
    // Labels are padded to 20 characters, and each value has its own precision. EC 23700.4 gives
    // "23700", FC 15.6333 gives "15.633", EPS_0 0.0013194 gives "0.00132", steel ES 205000.125
    // gives "205000.13", FY 355.5 gives "356" and P -2500.6 gives "-2501".
    const std::vector<std::string> expected = {
        "Material Properties",
        "------------------------------",
        "Concrete            C35",
        "Elastic Modulus     23700",
        "Yield Stress fc     15.633",
        "Strain eps_0        0.00132",
        "Strain eps_cu       0.00350",
        "",
        "Rebar material      STEEL1",
        "Elastic Modulus     200000.00",
        "Yield Stress fy     460",
        "",
        "Steel material      STEEL2",
        "Elastic Modulus     205000.13",
        "Yield Stress fy     356",
        "",
        "Section Properties",
        "------------------------------",
        "Conc Sec Points     4",
        "Steel Sec Points    0",
        "Number of Rebars    2",
        "Section Area(m2)    239018",
        "Rebar Area(m2)      982",
        "Steel Area(m2)      0",
        "Rebar Ratio         0.409",
        "Steel Ratio         0.000",
        "",
        "Loading Checking",
        "------------------------------",
        "Critical LoadComb   2",
        "Axial Force P       -2501",
        "Moment Mxx          150.123",
        "Moment Myy          -75.500",
        "Load Fraction       1.235",
        "",
    };
    EXPECT_EQ(data, expected);
}

TEST(ReportTexts, SectionDataEndsAfterTheSectionWithoutACriticalCombination) {
    Model m = smallSection();
    // With CRIT_COMB at 0 or above NFORCE = 2, the loading block is dropped and only the first 27
    // expected lines remain, ending with the blank after Steel Ratio.
    for (int crit : {0, 3}) {  // none, and a number beyond NFORCE
        m.CRIT_COMB = crit;
        std::vector<std::string> data;
        GEN_SECTION_DATA_TEXT(m, picks(), data);
        ASSERT_EQ(data.size(), 27u) << crit;
        EXPECT_EQ(data[25], "Steel Ratio         0.000");
        EXPECT_EQ(data[26], "");
    }
}

TEST(ReportTexts, SectionSummary) {
    const Model m = smallSection();
    std::vector<std::string> data;
    GEN_SECTION_SUMMARY(m, picks(), data);
    const std::string D36(36, '-');
    // The grade names and the mesh text are right-aligned in fixed fields, and the section titles
    // are padded to 36 characters. The model has no steel points, so part (4) has only its
    // headings and rules.
    const std::vector<std::string> expected = {
        D36,
        "(1). Material Properties",
        D36,
        "  Concrete          C35",
        "  Rebar          STEEL1",
        "  Steel          STEEL2",
        "  MeshSize           75",
        D36,
        D36,
        "(2). Concrete Section               ",
        D36,
        "   NO           X           Y",
        "    0     100.000      50.000",
        "    1     500.000      50.000",
        "    2     500.000     650.000",
        "    3     100.000     650.000",
        D36,
        D36,
        "(3). Rebar Information              ",
        D36,
        "   NO           X           Y     dB",
        "    1     150.250     100.000   25.0",
        // Too long for its column: written whole, the rest of the line shifts.
        "    2-12345678.500     600.001   32.0",
        D36,
        D36,
        "(4). Stru Steel Section             ",
        D36,
        "   NO           X           Y",
        D36,
    };
    EXPECT_EQ(data, expected);
}

TEST(ReportTexts, SummaryOfAnUnpickedGradeShowsAnEmptyName) {
    Model m = smallSection();
    std::vector<std::string> data;
    // Picks of 0 read slot 0's default name, which leaves only padding after "Concrete", and the
    // mesh text "100" is right-aligned in the same field as "75".
    GEN_SECTION_SUMMARY(m, SectionPicks{0, 0, 0, "100"}, data);
    EXPECT_EQ(data[3], "  Concrete             ");
    EXPECT_EQ(data[6], "  MeshSize          100");
}

TEST(ReportTexts, PmResultPairsTheTwoHalvesOfTheCurve) {
    Model m;
    // NPM = 1 gives 2 * NPM + 2 = 4 points. Each row pairs point i with point i + 2, so 1 sits
    // beside 3 and 2 beside 4.
    m.NPM = 1;  // points 1 .. 4
    m.PM_P = {0, -1000, 5000, 5000, -1000};
    m.PM_M = {0, 12.5, 0, -0.5, 12.5};
    std::vector<std::string> data;
    GEN_PM_analysis_result(m, data, -45);
    const std::string D62(62, '-');
    const std::vector<std::string> expected = {
        "P-M Curve:",
        "P-M Angle = -45.0",
        D62,
        "  Num     Axial_P    Moment_M      Num     Axial_P    Moment_M",
        D62,
        "    1   -1000.000      12.500        3    5000.000      -0.500",
        "    2    5000.000       0.000        4   -1000.000      12.500",
        D62,
    };
    EXPECT_EQ(data, expected);
    // Both data rows are exactly as wide as the 62-dash rule.
    for (int i = 5; i <= 6; ++i) EXPECT_EQ(data[static_cast<std::size_t>(i)].size(), 62u);
}

// 37 lines are 5 heading lines, 31 rows and a closing rule, so the defaults give 62 P-M points.
// Row 31 pairs point 31 with point 62, and setting PM_P[62] = 7 shows the last slot is read.
// sizeSlots makes index 62 exist.
TEST(ReportTexts, DefaultStepCountsGive37And31Lines) {
    Model m;
    FormCreateDefaults(m);
    sizeSlots(m.PM_P, 62);
    sizeSlots(m.PM_M, 62);
    m.PM_P[62] = 7;
    std::vector<std::string> pm, mm;
    GEN_PM_analysis_result(m, pm, 0);
    GEN_MM_analysis_result(m, mm, 1000);
    ASSERT_EQ(pm.size(), 37u);
    EXPECT_EQ(pm[35], "   31       0.000       0.000       62       7.000       0.000");
    // With 5 heading lines and a closing rule, these 31 lines leave 25 rows for the default Mx-My
    // step count.
    EXPECT_EQ(mm.size(), 31u);
}

TEST(ReportTexts, MmResult) {
    Model m;
    m.NMM = 2;
    m.MM_X = {100, -0.25, 100};
    m.MM_Y = {0, 300.5, 0};
    std::vector<std::string> data;
    // The axial force is printed to one decimal (1234.56 gives "1234.6"), and the rows run from
    // point 0 to NMM inclusive, so NMM = 2 gives three rows.
    GEN_MM_analysis_result(m, data, 1234.56);
    const std::string D29(29, '-');
    const std::vector<std::string> expected = {
        "Mx-My Curve:", "Axial Force = 1234.6", D29, "  Num   Moment_Mx   Moment_My", D29,
        "    0     100.000       0.000", "    1      -0.250     300.500", "    2     100.000       0.000", D29,
    };
    EXPECT_EQ(data, expected);
}
