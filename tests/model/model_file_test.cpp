/*
 * Tests the model file layer without the GUI: the splitter getstr, the block finder GET_PARA, the
 * writer SAVE_ZOR_SEC_DATA and the reader LOAD_ZOR_SEC_DATA. It also tests the two checks that run
 * before a read: checkSecFileLines for files that are no model file, and checkSecFileComplete for
 * files cut short. Most tests start from opened(), write lines with the writer or by hand, read
 * them back, and compare at the file's five decimals through five(). Errors arrive as
 * PlatformError, whose text names the 1-based line of the file, and the helpers turn each one into
 * its text or "".
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "analysis/curves.h"
#include "model/grades.h"
#include "model/model.h"
#include "model/model_file.h"
#include "model/numbers.h"
#include "model/platform_error.h"
#include "model/text_file.h"
#include "support/default_column.h"
#include "support/model_fixture.h"

using namespace zor;
using Lines = std::vector<std::string>;

namespace {

// The model as the open command hands it to the reader: start-up values, then cleared.
Model opened() {
    Model m;
    FormCreateDefaults(m);
    CLEAR_MODEL(m);
    return m;
}

// NPOINT is the count of pts, and the spare point is stored after them at index NPOINT, where the
// writer and reader keep it.
TPOLYSHAPE outline(std::initializer_list<TPOS> pts, TPOS spare) {
    TPOLYSHAPE p;
    p.PT.assign(pts);
    p.NPOINT = static_cast<int>(p.PT.size());
    p.PT.push_back(spare);
    return p;
}

// Formats with '.' and five decimals, the precision of the file, so values compare as they are
// stored; for example, five(-200.123456) is "-200.12346".
std::string five(double v) { return FormatWith('.', "%0.5F", {v}); }

// Runs the reader and returns the platform's error text, or "" when it read.
std::string loadError(Model& m, const Lines& data) {
    try {
        // 1271 x 800 is the window size the reader fits the zoom to.
        LOAD_ZOR_SEC_DATA(m, data, 1271, 800);
    } catch (const PlatformError& e) {
        return e.text();
    }
    return "";
}

// The model-file check's error text for a file named "f.sec", or "" when it is taken.
std::string secFileLinesError(const Lines& data) {
    try {
        checkSecFileLines(data, "f.sec");
    } catch (const PlatformError& e) {
        return e.text();
    }
    return "";
}

// The completeness check's error text, or "" when the file is whole.
std::string checkSecFileError(const Lines& data) {
    try {
        checkSecFileComplete(data);
    } catch (const PlatformError& e) {
        return e.text();
    }
    return "";
}

// A model that uses every stored field, with values that need all five decimals.
Model fullModel() {
    // Values such as -200.123456 and -300.000004 make the rounding to five decimals show. BAR[1]
    // also sets two fields that the file does not hold.
    Model m = opened();
    m.POLY = outline({{-200.123456, -300}, {200, -300.000004}, {200, 300}, {-200, 300}}, {-7.25, 8.5});
    m.STEELPOLY = outline({{-50, -60}, {50, -60}, {50, 60}}, {1.5, -2.5});
    m.REBARPOLY = outline({{-150, -250}, {150, -250}, {150, 250}, {-150, 250}}, {3.125, 4.0625});
    m.NBAR = 2;
    m.BAR = {TBAR{}, TBAR{-150.5, -250.25, 25, 9, 9}, TBAR{150.00001, 250, 32.5}};
    m.NCONCMAT = 2;
    m.CONCMAT.resize(3);
    // Grade 2's name holds blanks, which the writer and reader keep. The steel grade has no
    // concrete fields and an ES with a half.
    m.CONCMAT[1] = TMAT{30, 23700.5, 0.000571, 13.4, "C30", 0.0035, 0, 0, 0};
    m.CONCMAT[2] = TMAT{40, 26400, 0.00068, 17.9, "C 40 special", 0.003, 0, 0, 0};
    m.NSTEELMAT = 1;
    m.STEELMAT.resize(2);
    m.STEELMAT[1] = TMAT{0, 0, 0, 0, "S460", 0, 400.2, 460.75, 199999.5};
    m.NFORCE = 2;
    // LOAD_FRACTION is not written, so 0.75 and 1.5 come back as 0.
    m.FORCE = {TFORCE{}, TFORCE{-1500.5, 120.125, -80.000006, "ULS 1", 0.75}, TFORCE{0, 0, 45, "W", 1.5}};
    return m;
}

}  // namespace

// getstr returns the field count, one more than the commas, and stores the fields from STRS[1].
// Each field is trimmed of blanks, tabs and control bytes such as 0x01 and 0x1f, and a trailing
// comma gives an empty last field.
TEST(ModelFileLine, GetstrSplitsAtEveryCommaAndTrims) {
    const struct {
        std::string line;
        int fields;
        std::vector<std::string> strs;  // STRS[1..]
    } cases[] = {
        {"", 1, {""}},
        {"POLY START", 1, {"POLY START"}},
        {" PT , 0 ,\t-1.5 ", 3, {"PT", "0", "-1.5"}},
        {"FORCE,1,2,3,4,ULS 1,", 7, {"FORCE", "1", "2", "3", "4", "ULS 1", ""}},
        {"\x01NAME\x1f,,", 3, {"NAME", "", ""}},
    };
    for (const auto& c : cases) {
        Model m;
        EXPECT_EQ(getstr(m, c.line), c.fields) << c.line;
        for (std::size_t j = 0; j < c.strs.size(); ++j) EXPECT_EQ(m.STRS[j + 1], c.strs[j]) << c.line << " field " << j + 1;
    }
}

// A shorter line writes only its own fields, so STRS[3] and STRS[4] still hold c and d from the
// earlier line.
TEST(ModelFileLine, GetstrLeavesHigherFieldsOfEarlierLinesAndCountsPastFifty) {
    Model m;
    getstr(m, "a,b,c,d");
    getstr(m, "x,y");
    EXPECT_EQ(m.STRS[1], "x");
    EXPECT_EQ(m.STRS[3], "c");
    EXPECT_EQ(m.STRS[4], "d");
    EXPECT_EQ(m.STRS[0], "");  // never written

    // A line of 60 fields: the count reports all of them, and STRS[50] holds the fiftieth.
    std::string wide = "k";
    for (int i = 2; i <= 60; ++i) wide += ',' + std::to_string(i);
    EXPECT_EQ(getstr(m, wide), 60);
    EXPECT_EQ(m.STRS[50], "50");
}

// GET_PARA gives the 0-based index of the last line that equals each marker exactly. RS is the
// second "A START", at 3, and RE is the only exact "A END", at 2, so RE can lie before RS.
TEST(ModelFileLine, GetParaTakesTheLastExactMatch) {
    const Lines data = {"A START", "x", "A END", "A START", "y", "A END ", "a end"};
    // Start values that no match could give.
    int RS = -7, RE = -7;
    GET_PARA(RS, RE, data, "A START", "A END");
    EXPECT_EQ(RS, 3);
    EXPECT_EQ(RE, 2);  // "A END " and "a end" are not the marker
    GET_PARA(RS, RE, data, "B START", "B END");
    EXPECT_EQ(RS, 3);  // not found: unchanged
    EXPECT_EQ(RE, 2);
}

// Blocks come in a fixed order with five-decimal numbers, and an outline writes PT 0..NPOINT,
// where PT,3 is the spare (-200,-300). The steel block writes start-up grade STEEL1, and a FORCE
// line ends with its name and an empty field. -0.000001 rounds to 0.00000 with no sign, and the
// stale line is replaced, not kept.
TEST(ModelFileWriter, WritesTheBlocksLineByLine) {
    Model m = opened();
    m.POLY = outline({{-200, -300}, {200, -300}, {200, 300}}, {-200, -300});
    m.NBAR = 1;
    m.BAR = {TBAR{}, TBAR{-150, -250.5, 25}};
    m.NCONCMAT = 1;
    m.CONCMAT[1] = TMAT{30, 23700, 0.000571, 13.4, "C30", 0.0035, 0, 0, 0};
    m.NSTEELMAT = 1;
    m.NFORCE = 1;
    m.FORCE = {TFORCE{}, TFORCE{-1500, 120.125, -0.000001, "ULS1", 0.5}};
    Lines data = {"stale"};
    SAVE_ZOR_SEC_DATA(m, data);
    const Lines expected = {
        "POLY START",
        "NPOINT,3",
        "PT,0,-200.00000,-300.00000",
        "PT,1,200.00000,-300.00000",
        "PT,2,200.00000,300.00000",
        "PT,3,-200.00000,-300.00000",
        "POLY END",
        "REBAR START",
        "NBAR,1",
        "BAR,1,-150.00000,-250.50000,25.00000",
        "REBAR END",
        "CONC MAT START",
        "NCONCMAT,1",
        "CONCMAT,1,C30,23700.00000,13.40000,0.00057,0.00350",
        "CONC MAT END",
        "STEEL MAT START",
        "NSTEELMAT,1",
        "STEELMAT,1,STEEL1,200000.00000,460.00000",
        "STEEL MAT END",
        "CHECKLOADING START",
        "NFORCE,1",
        "FORCE,1,-1500.00000,120.12500,0.00000,ULS1,",
        "CHECKLOADING END",
    };
    EXPECT_EQ(data, expected);
}

TEST(ModelFileWriter, AnEmptyModelKeepsTheAlwaysBlocks) {
    // No outline ever made: the concrete block still has its one "PT" line, with zeros.
    Model m = opened();
    // With NFORCE 0 the CHECKLOADING block is left out, while the other four blocks are written
    // anyway.
    m.NCONCMAT = 0;
    m.NSTEELMAT = 0;
    Lines data;
    SAVE_ZOR_SEC_DATA(m, data);
    const Lines expected = {"POLY START",     "NPOINT,0",      "PT,0,0.00000,0.00000", "POLY END",
                            "REBAR START",    "NBAR,0",        "REBAR END",            "CONC MAT START",
                            "NCONCMAT,0",     "CONC MAT END",  "STEEL MAT START",      "NSTEELMAT,0",
                            "STEEL MAT END"};
    EXPECT_EQ(data, expected);
}

TEST(ModelFile, RoundTripKeepsEveryStoredFieldUnderACommaSeparator) {
    const ScopedDecimalSeparator comma(',');
    const Model src = fullModel();
    Lines data;
    SAVE_ZOR_SEC_DATA(src, data);
    EXPECT_EQ(data[2], "PT,0,-200.12346,-300.00000");  // '.' whatever the user's separator

    Model m = opened();
    m.CONCMAT[2].FCU = 99;      // a slot that exists keeps the fields the file lacks
    m.STEELMAT[1].FY1 = 401.5;  // the design strength is not kept: it follows the file's FY
    m.CRIT_COMB = 2;
    // CRIT_COMB 2 must fall to 0, because the file replaces the combinations.
    ASSERT_EQ(loadError(m, data), "");

    // Compares two outlines point by point at five decimals over the whole PT vector, so the spare
    // slot counts too.
    auto samePoly = [](const TPOLYSHAPE& a, const TPOLYSHAPE& b) {
        ASSERT_EQ(a.NPOINT, b.NPOINT);
        ASSERT_EQ(a.PT.size(), b.PT.size());
        for (std::size_t i = 0; i < a.PT.size(); ++i) {  // the spare slot included
            EXPECT_EQ(five(a.PT[i].X), five(b.PT[i].X)) << i;
            EXPECT_EQ(five(a.PT[i].Y), five(b.PT[i].Y)) << i;
        }
    };
    samePoly(m.POLY, src.POLY);
    samePoly(m.STEELPOLY, src.STEELPOLY);
    samePoly(m.REBARPOLY, src.REBARPOLY);
    ASSERT_EQ(m.NBAR, 2);
    for (int i = 1; i <= 2; ++i) {
        EXPECT_EQ(five(m.BAR[i].X), five(src.BAR[i].X));
        EXPECT_EQ(five(m.BAR[i].Y), five(src.BAR[i].Y));
        EXPECT_EQ(five(m.BAR[i].DB), five(src.BAR[i].DB));
    }
    EXPECT_EQ(m.BAR[1].RS, 0);  // not stored
    ASSERT_EQ(m.NCONCMAT, 2);
    for (int i = 1; i <= 2; ++i) {
        EXPECT_EQ(m.CONCMAT[i].NAME, src.CONCMAT[i].NAME);
        EXPECT_EQ(five(m.CONCMAT[i].EC), five(src.CONCMAT[i].EC));
        EXPECT_EQ(five(m.CONCMAT[i].FC), five(src.CONCMAT[i].FC));
        EXPECT_EQ(five(m.CONCMAT[i].EPS_0), five(src.CONCMAT[i].EPS_0));
        EXPECT_EQ(five(m.CONCMAT[i].EPS_CU), five(src.CONCMAT[i].EPS_CU));
    }
    EXPECT_EQ(m.CONCMAT.size(), 3u);
    EXPECT_EQ(m.CONCMAT[1].FCU, 20);  // C20's slot
    EXPECT_EQ(m.CONCMAT[2].FCU, 99);
    ASSERT_EQ(m.NSTEELMAT, 1);
    EXPECT_EQ(m.STEELMAT[1].NAME, "S460");
    // ES keeps its half: 199999.5 is written as 199999.50000.
    EXPECT_EQ(five(m.STEELMAT[1].ES), "199999.50000");
    EXPECT_EQ(five(m.STEELMAT[1].FY), "460.75000");
    // FY1 is whatever steelDesignStrength gives for the FY read, not the 401.5 set before the
    // read.
    EXPECT_EQ(m.STEELMAT[1].FY1, steelDesignStrength(m.STEELMAT[1].FY));
    ASSERT_EQ(m.NFORCE, 2);
    for (int i = 1; i <= 2; ++i) {
        EXPECT_EQ(five(m.FORCE[i].P), five(src.FORCE[i].P));
        EXPECT_EQ(five(m.FORCE[i].MX), five(src.FORCE[i].MX));
        EXPECT_EQ(five(m.FORCE[i].MY), five(src.FORCE[i].MY));
        EXPECT_EQ(m.FORCE[i].COMB_NAME, src.FORCE[i].COMB_NAME);
        EXPECT_EQ(m.FORCE[i].LOAD_FRACTION, 0.0);
    }
    EXPECT_EQ(m.CRIT_COMB, 0);  // the combinations were replaced

    // centroids, section centre and the fit follow the read
    EXPECT_EQ(m.CENX, m.POLY.CX);
    EXPECT_EQ(m.CENY, m.POLY.CY);
    // STEELPOLY is the triangle (-50,-60), (50,-60), (50,60), whose centroid is (50/3, -60/3) =
    // (16.667, -20).
    EXPECT_NEAR(m.STEELPOLY.CX, 50.0 / 3.0, 1e-9);
    EXPECT_NEAR(m.STEELPOLY.CY, -20.0, 1e-9);
    EXPECT_DOUBLE_EQ(m.ZOOM, 0.8);  // 800 * 0.6 / 600 is below 1271 * 0.6 / 400.12346

    Lines again;
    SAVE_ZOR_SEC_DATA(m, again);
    // Writing the read model again gives the same lines, so nothing is lost at five decimals.
    EXPECT_EQ(again, data);
}

// The file does not carry the steel grades' design strength: open derives it from FY, and
// the program must start with the same, or the bars of the default column carry another
// force after a save and an open.
TEST(ModelFile, SavingAndOpeningKeepsTheSteelDesignStrengthOfTheStartUpGrades) {
    // The default column meshed at 100 is saved, then opened into a model started as the program
    // starts and meshed the same way.
    Model m = test::meshedDefaultColumn(100);
    Lines data;
    SAVE_ZOR_SEC_DATA(m, data);
    Model back = test::startedModel();
    openSecFileLines(back, data, "column.sec", 1000, 800);
    test::meshBuiltSection(back, 100, 1);
    // Each start-up steel grade must carry the same FY1 after the round trip, 460 / 1.15 = 400.
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(back.STEELMAT[i].FY1, m.STEELMAT[i].FY1) << i;
    // The tension load, where the P-M curve starts, is the bars' alone:
    // 12 x 490.625 mm^2 x 460 / 1.15 MPa = 2355 kN.
    for (Model* run : {&m, &back}) CALC_NMAX(*run);
    EXPECT_EQ(m.NMIN, -2355.0);
    EXPECT_EQ(back.NMIN, m.NMIN);
}

// When the file has no CHECKLOADING block, the reader leaves the loads in memory, with their
// LOAD_FRACTION and CRIT_COMB, as they were.
TEST(ModelFile, AFileWithoutLoadsKeepsThoseInMemory) {
    Model src = fullModel();
    src.NFORCE = 0;
    Lines data;
    SAVE_ZOR_SEC_DATA(src, data);
    // With NFORCE 0 no line of the file names CHECKLOADING.
    for (const auto& line : data) EXPECT_EQ(line.find("CHECKLOADING"), std::string::npos);

    Model m = opened();
    m.NFORCE = 1;
    m.FORCE = {TFORCE{}, TFORCE{-10, 1, 2, "KEEP", 0.8}};
    m.CRIT_COMB = 1;
    ASSERT_EQ(loadError(m, data), "");
    EXPECT_EQ(m.NFORCE, 1);
    EXPECT_EQ(m.FORCE[1].COMB_NAME, "KEEP");
    EXPECT_EQ(m.FORCE[1].LOAD_FRACTION, 0.8);
    EXPECT_EQ(m.CRIT_COMB, 1);
}

TEST(ModelFile, BlockSearchQuirks) {
    // A marker with a trailing blank is not a marker; of two blocks the last is read.
    const Lines data = {
        "POLY START", "NPOINT,3", "PT,0,0,0", "PT,1,10,0", "PT,2,0,10", "PT,3,0,0", "POLY END",
        "POLY START", "NPOINT,4", "PT,0,0,0", "PT,1,20,0", "PT,2,20,20", "PT,3,0,20", "PT,4,0,0", "POLY END",
        "STEELPOLY START ", "NPOINT,3", "PT,0,0,0", "PT,1,1,0", "PT,2,0,1", "PT,3,0,0", "STEELPOLY END",
        "REBAR START", "NBAR,1", "BAR,1,5,5,20", "REBAR END",
    };
    Model m = opened();
    ASSERT_EQ(loadError(m, data), "");
    // The second POLY block, a 20 x 20 square, is the one read, so its centroid x is 10.
    EXPECT_EQ(m.POLY.NPOINT, 4);
    EXPECT_EQ(m.POLY.PT[2].X, 20);
    EXPECT_DOUBLE_EQ(m.CENX, 10);
    // The steel block's start marker has a trailing blank, so the block is not found and the steel
    // outline stays empty.
    EXPECT_EQ(m.STEELPOLY.NPOINT, 0);
    EXPECT_EQ(m.NBAR, 1);
    EXPECT_EQ(m.NCONCMAT, 17);  // no grade blocks: the grades stay
}

// The writer puts names out as they are, and getstr splits at every comma, so a combination name
// keeps only the part before its first comma.
TEST(ModelFile, NamesAreCutAtACommaWhenReadBack) {
    Model src = opened();
    src.NCONCMAT = 0;
    src.NSTEELMAT = 0;
    src.NFORCE = 1;
    src.FORCE = {TFORCE{}, TFORCE{1, 2, 3, "DL,LL", 0}};
    Lines data;
    SAVE_ZOR_SEC_DATA(src, data);
    Model m = opened();
    ASSERT_EQ(loadError(m, data), "");
    EXPECT_EQ(m.FORCE[1].COMB_NAME, "DL");

    src.NFORCE = 0;
    src.NCONCMAT = 1;
    src.CONCMAT[1].NAME = "C30,special";
    SAVE_ZOR_SEC_DATA(src, data);
    m = opened();
    EXPECT_EQ(loadError(m, data), "Line 10 of the model file: 'special' is not a valid floating point value");
}

TEST(ModelFile, BadFilesStopAtTheLineAndKeepWhatWasRead) {
    // Each case follows a good concrete outline (lines 1-7) and a bar count of 2.
    const Lines head = {"POLY START", "NPOINT,3", "PT,0,0,0", "PT,1,10,0", "PT,2,0,10", "PT,3,0,0", "POLY END",
                        "REBAR START", "NBAR,2", "BAR,1,1,2,16"};
    // BAR,2,1,1,1 holds 5 fields and the loop adds 46 more, 51 in all, one over the limit of 50.
    std::string wide = "BAR,2,1,1,1";
    for (int i = 6; i <= 51; ++i) wide += ",0";
    const struct {
        std::vector<std::string> tail;
        std::string error;
    } cases[] = {
        {{"BAR,x,1,1,16"}, "Line 11 of the model file: 'x' is not a valid integer value"},
        {{"BAR,2,1,1,2.5.1"}, "Line 11 of the model file: '2.5.1' is not a valid floating point value"},
        {{"BAR,2,1,1e999,16"}, "Line 11 of the model file: '1e999' is not a valid floating point value"},
        {{"BAR,3,1,1,16"}, "Line 11 of the model file: \"BAR\" number 3 is outside 1..2"},
        {{"BAR,0,1,1,16"}, "Line 11 of the model file: \"BAR\" number 0 is outside 1..2"},
        {{"BAR,-2147483648,1,1,16"}, "Line 11 of the model file: \"BAR\" number -2147483648 is outside 1..2"},
        {{"BAR,2,1,1"}, "Line 11 of the model file: \"BAR\" needs 5 fields, the line has 4"},
        {{"NBAR"}, "Line 11 of the model file: \"NBAR\" needs 2 fields, the line has 1"},
        {{wide}, "Line 11 of the model file: more than 50 fields"},
        {{"NBAR,-1"}, "Line 11 of the model file: \"NBAR\" -1 is outside 0..1000000"},
        {{"NBAR,1000001"}, "Line 11 of the model file: \"NBAR\" 1000001 is outside 0..1000000"},
        {{"NBAR,99999999999"}, "Line 11 of the model file: '99999999999' is not a valid integer value"},
        {{"BAR,2,1,1,-16"}, "Line 11 of the model file: A bar diameter must be greater than 0 and at most 1000000 mm (-16 mm)"},
        {{"BAR,2,1,1,16", "REBAR END", "CONC MAT START", "CONCMAT,1,C,1,2,3,4", "NCONCMAT,1", "CONC MAT END"},
         "Line 14 of the model file: \"CONCMAT\" comes before its \"NCONCMAT\" line"},
    };
    for (const auto& c : cases) {
        Lines data = head;
        data.insert(data.end(), c.tail.begin(), c.tail.end());
        // A one-line tail gets its REBAR END, so the file is complete and the error comes from the
        // line itself. The longer tail closes its own block.
        if (c.tail.size() == 1) data.push_back("REBAR END");
        Model m = opened();
        // CENX and ZOOM get values the read would change, to show that neither the centroid nor
        // the fit runs after an error.
        m.CENX = 42;
        m.ZOOM = 7;
        EXPECT_EQ(loadError(m, data), c.error) << c.tail[0];
        // lines read before stay; no centroid or fit after a stopped read
        EXPECT_EQ(m.POLY.NPOINT, 3);
        EXPECT_EQ(m.BAR[1].DB, 16);
        EXPECT_EQ(m.CENX, 42);
        EXPECT_EQ(m.ZOOM, 7);
        EXPECT_EQ(m.NCONCMAT, 17);
    }
}

// Each list at the limit that every command keeps to is saved and read back whole; one
// entry more is refused by the writer before it writes a line (the reader refuses such a
// count line too, see above). One case per list, so that they run side by side.
namespace {

// One list for the limit test: how to fill it, where its count lives, how to read its last entry
// back, and the text expected. Exactly one of count and outline is set, naming either a count
// member of Model or an outline whose NPOINT is the count.
struct ListAtTheLimit {
    std::string what;
    void (*fill)(Model&, int);           // the list with n entries
    int Model::*count;                   // its count, for a list of its own,
    TPOLYSHAPE Model::*outline;          // or the outline whose NPOINT it is
    std::string (*last)(const Model&);   // the last entry, as read back
    std::string expected;
};

class ModelFileLimit : public ::testing::TestWithParam<ListAtTheLimit> {};

constexpr int L = 1000000;

// n vertices on a circle of 1 m, the spare slot after them.
void ring(TPOLYSHAPE& p, int n) {
    // The vertices fill PT[0..n-1], and PT[n] is the spare slot, left at its default.
    p.NPOINT = n;
    p.PT.resize(static_cast<std::size_t>(n) + 1);
    for (int i = 0; i < n; ++i) p.PT[static_cast<std::size_t>(i)] = {1000 * std::cos(i * 6.283 / n), 1000 * std::sin(i * 6.283 / n)};
}

// Computed by the same formula as ring, so the expected text matches the last vertex exactly.
const std::string LAST_VERTEX_Y = five(1000 * std::sin((L - 1) * 6.283 / L));

}  // namespace

TEST_P(ModelFileLimit, EachListAtTheLimitSavesAndOpensAgain) {
    // The product's limit must equal the L of this test.
    ASSERT_EQ(MODEL_LIST_LIMIT, L);
    const ListAtTheLimit& c = GetParam();
    // Gives a reference to whichever count the case names, so it can be both read and raised.
    auto countIn = [&c](Model& x) -> int& { return c.count ? x.*c.count : (x.*c.outline).NPOINT; };
    Model m = opened();
    c.fill(m, L);
    Lines data;
    SAVE_ZOR_SEC_DATA(m, data);
    Model back = opened();
    EXPECT_EQ(loadError(back, data), "");
    EXPECT_EQ(countIn(back), L);
    EXPECT_EQ(c.last(back), c.expected);

    // Only the count goes over the limit, while the list still holds L entries. The writer must
    // refuse before it touches data.
    countIn(m) = L + 1;  // refused on the count alone
    data = {"kept"};
    try {
        SAVE_ZOR_SEC_DATA(m, data);
        ADD_FAILURE() << "saved";
    } catch (const PlatformError& e) {
        EXPECT_EQ(e.text(), "A model holds at most 1000000 " + c.what + ", not 1000001");
    }
    EXPECT_EQ(data, Lines{"kept"});
}

INSTANTIATE_TEST_SUITE_P(
    EveryList, ModelFileLimit,
    ::testing::Values(
        ListAtTheLimit{"vertices in the concrete outline", [](Model& m, int n) { ring(m.POLY, n); }, nullptr,
                       &Model::POLY, [](const Model& m) { return five(m.POLY.PT[L - 1].Y); }, LAST_VERTEX_Y},
        ListAtTheLimit{"vertices in the steel outline", [](Model& m, int n) { ring(m.STEELPOLY, n); }, nullptr,
                       &Model::STEELPOLY, [](const Model& m) { return five(m.STEELPOLY.PT[L - 1].Y); }, LAST_VERTEX_Y},
        ListAtTheLimit{"vertices in the bar layout polygon", [](Model& m, int n) { ring(m.REBARPOLY, n); }, nullptr,
                       &Model::REBARPOLY, [](const Model& m) { return five(m.REBARPOLY.PT[L - 1].Y); }, LAST_VERTEX_Y},
        ListAtTheLimit{"rebars",
                       [](Model& m, int n) {
                           m.NBAR = n;
                           sizeSlots(m.BAR, n);
                           // Bar i sits at (0.5 i, -0.25 i), so bar L has X = 500000.
                           for (int i = 1; i <= n; ++i) m.BAR[static_cast<std::size_t>(i)] = {i * 0.5, -i * 0.25, 20};
                       },
                       &Model::NBAR, nullptr, [](const Model& m) { return five(m.BAR[L].X); }, "500000.00000"},
        ListAtTheLimit{"concrete grades",
                       [](Model& m, int n) {
                           // Each slot is a copy of start-up grade 1, which passes the reader's
                           // checks, and only the last is renamed.
                           const TMAT c20 = m.CONCMAT[1];
                           m.NCONCMAT = n;
                           m.CONCMAT.assign(static_cast<std::size_t>(n) + 1, c20);
                           m.CONCMAT[static_cast<std::size_t>(n)].NAME = "LAST";
                       },
                       &Model::NCONCMAT, nullptr, [](const Model& m) { return m.CONCMAT[L].NAME; }, "LAST"},
        ListAtTheLimit{"steel grades",
                       [](Model& m, int n) {
                           const TMAT steel1 = m.STEELMAT[1];
                           m.NSTEELMAT = n;
                           m.STEELMAT.assign(static_cast<std::size_t>(n) + 1, steel1);
                           m.STEELMAT[static_cast<std::size_t>(n)].NAME = "LAST";
                       },
                       &Model::NSTEELMAT, nullptr, [](const Model& m) { return m.STEELMAT[L].NAME; }, "LAST"},
        ListAtTheLimit{"load combinations",
                       [](Model& m, int n) {
                           m.NFORCE = n;
                           m.FORCE.assign(static_cast<std::size_t>(n) + 1, TFORCE{0, 2, 3, "ULS", 0});
                           // Combination L has P = -1000000, the value read back.
                           m.FORCE[static_cast<std::size_t>(n)].P = -n;
                       },
                       &Model::NFORCE, nullptr, [](const Model& m) { return five(m.FORCE[L].P); }, "-1000000.00000"}),
    [](const ::testing::TestParamInfo<ListAtTheLimit>& info) {
        std::string name;
        // Any character but a letter or digit becomes '_', so the description makes a valid test
        // name.
        for (char ch : info.param.what) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

// A file cut short, inside a block or before its entries are all there, is refused naming
// the line: the block's start marker when its end marker is missing, the count line when
// entries are missing. An outline's spare slot may be left out; it means nothing.
TEST(ModelFile, AFileCutShortIsRefusedNamingTheLine) {
    const Lines poly = {"POLY START", "NPOINT,3", "PT,0,0,0", "PT,1,10,0", "PT,2,0,10", "PT,3,0,0", "POLY END"};
    auto with = [&](const Lines& tail) {
        Lines data = poly;
        data.insert(data.end(), tail.begin(), tail.end());
        return data;
    };
    // A count larger than its entries names the count line and the lowest missing index. With PT
    // 0..4 present, NPOINT 100000 lacks PT 5, and with PT 0 and 2, NPOINT 3 lacks PT 1.
    const struct {
        Lines data;
        std::string error;
    } cases[] = {
        {with({"REBAR START", "NBAR,2", "BAR,1,1,1,16", "BAR,2,2,2,16"}),
         "Line 8 of the model file: \"REBAR START\" has no \"REBAR END\" after it"},
        {{"POLY START", "NPOINT,3", "PT,0,0,0", "PT,1,10,0"},
         "Line 1 of the model file: \"POLY START\" has no \"POLY END\" after it"},
        {with({"POLY START", "NPOINT,4"}), "Line 8 of the model file: \"POLY START\" has no \"POLY END\" after it"},
        {with({"STEELPOLY START", "NPOINT,3", "PT,0,0,0"}),
         "Line 8 of the model file: \"STEELPOLY START\" has no \"STEELPOLY END\" after it"},
        {with({"REBARPOLY START"}), "Line 8 of the model file: \"REBARPOLY START\" has no \"REBARPOLY END\" after it"},
        {with({"CONC MAT START", "NCONCMAT,1", "CONCMAT,1,C30,1,2,3,4"}),
         "Line 8 of the model file: \"CONC MAT START\" has no \"CONC MAT END\" after it"},
        {with({"STEEL MAT START", "NSTEELMAT,1"}),
         "Line 8 of the model file: \"STEEL MAT START\" has no \"STEEL MAT END\" after it"},
        {with({"CHECKLOADING START", "NFORCE,1"}),
         "Line 8 of the model file: \"CHECKLOADING START\" has no \"CHECKLOADING END\" after it"},
        {{"POLY START", "NPOINT,100000", "PT,0,0,0", "PT,1,1,0", "PT,2,1,1", "PT,3,0,1", "PT,4,0,0", "POLY END"},
         "Line 2 of the model file: \"NPOINT\" 100000 is more than the block holds: \"PT\" 5 is missing"},
        {{"POLY START", "NPOINT,3", "PT,0,0,0", "PT,2,0,10", "POLY END"},
         "Line 2 of the model file: \"NPOINT\" 3 is more than the block holds: \"PT\" 1 is missing"},
        {with({"REBAR START", "NBAR,3", "BAR,1,1,1,16", "BAR,3,3,3,16", "REBAR END"}),
         "Line 9 of the model file: \"NBAR\" 3 is more than the block holds: \"BAR\" 2 is missing"},
        {with({"CONC MAT START", "NCONCMAT,2", "CONCMAT,2,C30,1,2,3,4", "CONC MAT END"}),
         "Line 9 of the model file: \"NCONCMAT\" 2 is more than the block holds: \"CONCMAT\" 1 is missing"},
        {with({"STEEL MAT START", "NSTEELMAT,1", "STEEL MAT END"}),
         "Line 9 of the model file: \"NSTEELMAT\" 1 is more than the block holds: \"STEELMAT\" 1 is missing"},
        {with({"CHECKLOADING START", "NFORCE,2", "FORCE,1,1,2,3,A,", "CHECKLOADING END"}),
         "Line 9 of the model file: \"NFORCE\" 2 is more than the block holds: \"FORCE\" 2 is missing"},
        // Of a block given twice the last is read, so the last must be whole.
        {with({"POLY START", "NPOINT,3", "PT,0,0,0"}), "Line 8 of the model file: \"POLY START\" has no \"POLY END\" after it"},
    };
    for (const auto& c : cases) {
        // checkSecFileComplete and the reader must give the same text for each case.
        EXPECT_EQ(checkSecFileError(c.data), c.error) << c.error;
        Model m = opened();
        EXPECT_EQ(loadError(m, c.data), c.error);
    }
    // Complete files pass: the spare slot left out, a count of 0, an end marker alone.
    for (const Lines& whole : {Lines{"POLY START", "NPOINT,3", "PT,0,0,0", "PT,1,10,0", "PT,2,0,10", "POLY END"},
                               with({"REBAR START", "NBAR,0", "REBAR END"}), with({"STEELPOLY END"})}) {
        // The indices required are 0..NPOINT-1, so the triangle needs no PT,3.
        EXPECT_EQ(checkSecFileError(whole), "");
        Model m = opened();
        EXPECT_EQ(loadError(m, whole), "");
    }
}

// In each block, every counted entry line must follow the block's count line. The second case
// shows the rule holds again in a later block.
TEST(ModelFile, AnEntryBeforeItsCountIsRefusedInEveryBlock) {
    const struct {
        Lines data;
        std::string error;
    } cases[] = {
        {{"POLY START", "PT,0,1,2", "POLY END"}, "Line 2 of the model file: \"PT\" comes before its \"NPOINT\" line"},
        {{"POLY START", "NPOINT,0", "POLY END", "STEELPOLY START", "PT,0,1,2", "STEELPOLY END"},
         "Line 5 of the model file: \"PT\" comes before its \"NPOINT\" line"},
        {{"STEEL MAT START", "STEELMAT,1,S,1,2", "STEEL MAT END"},
         "Line 2 of the model file: \"STEELMAT\" comes before its \"NSTEELMAT\" line"},
        {{"CHECKLOADING START", "FORCE,1,1,2,3,A,", "CHECKLOADING END"},
         "Line 2 of the model file: \"FORCE\" comes before its \"NFORCE\" line"},
    };
    for (const auto& c : cases) {
        Model m = opened();
        m.STEELPOLY.PT.resize(5);  // storage left by an earlier outline is no licence to write
        EXPECT_EQ(loadError(m, c.data), c.error);
    }
}

TEST(ModelFile, AFileWithoutMarkersReadsNothing) {
    // Without a START marker the reader reads nothing and raises nothing, and the 17 start-up
    // grades stay. This holds for an empty list, for count and entry lines alone, and for an end
    // marker alone.
    for (const Lines& data : {Lines{}, Lines{"NPOINT,3", "PT,0,1,1"}, Lines{"NPOINT,2", "POLY END"}}) {
        Model m = opened();
        EXPECT_EQ(loadError(m, data), "");
        EXPECT_EQ(m.POLY.NPOINT, 0);
        EXPECT_EQ(m.NBAR, 0);
        EXPECT_EQ(m.NCONCMAT, 17);
    }
}

// Each corpus file must either read or throw PlatformError. Any other exception fails the test.
TEST(ModelFile, CommittedFuzzCorpusLoadsOrStopsWithThePlatformError) {
    const std::filesystem::path dir = std::filesystem::path(ZOR_SOURCE_DIR) / "tests/fuzz/corpus/model_file";
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        ++files;
        Model m = opened();
        try {
            LOAD_ZOR_SEC_DATA(m, readTextLines(entry.path().string()), 1271, 800);
        } catch (const PlatformError&) {
        }
    }
    // The folder must not be empty, or the loop would pass without reading a file.
    EXPECT_GT(files, 0);
}

TEST(ModelFile, WhatIsNoModelFileIsRefusedAtItsFirstUnexpectedLine) {
    const std::string no = "The file \"f.sec\" is not a model file: ";
    const struct {
        const char* what;
        Lines data;
        std::string error;
    } cases[] = {
        {"a drawing", {"  0", "SECTION", "  2", "ENTITIES"}, no + "line 1 reads \"0\", which is no line of a model file."},
        {"a CSV file", {"No,LoadComb,P,Mx,My,Load_Fraction,", "1,ULS1,-1500000.000,2000000.000,-3000000.000,0.000,"},
         no + "line 1 reads \"No,LoadComb,P,Mx,My,Load_Fraction,\", which is no line of a model file."},
        {"control bytes", {std::string("\x7f" "ELF\x02\x01", 6)}, no + "line 1 holds bytes that are not text."},
        {"bytes that are no UTF-8", {"\x89PNG"}, no + "line 1 holds bytes that are not text."},
        {"a stray line among model lines", {"POLY START", "NPOINT,0", "PT,0,0,0", "", "X,1", "POLY END"},
         no + "line 5 reads \"X,1\", which is no line of a model file."},
        {"a long line", {std::string(150, 'Z')},
         no + "line 1 reads \"" + std::string(100, 'Z') + "...\", which is no line of a model file."},
        {"an empty file", {}, no + "it is empty."},
        {"blank lines", {"", " \t"}, no + "it is empty."},
        {"no block", {"NPOINT,3", "PT,0,1,1", "poly end"},
         no + "no line of it starts a block (\"POLY START\" and the like)."},
    };
    // Leading blanks are trimmed before a line is quoted, so "  0" reads "0". A line longer than
    // 100 characters is quoted by its first 100 and "...", and lines of blanks alone count as
    // empty.
    for (const auto& c : cases) EXPECT_EQ(secFileLinesError(c.data), c.error) << c.what;

    // Taken: what the writer writes; markers and keys the reader passes over because of
    // their case or blanks; blank lines; a block without POLY.
    Lines written;
    // All of fullModel, as written, is taken.
    SAVE_ZOR_SEC_DATA(fullModel(), written);
    for (const Lines& data : {written, Lines{"POLY START", "NPOINT,0", "PT,0,0,0", "POLY END", "", "Rebar Start ",
                                             " nbar ,0", "REBAR END  "},
                              Lines{"REBAR START", "NBAR,0", "REBAR END"}}) {
        EXPECT_EQ(secFileLinesError(data), "");
    }
}

// The seeds written as model files by the program (the fuzzer's own have hashes for
// names) and those of the section runs (after their two leading bytes) are model files.
TEST(ModelFile, SeedsWrittenAsModelFilesAreTakenAsModelFiles) {
    const std::filesystem::path corpus = std::filesystem::path(ZOR_SOURCE_DIR) / "tests/fuzz/corpus";
    int files = 0;
    for (const char* folder : {"model_file", "section_runs"}) {
        const bool runs = std::string(folder) == "section_runs";
        for (const auto& entry : std::filesystem::directory_iterator(corpus / folder)) {
            // Files named by 40 hexadecimal digits are the fuzzer's own seeds and are skipped.
            if (std::regex_match(entry.path().filename().string(), std::regex("[0-9a-f]{40}"))) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            // The two leading bytes of a section-run seed are cut off before its lines are split.
            EXPECT_EQ(secFileLinesError(splitTextLines(std::string_view(bytes).substr(runs ? 2 : 0))), "")
                << entry.path().filename();
            ++files;
        }
    }
    // More than 40 seeds must have been checked across both folders.
    EXPECT_GT(files, 40);
}
