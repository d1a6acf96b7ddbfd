/*
 * Checks the DXF text that writeDxfDrawing leaves in the model's DXF_DATA lines and the handle
 * counter it leaves in DXF_HANDLE. Each test starts from the fixture's started model, fills an
 * outline or bars, writes the drawing, and compares slices of the code and value lines against
 * fixed text. The two helpers find group codes and handles by position, so every check relies on
 * codes and values strictly alternating. The last tests fix how a bar radius is rounded through a
 * 32-bit float, and the error raised for a diameter no float can hold.
 */
#include "exchange/dxf_export.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/numbers.h"
#include "model/platform_error.h"
#include "support/model_fixture.h"

namespace zor {
namespace {

using Lines = std::vector<std::string>;

// The group-code line of every row with the given value, in order (codes sit just before).
Lines codesBefore(const Lines& d, const std::string& value) {
    Lines out;
    // Starts at 1 so d[i - 1] always exists; a value line and a code line that read alike are both
    // matched.
    for (std::size_t i = 1; i < d.size(); ++i) {
        if (d[i] == value) out.push_back(d[i - 1]);
    }
    return out;
}

// The handle lines ("5" codes) in order.
Lines handles(const Lines& d) {
    Lines out;
    // Steps by two from index 0, so only code lines are tested against "5" and a handle value can
    // never be mistaken for a code.
    for (std::size_t i = 0; i + 1 < d.size(); i += 2) {
        if (d[i] == "5") out.push_back(d[i + 1]);
    }
    return out;
}

// The pointer to member lets one square fill either the concrete or the steel outline.
Model square(TPOLYSHAPE Model::*outline) {
    Model m = test::startedModel();
    (m.*outline).PT = {{0, 0}, {400, 0}, {400, 600}, {0, 600}, {0, 0}};
    (m.*outline).NPOINT = 4;
    return m;
}

TEST(DxfExport, AnEmptyModelGivesTheHeaderAndTheEndOnly) {
    Model m = test::startedModel();
    writeDxfDrawing(m);
    const Lines& d = m.DXF_DATA;
    // 96 lines of header and tables, then 8 for the empty ENTITIES section and the EOF, as the
    // last comparison shows.
    ASSERT_EQ(d.size(), 104u);
    // No entity took a handle, so the counter stays at its start; the first entity gets 10001.
    EXPECT_EQ(m.DXF_HANDLE, 10000);
    // Codes and values alternate; the padding of the codes is part of the format.
    EXPECT_EQ(Lines(d.begin(), d.begin() + 10), (Lines{"0", "SECTION", "2", "HEADER", "9", "$LTSCALE", "40", "30", "0", "ENDSEC"}));
    EXPECT_EQ(Lines(d.begin() + 12, d.begin() + 20), (Lines{"  2", "TABLES", "0", "TABLE", "  2", "STYLE", " 70", "1"}));
    EXPECT_EQ(codesBefore(d, "LAYER"), (Lines{"  2", "  0 ", "  0 "}));
    EXPECT_EQ(codesBefore(d, "POLY"), Lines{"  2 "});
    EXPECT_EQ(codesBefore(d, "ENDTAB"), (Lines{"  0", "  0", "  0"}));
    EXPECT_EQ(codesBefore(d, "     0"), (Lines{" 71", " 70", " 70"}));
    // The string holding a single blank is the value of a code "  3".
    EXPECT_EQ(codesBefore(d, " "), Lines{"  3"});
    const std::string dash = "ISO dash space __    __    __    __    __    __";
    // The length is checked first, so a changed literal fails here and not as a missing match.
    ASSERT_EQ(dash.size(), 47u);
    EXPECT_EQ(codesBefore(d, dash), Lines{"3"});
    EXPECT_EQ(Lines(d.begin() + 96, d.end()), (Lines{"0", "SECTION", "  2", "ENTITIES", "0", "ENDSEC", "  0", "EOF"}));
}

TEST(DxfExport, SteelOutlineOnlyIsOnePolylineWithHandlesFrom10001) {
    Model m = square(&Model::STEELPOLY);
    writeDxfDrawing(m);
    // Skips the 96 header lines and the 4 lines opening ENTITIES, and drops the 4 closing lines.
    const Lines entities(m.DXF_DATA.begin() + 100, m.DXF_DATA.end() - 4);
    EXPECT_EQ(Lines(entities.begin(), entities.begin() + 10), (Lines{"0", "POLYLINE", "5", "10001", "8", "STEEL", "66", "1", "70", "1"}));
    EXPECT_EQ(Lines(entities.begin() + 10, entities.begin() + 22),
              (Lines{"0", "VERTEX", "5", "10002", "8", "0", "10", "0.000", "20", "0.000", "30", "0"}));
    EXPECT_EQ(Lines(entities.end() - 6, entities.end()), (Lines{"0", "SEQEND", "5", "10006", "8", "0"}));
    // 10 + 48 + 6 = 64 lines: the polyline header, four vertices of 12 lines each, and the SEQEND.
    EXPECT_EQ(entities.size(), 10u + 4 * 12 + 6);  // the first vertex is not repeated
    EXPECT_EQ(handles(entities), (Lines{"10001", "10002", "10003", "10004", "10005", "10006"}));
    // The counter ends on the last handle used.
    EXPECT_EQ(m.DXF_HANDLE, 10006);
}

TEST(DxfExport, OutlineThenBarsTakeHandlesWithoutGaps) {
    Model m = square(&Model::POLY);
    m.NBAR = 2;
    // BAR[0] is an unused slot. The radius is half the diameter: 25 gives 12.500. 150.00049
    // becomes "150.000", and -0.0004 becomes "0.000" with no sign.
    m.BAR = {TBAR{}, TBAR{-150, 200, 25}, TBAR{150.00049, -0.0004, 20}};
    const ScopedDecimalSeparator comma(',');  // files carry '.' whatever the user's setting
    writeDxfDrawing(m);
    const Lines& d = m.DXF_DATA;
    // Polyline 10001, vertices 10002 to 10005, SEQEND 10006, then one handle per circle.
    EXPECT_EQ(handles(d), (Lines{"10001", "10002", "10003", "10004", "10005", "10006", "10007", "10008"}));
    const Lines firstBar{"0", "CIRCLE", "5", "10007", "8", "REBAR", "10", "-150.000", "20", "200.000", "30", "0.00", "40", "12.500"};
    EXPECT_NE(std::search(d.begin(), d.end(), firstBar.begin(), firstBar.end()), d.end());
    const Lines secondBar{"10", "150.000", "20", "0.000", "30", "0.00", "40", "10.000"};
    EXPECT_NE(std::search(d.begin(), d.end(), secondBar.begin(), secondBar.end()), d.end());
    // Exporting again gives the same lines.
    const Lines first = d;
    writeDxfDrawing(m);
    // A second call replaces the lines and restarts the handles rather than appending.
    EXPECT_EQ(m.DXF_DATA, first);
}

TEST(DxfExport, TheRadiusPassesThroughAThirtyTwoBitFloat) {
    // 1.2345 and 8.0005 as doubles lie just below the half, as floats just above and below.
    struct Case { double db; const char* radius; };
    for (const Case c : {Case{2.469, "1.235"}, Case{16.001, "8.000"}, Case{25.0, "12.500"}}) {
        Model m = test::startedModel();
        m.NBAR = 1;
        m.BAR = {TBAR{}, TBAR{0, 0, c.db}};
        writeDxfDrawing(m);
        // The last four lines close the file, so size - 5 is the value under the radius code 40.
        EXPECT_EQ(m.DXF_DATA[m.DXF_DATA.size() - 5], c.radius) << c.db;
    }
}

TEST(DxfExport, ADiameterBeyondAFloatIsTheOverflow) {
    Model m = test::startedModel();
    m.NBAR = 1;
    // The radius of 5e299 is far beyond the largest float, about 3.4e38.
    m.BAR = {TBAR{}, TBAR{0, 0, 1e300}};
    try {
        writeDxfDrawing(m);
        FAIL() << "no error";
    } catch (const PlatformError& e) {
        EXPECT_EQ(e.text(), "Floating point overflow");
    }
}

}  // namespace
}  // namespace zor
