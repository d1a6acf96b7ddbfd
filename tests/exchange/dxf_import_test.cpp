/*
 * Checks importDxfSection, which reads DXF lines into the concrete outline POLY, the steel outline
 * STEELPOLY and the bars BAR, replacing the section the model held before. The fixture section()
 * seeds an outline, bars, a selection, fibres and loads, so each test can see what an import
 * clears, keeps, recentres and refits. The parameterised suites cover how entity markers, layer
 * codes and code/value pairs are matched, how circles become bars, which files are refused with
 * which words, and the notes passed to an optional callback when no polyline lies on the expected
 * layers. Drawing text comes from fixture builders such as drawing, lwpolyline and circle12; the
 * last test runs the committed fuzz corpus.
 */
#include "exchange/dxf_import.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "exchange/dxf_export.h"
#include "exchange/dxf_texts.h"
#include "model/numbers.h"
#include "model/platform_error.h"
#include "model/text_file.h"
#include "support/model_fixture.h"
#include "support/section_compare.h"
#include "workspace/view_transform.h"

namespace zor {
namespace {

using test::circle12;
using test::circle2000;
using test::drawing;
using test::lwpolyline;
using test::RECT;

// View size handed to each import; a fitted zoom is min(W * 0.6 / width, H * 0.6 / height). For a
// 400 by 600 outline that is min(1.9065, 0.8) = 0.8.
constexpr int W = 1271, H = 800;

// A model holding a section of its own, with a mesh, a selection and loads.
Model section() {
    Model m = test::startedModel();
    m.POLY.PT = {{-100, -100}, {100, -100}, {100, 100}, {-100, 100}, {0, 0}};
    m.POLY.NPOINT = 4;
    m.NBAR = 2;
    // Index 0 of BAR and FORCE is an unused slot; the counts number from 1.
    m.BAR = {TBAR{}, TBAR{-50, -50, 20}, TBAR{50, 50, 20}};
    m.NSEL = 1;
    m.SEL[1] = 2;
    m.NFIB = 3;
    // Four slots for three fibres, again counting from 1.
    m.FIB.resize(4);
    m.NFORCE = 1;
    m.FORCE = {TFORCE{}, TFORCE{-100, 1, 2, "ULS", 0.5}};
    m.CRIT_COMB = 1;
    // Run after the outline is filled, so the fixture carries a centre and zone of its own for the
    // import to replace.
    CALC_POLY_CENTER_POINT(m);
    CALC_POLY_ZONE(m, W, H);
    return m;
}

Model imported(const std::string& text) {
    // Each call starts from a fresh fixture, so every case is compared against the same earlier
    // section.
    Model m = section();
    importDxfSection(m, splitTextLines(text), W, H);
    return m;
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Takes the model by reference so the caller can check afterwards that a refused import left it
// unchanged; an empty result means the import went through.
std::string importError(const std::string& text, Model& m) {
    try {
        importDxfSection(m, splitTextLines(text), W, H);
    } catch (const PlatformError& e) {
        return e.text();
    }
    return "";
}

TEST(DxfImport, TheExportReadsBackToTheSameOutlinesAndBars) {
    Model m = test::startedModel();
    m.POLY.PT = {{-200.12345, -300}, {200, -300.4566}, {200, 300}, {-200, 300.0004}, {0, 0}};
    m.POLY.NPOINT = 4;
    m.STEELPOLY.PT = {{-50, -50}, {50, -50}, {0, 50.25}, {0, 0}};
    m.STEELPOLY.NPOINT = 3;
    m.NBAR = 3;
    m.BAR = {TBAR{}, TBAR{-150.00049, 250, 25}, TBAR{150, -250.1237, 32}, TBAR{0, 0, 2.469}};
    // Writes with three decimals, so each value read back lies within 0.0005 of the one written.
    writeDxfDrawing(m);

    Model back = section();
    importDxfSection(back, m.DXF_DATA, W, H);
    for (auto [a, b] : {std::pair{&m.POLY, &back.POLY}, std::pair{&m.STEELPOLY, &back.STEELPOLY}}) {
        ASSERT_EQ(b->NPOINT, a->NPOINT);
        // The import leaves one spare slot after the counted vertices.
        EXPECT_EQ(b->PT.size(), static_cast<std::size_t>(a->NPOINT) + 1);
        for (int i = 0; i < a->NPOINT; ++i) {
            EXPECT_NEAR(b->PT[i].X, a->PT[i].X, 0.0005);
            EXPECT_NEAR(b->PT[i].Y, a->PT[i].Y, 0.0005);
        }
    }
    ASSERT_EQ(back.NBAR, 3);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_NEAR(back.BAR[i].X, m.BAR[i].X, 0.0005);
        EXPECT_NEAR(back.BAR[i].Y, m.BAR[i].Y, 0.0005);
        // The radius is rounded to three decimals and then doubled, so a diameter can be off by up
        // to 0.001; the 1e-9 absorbs the double arithmetic.
        EXPECT_NEAR(back.BAR[i].DB, m.BAR[i].DB, 0.001 + 1e-9);
    }
    // 2.469 / 2 is written as 1.235, which doubles to exactly the 2.47 read here.
    EXPECT_EQ(back.BAR[3].DB, 2.47);  // twice the written radius 1.235
    EXPECT_EQ(back.POLY.PT[0].X, -200.123);
    EXPECT_EQ(back.STEELPOLY.PT[2].Y, 50.25);
}

TEST(DxfImport, ALightweightPolylineGivesItsVerticesInFileOrder) {
    const Model m = imported(drawing(lwpolyline("POLY", RECT) + circle2000("REBAR", 50, 50, 12.5)));
    ASSERT_EQ(m.POLY.NPOINT, 4);
    EXPECT_EQ(m.POLY.PT.size(), 5u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(m.POLY.PT[i].X, RECT[i].X);
        EXPECT_EQ(m.POLY.PT[i].Y, RECT[i].Y);
    }
    EXPECT_EQ(m.STEELPOLY.NPOINT, 0);
    EXPECT_EQ(m.POLY.CX, 200);
    EXPECT_EQ(m.CENY, 300);
    // The outline sets the view centre (200, 300), and the zoom is refitted to it.
    EXPECT_DOUBLE_EQ(m.ZOOM, std::min(W * 0.6 / 400, H * 0.6 / 600));  // fitted
}

TEST(DxfImport, ThreePolylinesOnPolyGiveTheThird) {
    const std::vector<TPOS> third{{0, 0}, {10, 0}, {10, 10}};
    const Model m = imported(drawing(lwpolyline("POLY", RECT) + lwpolyline("POLY", {{1, 1}, {2, 1}, {2, 2}, {1, 2}}) +
                                     lwpolyline("POLY", third)));
    // Each polyline on POLY replaces the one before, so only the last one, with 3 vertices, is
    // kept.
    ASSERT_EQ(m.POLY.NPOINT, 3);
    EXPECT_EQ(m.POLY.PT[1].X, 10);
    EXPECT_EQ(m.POLY.PT[2].Y, 10);
}

// A marker whose layer code stands k lines after it (k odd: codes and values pair up).
std::string layerCodeAfter(int k) {
    // The layer code lands k lines after the marker value: for k = 9 the loop adds 4 comment
    // pairs, putting "  8" 9 lines after "LWPOLYLINE"; for k = 11 it adds 5 pairs, putting it 11
    // lines after.
    std::string s = "  0\nLWPOLYLINE\n";
    for (int i = 1; i < k; i += 2) s += "999\nA comment\n";
    s += "  8\nPOLY\n 10\n0\n 20\n0\n 10\n1\n 20\n0\n 10\n0\n 20\n1\n";
    return drawing(s);
}

TEST(DxfImport, TheLayerCodeIsLookedForInTheTenLinesAfterTheMarker) {
    EXPECT_EQ(imported(layerCodeAfter(9)).POLY.NPOINT, 3);
    const Model m = imported(layerCodeAfter(11));
    // The layer code lies outside the ten-line look, so the polyline counts for no layer; the
    // outline is cleared to just its spare slot.
    EXPECT_EQ(m.POLY.NPOINT, 0);
    EXPECT_EQ(m.POLY.PT.size(), 1u);
}

TEST(DxfImport, SteelOnlyWithCirclesCentresAndFitsOnTheSteelOutline) {
    const std::vector<TPOS> steel{{1000, 0}, {1200, 0}, {1200, 100}, {1000, 100}};
    const Model m = imported(drawing(lwpolyline("STEEL", steel) + circle2000("REBAR", 1050, 50, 10) +
                                     circle2000("0", 1150, 50, 10)));
    EXPECT_EQ(m.POLY.NPOINT, 0);
    ASSERT_EQ(m.STEELPOLY.NPOINT, 4);
    // With no concrete outline, the centre comes from the steel outline, which spans 1000 to 1200
    // by 0 to 100.
    EXPECT_EQ(m.CENX, 1100);
    EXPECT_EQ(m.CENY, 50);
    // min(762.6 / 200, 480 / 100) = 3.813, fitted to the steel outline.
    EXPECT_DOUBLE_EQ(m.ZOOM, std::min(W * 0.6 / 200, H * 0.6 / 100));
    // Circles become bars whatever their layer, on "REBAR" and "0" alike.
    EXPECT_EQ(m.NBAR, 2);
}

// The loads stay; their member check belonged to the section the import replaced.
TEST(DxfImport, OneImportReplacesTheSectionAndKeepsGradesAndLoads) {
    Model m = section();
    const std::vector<std::string> lines = splitTextLines(drawing(lwpolyline("POLY", RECT)));
    importDxfSection(m, lines, W, H);
    // The bars, selection, fibres and rebar polygon of the old section are cleared.
    EXPECT_EQ(m.NBAR, 0);
    EXPECT_EQ(m.NSEL, 0);
    EXPECT_EQ(m.NFIB, 0);
    EXPECT_EQ(m.REBARPOLY.NPOINT, 0);
    EXPECT_EQ(m.NFORCE, 1);
    EXPECT_EQ(m.FORCE[1].COMB_NAME, "ULS");
    // The load stays but its fraction is reset to 0, and the critical combination is reset too.
    EXPECT_EQ(m.FORCE[1].LOAD_FRACTION, 0.0);
    EXPECT_EQ(m.CRIT_COMB, 0);
    EXPECT_EQ(m.NCONCMAT, 17);
    // The imported lines are kept as the section's source data.
    EXPECT_EQ(m.SEC_DATA, lines);
}

struct CircleCase {
    const char* name;
    std::string body;
    std::vector<TBAR> bars;  // expected, in order
};

void PrintTo(const CircleCase& c, std::ostream* os) { *os << c.name; }

class DxfCircles : public ::testing::TestWithParam<CircleCase> {};

TEST_P(DxfCircles, GiveTheseBars) {
    const Model m = imported(drawing(GetParam().body));
    ASSERT_EQ(m.NBAR, static_cast<int>(GetParam().bars.size()));
    // BAR keeps its unused slot 0, so it is one longer than the count; the expected bars count
    // from 0.
    EXPECT_EQ(m.BAR.size(), GetParam().bars.size() + 1);
    for (int i = 1; i <= m.NBAR; ++i) {
        EXPECT_EQ(m.BAR[i].X, GetParam().bars[i - 1].X) << i;
        EXPECT_EQ(m.BAR[i].Y, GetParam().bars[i - 1].Y) << i;
        EXPECT_EQ(m.BAR[i].DB, GetParam().bars[i - 1].DB) << i;
    }
}

// A bar's diameter is twice the radius under code 40, so 12.5 gives 25 and 1e1 gives 20. Codes and
// values are trimmed of blanks, but markers must match exactly: " CIRCLE", "circle" and
// "AcDbCircle " start no circle. Within one circle a repeated code overwrites, so x reads 3 and
// the radius 5, giving a diameter of 10. A second circle at the same centre adds no bar.
INSTANTIATE_TEST_SUITE_P(
    DxfImport, DxfCircles,
    ::testing::Values(
        // Both markers of one circle read the same values: one bar stays.
        CircleCase{"BothMarkersOnALayer", circle2000("REBAR", 10, 20, 12.5), {{10, 20, 25}}},
        // On layer "0" too: the layer name "0" is a value, not the start of the next entity.
        CircleCase{"BothMarkersOnLayerZero", circle2000("0", 10, 20, 12.5), {{10, 20, 25}}},
        // So is an R12 circle on layer "0", which has only the one marker.
        CircleCase{"OldCircleOnLayerZero", circle12("0", 10, 20, 12.5) + circle12("REBAR", 5, 6, 8),
                   {{10, 20, 25}, {5, 6, 16}}},
        CircleCase{"AnElevationOfZeroBeforeTheRadius", "  0\nCIRCLE\n  8\nREBAR\n 10\n1\n 20\n2\n 30\n0\n 40\n6\n",
                   {{1, 2, 12}}},
        // Entity names and subclass markers count under their codes only: a text on a
        // layer named "CIRCLE" is no bar, nor is a text that reads "AcDbCircle".
        CircleCase{"ATextOnALayerNamedCircle",
                   "  0\nTEXT\n  5\n2D\n100\nAcDbEntity\n  8\nCIRCLE\n100\nAcDbText\n 10\n5\n 20\n5\n 30\n0.0\n 40\n2.5\n"
                   "  1\nAcDbCircle\n 10\n7\n 20\n7\n" + circle12("CIRCLE", 50, 50, 10),
                   {{50, 50, 20}}},
        CircleCase{"TwoCirclesAtOneCentreKeepTheFirst",
                   circle12("REBAR", 10, 20, 12.5) + circle12("REBAR", 10, 20, 16), {{10, 20, 25}}},
        CircleCase{"NoCircles", lwpolyline("POLY", RECT), {}},
        CircleCase{"AnArcIsNoBar", test::arc2000("0", 1, 2, 50) + circle2000("REBAR", 3, 4, 5), {{3, 4, 10}}},
        CircleCase{"BlanksAroundCodesAndValues", "  0\nCIRCLE\n  8\nREBAR\n  10  \n  7.5  \n\t20\n 8\n 40 \n1e1\n",
                   {{7.5, 8, 20}}},
        CircleCase{"MarkersWithBlanksOrLowerCaseAreNone",
                   "  0\n CIRCLE\n 10\n1\n 20\n1\n 40\n1\n  0\ncircle\n 10\n2\n 20\n2\n 40\n1\n  0\nAcDbCircle \n 10\n3\n 20\n3\n 40\n1\n",
                   {}},
        CircleCase{"ALaterCodeOverwrites", "  0\nCIRCLE\n 10\n1\n 20\n2\n 10\n3\n 40\n4\n 40\n5\n", {{3, 2, 10}}}),
    [](const auto& info) { return std::string(info.param.name); });

struct PolylineCase {
    const char* name;
    std::string body;
    int concrete, steel;  // expected vertex counts
};

void PrintTo(const PolylineCase& c, std::ostream* os) { *os << c.name; }

class DxfPolylines : public ::testing::TestWithParam<PolylineCase> {};

TEST_P(DxfPolylines, GiveTheseOutlines) {
    const Model m = imported(drawing(GetParam().body));
    EXPECT_EQ(m.POLY.NPOINT, GetParam().concrete);
    EXPECT_EQ(m.STEELPOLY.NPOINT, GetParam().steel);
}

std::string replaced(std::string s, const std::string& from, const std::string& to) {
    // Replaces the first occurrence only.
    s.replace(s.find(from), from.size(), to);
    return s;
}

// Layer names are compared by case but with blanks trimmed, as are the layer codes. A layer code
// naming another layer within the look does not end the search for "POLY". An R12 polyline takes
// its vertices from its VERTEX entities up to its SEQEND, not from its header point.
INSTANTIATE_TEST_SUITE_P(
    DxfImport, DxfPolylines,
    ::testing::Values(
        PolylineCase{"MarkerWithABlankIsNone", replaced(lwpolyline("POLY", RECT), "LWPOLYLINE", "LWPOLYLINE "), 0, 0},
        PolylineCase{"MarkerInLowerCaseIsNone", replaced(lwpolyline("POLY", RECT), "LWPOLYLINE", "lwpolyline"), 0, 0},
        PolylineCase{"LayerInLowerCaseIsAnother", lwpolyline("poly", RECT), 0, 0},
        PolylineCase{"LayerCodeAndNameWithBlanksMatch",
                     replaced(lwpolyline("\t POLY  ", RECT), "  8\n", " 8 \n"), 4, 0},
        PolylineCase{"ALayerCodeForAnotherLayerDoesNotStopTheLook",
                     replaced(lwpolyline("POLY", RECT), "  5\n2A\n", "  8\nOTHER\n"), 4, 0},
        PolylineCase{"BothLayers", lwpolyline("POLY", RECT) + lwpolyline("STEEL", {{1, 1}, {2, 1}, {2, 2}}), 4, 3},
        // An independent writer's R12 polyline: its header point is no vertex, and its
        // VERTEX entities run to its SEQEND.
        PolylineCase{"OldPolylineOfAnotherWriter", test::polyline12("POLY", RECT) + circle12("REBAR", 1, 1, 1), 4, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A regular polygon of n vertices, its coordinates whole numbers of mm.
std::vector<TPOS> polygon(int n) {
    std::vector<TPOS> pts;
    for (int i = 0; i < n; ++i) {
        // Coordinates are rounded to whole mm so they compare exactly after the import. For n = 10
        // and i = 1, the angle is 0.628 rad, giving (809, 588).
        const double a = 2 * 3.141592653589793 * i / n;
        pts.push_back({std::round(1000 * std::cos(a)), std::round(1000 * std::sin(a))});
    }
    return pts;
}

struct PairCase {
    const char* name;
    std::string body;
    std::vector<TPOS> outline;  // expected concrete outline
};

void PrintTo(const PairCase& c, std::ostream* os) { *os << c.name; }

class DxfPairs : public ::testing::TestWithParam<PairCase> {};

TEST_P(DxfPairs, TakeAValueByItsCodeOnlyWhereACodeStands) {
    const Model m = imported(drawing(GetParam().body));
    const std::vector<TPOS>& expected = GetParam().outline;
    ASSERT_EQ(m.POLY.NPOINT, static_cast<int>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(m.POLY.PT[i].X, expected[i].X) << i;
        EXPECT_EQ(m.POLY.PT[i].Y, expected[i].Y) << i;
    }
}

// A value is taken by its code only at a code position: a handle that reads "20" is no Y, and an
// owner that reads "10" is no X. Ten and twenty vertices check that the look for the layer code
// does not cap the vertex count.
INSTANTIATE_TEST_SUITE_P(
    DxfImport, DxfPairs,
    ::testing::Values(
        PairCase{"AHandleThatReads20", lwpolyline("POLY", RECT, "20"), RECT},
        PairCase{"AnOwnerThatReads10", replaced(lwpolyline("POLY", RECT), "330\n1F\n", "330\n10\n"), RECT},
        PairCase{"TenVertices", lwpolyline("POLY", polygon(10)), polygon(10)},
        PairCase{"TwentyVertices", lwpolyline("POLY", polygon(20)), polygon(20)},
        // The next entity's layer "0" does not end the range; its code "  0" does.
        PairCase{"ALineOnLayerZeroAfterIt",
                 lwpolyline("POLY", RECT) + "  0\nLINE\n  8\n0\n 10\n0\n 20\n-50\n 11\n400\n 21\n-50\n", RECT}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DxfImport, AnOldPolylineReadsItsVerticesNotItsHeaderPoint) {
    // The header point of an R12 polyline is not counted, so the first vertex is (10, 10).
    const Model m = imported(drawing(test::polyline12("STEEL", {{10, 10}, {50, 10}, {50, 40}})));
    ASSERT_EQ(m.STEELPOLY.NPOINT, 3);
    EXPECT_EQ(m.STEELPOLY.PT[0].X, 10);
    EXPECT_EQ(m.STEELPOLY.PT[2].Y, 40);
}

TEST(DxfImport, ExtraYValuesFillTheSpareSlotAndNoMore) {
    // Three vertices, then two stray Y codes: 7 goes into the spare slot, whose X stays 0, and 8
    // is dropped; NPOINT stays 3.
    const Model m = imported(drawing("  0\nLWPOLYLINE\n  8\nPOLY\n 10\n0\n 20\n0\n 10\n4\n 20\n0\n 10\n0\n 20\n3\n 20\n7\n 20\n8\n"));
    ASSERT_EQ(m.POLY.NPOINT, 3);
    ASSERT_EQ(m.POLY.PT.size(), 4u);
    EXPECT_EQ(m.POLY.PT[3].Y, 7);
    EXPECT_EQ(m.POLY.PT[3].X, 0);
}

TEST(DxfImport, AnyLineEndReads) {
    const std::string lf = drawing(lwpolyline("POLY", RECT) + circle2000("REBAR", 50, 50, 12.5));
    std::string crlf, cr;
    // Builds CR LF and bare CR copies of the same text.
    for (char c : lf) {
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
        cr += c == '\n' ? '\r' : c;
    }
    for (const std::string& text : {lf, crlf, cr}) {
        const Model m = imported(text);
        EXPECT_EQ(m.POLY.NPOINT, 4);
        EXPECT_EQ(m.NBAR, 1);
    }
}

TEST(DxfImport, ValuesAlwaysUseAPoint) {
    // The user's separator is ',' for this scope, yet values with '.' still read; a value written
    // with ',' is refused.
    const ScopedDecimalSeparator comma(',');
    EXPECT_EQ(imported(drawing(circle12("REBAR", 1.5, 2.25, 12.5))).BAR[1].X, 1.5);
    Model m = section();
    EXPECT_EQ(importError(drawing("  0\nCIRCLE\n  8\nREBAR\n 10\n1,5\n 20\n1\n 40\n1\n"), m),
              "'1,5' is not a valid floating point value");
}

struct BadCase {
    const char* name;
    std::string text;
    std::string error;
};

void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class DxfBadFiles : public ::testing::TestWithParam<BadCase> {};

TEST_P(DxfBadFiles, StopTheImportAndLeaveTheModelAsItWas) {
    Model m = section();
    m.SEC_DATA = {"earlier"};
    const Model before = m;
    // Each case must stop with exactly its message and leave the section and its loads as they
    // were.
    EXPECT_EQ(importError(GetParam().text, m), GetParam().error);
    EXPECT_TRUE(test::sameSection(m, before));
    EXPECT_EQ(m.NFORCE, 1);
}

// Each value is checked as it is read, even when a later code overwrites it. The radius is doubled
// before the range check, so -5 is reported as -10 mm. Three collinear vertices give an outline
// without area, which is refused.
INSTANTIATE_TEST_SUITE_P(
    DxfImport, DxfBadFiles,
    ::testing::Values(
        BadCase{"ALetterInAValue", drawing(lwpolyline("POLY", RECT) + "  0\nCIRCLE\n 10\n1x\n 20\n1\n 40\n1\n"),
                "'1x' is not a valid floating point value"},
        BadCase{"ABadValueEvenWhereALaterOneOverwritesIt", drawing("  0\nCIRCLE\n 10\nnan\n 10\n1\n 20\n1\n 40\n1\n"),
                "'nan' is not a valid floating point value"},
        // The marker is line 5; its look reaches line 12, past the EOF on line 11.
        BadCase{"AMarkerNearTheEndLooksPastTheLastLine", drawing("  0\nPOLYLINE\n  5\n2A\n"),
                "List index out of bounds (12)"},
        BadCase{"AVertexWithoutY", drawing("  0\nLWPOLYLINE\n  8\nPOLY\n 10\n0\n 20\n0\n 10\n4\n 20\n0\n 10\n0\n"),
                "Line 17 of the DXF file: vertex 3 of the polyline on the layer \"POLY\" has no Y value (code 20)"},
        BadCase{"ANegativeRadius", drawing(circle12("REBAR", 1, 1, 5) + circle12("REBAR", 2, 2, -5)),
                "Line 28 of the DXF file: A bar diameter must be greater than 0 and at most 1000000 mm (-10 mm)"},
        BadCase{"AnOutlineWithoutArea", drawing(lwpolyline("POLY", {{0, 0}, {10, 0}, {20, 0}})),
                "The concrete outline has no area (3 vertices on one line)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DxfImport, BlankLinesAndAnEndOfFileMarkAfterTheEOFAreAllowed) {
    // CR LF and the 0x1A mark after the EOF are allowed.
    const Model m = imported(drawing(circle12("REBAR", 1, 2, 3)) + "\r\n\x1a");
    EXPECT_EQ(m.NBAR, 1);
}

struct NoteCase {
    const char* name;
    std::string body;
    std::string note;  // empty: none
};

void PrintTo(const NoteCase& c, std::ostream* os) { *os << c.name; }

class DxfOutlineNotes : public ::testing::TestWithParam<NoteCase> {};

// The import keeps its result; only a note is added.
TEST_P(DxfOutlineNotes, SayWhereTheOutlinesBelong) {
    Model m = section();
    const Model before = m;
    std::vector<std::string> notes;
    // The callback gathers each note; no note is expected when a polyline lies on POLY or STEEL,
    // or when there are no polylines at all.
    importDxfSection(m, splitTextLines(drawing(GetParam().body)), W, H,
                     [&notes](const std::string& text) { notes.push_back(text); });
    if (GetParam().note.empty()) {
        EXPECT_TRUE(notes.empty()) << notes[0];
    } else {
        EXPECT_EQ(notes, std::vector<std::string>{GetParam().note});
        // A note comes only when neither outline was filled.
        EXPECT_EQ(m.POLY.NPOINT + m.STEELPOLY.NPOINT, 0);
    }
}

std::string manyLayers(int n) {
    std::string s;
    // Layers "L1" to "Ln", each holding one rectangle.
    for (int i = 1; i <= n; ++i) s += lwpolyline('L' + std::to_string(i), RECT);
    return s;
}

const std::string WHERE =
    ". The concrete outline must be on the layer \"POLY\" and the steel outline on the layer \"STEEL\".";

// Layers are named in file order, each only once (layer "0" holds two polylines but is named
// once), and case differences count. After ten names the rest are only counted: twelve layers give
// "and 2 more".
INSTANTIATE_TEST_SUITE_P(
    DxfImport, DxfOutlineNotes,
    ::testing::Values(
        NoteCase{"TwoOtherLayers",
                 lwpolyline("0", RECT) + circle12("REBAR", 1, 2, 3) + lwpolyline("OUTLINE", RECT) +
                     test::polyline12("0", RECT),
                 "No polyline lies on the layer \"POLY\" nor on \"STEEL\"; the polylines lie on the layers \"0\" and "
                 "\"OUTLINE\"" + WHERE},
        NoteCase{"LayerNamesDifferingInCase", lwpolyline("poly", RECT),
                 "No polyline lies on the layer \"POLY\" nor on \"STEEL\"; the polylines lie on the layer \"poly\"" +
                     WHERE},
        NoteCase{"ManyLayers", manyLayers(12),
                 "No polyline lies on the layer \"POLY\" nor on \"STEEL\"; the polylines lie on the layers \"L1\", "
                 "\"L2\", \"L3\", \"L4\", \"L5\", \"L6\", \"L7\", \"L8\", \"L9\", \"L10\" and 2 more" + WHERE},
        NoteCase{"SteelOnly", lwpolyline("0", RECT) + lwpolyline("STEEL", RECT), ""},
        NoteCase{"ConcreteOnly", lwpolyline("POLY", RECT) + lwpolyline("0", RECT), ""},
        NoteCase{"NoPolylines", circle12("REBAR", 1, 2, 3), ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DxfImport, CommittedFuzzCorpusImportsOrStopsLeavingTheModel) {
    const std::filesystem::path dir = std::filesystem::path(ZOR_SOURCE_DIR) / "tests/fuzz/corpus/dxf_import";
    int files = 0, refused = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        ++files;
        Model m = section();
        const Model before = m;
        // Each file is read in binary so its line ends reach the splitter unchanged.
        const std::string error = importError(readFile(entry.path()), m);
        if (!error.empty()) {
            ++refused;
            EXPECT_TRUE(test::sameSection(m, before)) << entry.path();
        }
    }
    EXPECT_GT(files, 0);
    // At least one file must import; a refused file must leave the section as it was.
    EXPECT_LT(refused, files);
}

}  // namespace
}  // namespace zor
