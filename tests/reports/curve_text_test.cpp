/*
 * Tests the curve text writers. PadLeft right-aligns text in blanks. GEN_PM_CURVE_TEXT and
 * GEN_MM_CURVE_TEXT replace the given line vector with a header line and then one fixed-width line
 * per curve point. The P-M writer reads points 1 to 2*NPM+2. The Myy-Mzz writer reads indices 0 to
 * NMM.
 */
#include <gtest/gtest.h>

#include "model/model.h"
#include "model/numbers.h"
#include "reports/curve_text.h"

using namespace zor;

TEST(PadLeft, PutsBlanksBeforeAndNeverCuts) {
    const struct {
        int width;
        const char* text;
        const char* padded;
    } cases[] = {
        {5, "7", "    7"},
        {12, "123.457,", "    123.457,"},
        {8, "C30", "     C30"},
        {7, "1234567", "1234567"},
        {5, "123456", "123456"},
        {0, "", ""},
        {3, "", "   "},
    };
    // Text at or over the width comes back whole, so "123456" in a width of 5 stays six
    // characters.
    for (const auto& c : cases) EXPECT_EQ(PadLeft(c.width, c.text), c.padded) << c.width << " " << c.text;
}

namespace {

// Two P-M steps: points 1 .. 6.
Model pmCurve() {
    Model m;
    m.NPM = 2;
    // Index 0 is unused. With NPM = 2 the writer reads points 1 to 2*NPM+2 = 6, so seven values
    // are needed.
    m.PM_P = {0, -1500, 123.4567, 2000.5, 2000.5, 123.4567, -1500};
    m.PM_M = {0, 0.25, 123456789.5, 0, -0.0004, -98.7654, 0.25};
    return m;
}

}  // namespace

TEST(CurveText, PmTextHasAHeaderAndOneCommaEndedLinePerPoint) {
    const Model m = pmCurve();
    // The stale line must vanish, which shows the writer replaces the vector's contents instead of
    // appending to them.
    std::vector<std::string> data = {"old line"};
    GEN_PM_CURVE_TEXT(m, data);
    const std::vector<std::string> expected = {
        "Axial_Force,   Moment_M,",
        "  -1500.000,      0.250,",
        // A field longer than 12 characters is written whole and shifts the line.
        "    123.457,123456789.500,",
        "   2000.500,      0.000,",
        "   2000.500,      0.000,",
        "    123.457,    -98.765,",
        "  -1500.000,      0.250,",
    };
    EXPECT_EQ(data, expected);
}

TEST(CurveText, MmTextHasFixedColumnsWithoutCommas) {
    Model m;
    m.NMM = 2;
    m.MM_X = {123.4567, -2500, 123.4567};
    // The value 1e9 with three decimals takes 14 characters, more than the 12-wide column, so the
    // two fields run together.
    m.MM_Y = {0, 1e9, 0};
    std::vector<std::string> data;
    GEN_MM_CURVE_TEXT(m, data);
    const std::vector<std::string> expected = {
        "  Moment_Myy  Moment_Mzz",
        "     123.457       0.000",
        "   -2500.0001000000000.000",
        "     123.457       0.000",
    };
    EXPECT_EQ(data, expected);
}

TEST(CurveText, DefaultStepCountsGive63And26Lines) {
    Model m;
    FormCreateDefaults(m);
    // The counts include one header line: 63 = 2*NPM+2 points + 1 gives NPM = 30, and 26 = NMM+1
    // points + 1 gives NMM = 24.
    sizeSlots(m.PM_P, 2 * m.NPM + 2);
    sizeSlots(m.PM_M, 2 * m.NPM + 2);
    sizeSlots(m.MM_X, m.NMM);
    sizeSlots(m.MM_Y, m.NMM);
    std::vector<std::string> pm, mm;
    GEN_PM_CURVE_TEXT(m, pm);
    GEN_MM_CURVE_TEXT(m, mm);
    EXPECT_EQ(pm.size(), 63u);
    EXPECT_EQ(mm.size(), 26u);
}

// The P-M text separates its fields by commas: its numbers carry '.' whatever the user's
// separator. The Myy-Mzz text has none and takes the user's.
TEST(CurveText, OnlyTheTextWithoutCommasTakesTheUsersDecimalSeparator) {
    // The comma stays the decimal separator only while this object lives.
    ScopedDecimalSeparator comma(',');
    Model m;
    m.NPM = 0;
    m.PM_P = {0, 1.5, 1.5};
    m.PM_M = {0, -2.25, -2.25};
    m.NMM = 1;
    m.MM_X = {1.5, 1.5};
    m.MM_Y = {-2.25, -2.25};
    std::vector<std::string> pm, mm;
    GEN_PM_CURVE_TEXT(m, pm);
    GEN_MM_CURVE_TEXT(m, mm);
    ASSERT_EQ(pm.size(), 3u);
    EXPECT_EQ(pm[1], "      1.500,     -2.250,");
    ASSERT_EQ(mm.size(), 3u);
    EXPECT_EQ(mm[1], "       1,500      -2,250");
}

// Points the last run did not make (the step count was raised since) read as 0.
TEST(CurveText, PointsBeyondTheLastRunReadAsZero) {
    Model m;
    m.NMM = 2;
    // One stored value while NMM = 2 asks for indices 0 to 2, so the missing points read as 0.
    m.MM_X = {5};
    m.MM_Y = {6};
    std::vector<std::string> data;
    GEN_MM_CURVE_TEXT(m, data);
    ASSERT_EQ(data.size(), 4u);
    EXPECT_EQ(data[1], "       5.000       6.000");
    EXPECT_EQ(data[3], "       0.000       0.000");
}
