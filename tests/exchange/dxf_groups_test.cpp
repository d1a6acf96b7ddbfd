// The one reading of a DXF drawing's codes and values: the DXF import and the CAD drawing
// window take and refuse the same files, with the same words.
#include "exchange/dxf_groups.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "exchange/cad_drawing.h"
#include "exchange/dxf_import.h"
#include "exchange/dxf_texts.h"
#include "model/platform_error.h"
#include "model/text_file.h"
#include "support/model_fixture.h"
#include "support/section_compare.h"
#include "workspace/view_transform.h"

namespace zor {
namespace {

using test::circle12;
using test::drawing;
using test::lwpolyline;
using test::RECT;

// A section of the user's own, to be kept by every refused import.
Model section() {
    Model m = test::startedModel();
    m.POLY.PT = {{-100, -100}, {100, -100}, {100, 100}, {-100, 100}, {0, 0}};
    m.POLY.NPOINT = 4;
    m.NBAR = 1;
    m.BAR = {TBAR{}, TBAR{-50, -50, 20}};
    m.SEC_DATA = {"earlier"};
    CALC_POLY_CENTER_POINT(m);
    CALC_POLY_ZONE(m, 1271, 800);
    return m;
}

// What the import says of the lines (empty: it imports them); a refused import must
// leave the section as it was.
std::string importError(const std::vector<std::string>& lines) {
    Model m = section();
    const Model before = m;
    try {
        importDxfSection(m, lines, 1271, 800);
    } catch (const PlatformError& e) {
        EXPECT_TRUE(test::sameSection(m, before));
        return e.text();
    }
    return "";
}

// What the drawing window says of the lines (empty: it opens them).
std::string drawingError(const std::vector<std::string>& lines) {
    try {
        readCadDrawingLines(lines, "drawing.dxf");
    } catch (const PlatformError& e) {
        return e.text();
    }
    return "";
}

std::string checkError(const std::vector<std::string>& lines) {
    try {
        checkDxfDrawing(lines);
    } catch (const PlatformError& e) {
        return e.text();
    }
    return "";
}

const std::string EMPTY = "The DXF file is empty: it holds no drawing to import.";
const std::string BINARY =
    "The file is a binary DXF drawing, which cannot be imported: save the drawing as an ASCII DXF file and import "
    "that.";
const std::string NOT_DXF =
    "The file is no ASCII DXF drawing: it does not begin with a SECTION. Save the drawing as an ASCII DXF file and "
    "import that.";
const std::string NO_EOF =
    "The DXF file does not end with its EOF: it is cut short or damaged. Save the drawing again and import the whole "
    "file.";
const std::string NO_ENTITIES = "The DXF file has no ENTITIES section: it holds no outlines or bars to import.";

std::string noCode(int line, const std::string& text) {
    return "Line " + std::to_string(line) + " of the DXF file: \"" + text +
           "\" is no group code, so the file's codes and values do not pair up. Save the drawing again as an ASCII "
           "DXF file.";
}

// The text cut right after the (k+1)-th line that starts with the given text (the line
// itself cut after that text).
std::string cutAfter(const std::string& text, int k, const std::string& start) {
    std::size_t at = 0;
    for (int i = 0; i <= k; ++i) at = text.find("\n" + start, at + 1);
    return text.substr(0, at + 1 + start.size());
}

std::string replaced(std::string s, const std::string& from, const std::string& to) {
    s.replace(s.find(from), from.size(), to);
    return s;
}

struct FileCase {
    const char* name;
    std::string text;
    std::string error;  // empty: both read it
};

void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

class DxfFiles : public ::testing::TestWithParam<FileCase> {};

TEST_P(DxfFiles, AreTakenOrRefusedAlikeByTheImportAndTheDrawingWindow) {
    const std::vector<std::string> lines = splitTextLines(GetParam().text);
    EXPECT_EQ(checkError(lines), GetParam().error);
    EXPECT_EQ(importError(lines), GetParam().error);
    EXPECT_EQ(drawingError(lines), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    DxfGroups, DxfFiles,
    ::testing::Values(
        FileCase{"AnEmptyFile", "", EMPTY},
        FileCase{"OnlyBlankLines", "\r\n  \n\t\n", EMPTY},
        FileCase{"ABinaryDrawing", std::string("AutoCAD Binary DXF\r\n\x1a\0\0\x09\0HEADER\0", 33), BINARY},
        FileCase{"AModelFile", "POLY START\nNPOINT,0\n", NOT_DXF},
        FileCase{"AnEntityBeforeAnySection", "  0\nCIRCLE\n" + drawing(circle12("REBAR", 1, 2, 3)), NOT_DXF},
        FileCase{"OnlyComments", "999\nwritten by hand\n999\nand nothing else\n", NOT_DXF},
        FileCase{"NoEntitiesSection",
                 "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  0\nENDSEC\n  0\nEOF\n", NO_ENTITIES},
        // The circles after the cut would be lost without a word.
        FileCase{"CutAfterACircle",
                 cutAfter(drawing(lwpolyline("POLY", RECT) + circle12("REBAR", 1, 2, 3) + circle12("REBAR", 5, 6, 7)),
                          1, "CIRCLE"),
                 NO_EOF},
        FileCase{"CutInsideAValue", cutAfter(drawing(circle12("REBAR", 1, 2, 12.5)), 0, "12.5"), NO_EOF},
        FileCase{"EndedByTheEntitiesSection",
                 "  0\nSECTION\n  2\nENTITIES\n" + circle12("REBAR", 1, 2, 3) + "  0\nENDSEC\n", NO_EOF},
        FileCase{"SomethingAfterTheEOF", drawing(circle12("REBAR", 1, 2, 3)) + "  0\nCIRCLE\n", NO_EOF},
        // A line too many or too few puts values where codes stand.
        FileCase{"CodesAndValuesOutOfStep", drawing(replaced(circle12("REBAR", 1, 2, 3), "  8\n", "")),
                 noCode(7, "REBAR")},
        FileCase{"ACodeThatIsNoNumber", drawing("  0\nCIRCLE\n  8\n0\nten\n1\n"), noCode(9, "ten")},
        FileCase{"ACodeBeyondSixteenBits", drawing("  0\nCIRCLE\n32768\n0\n"), noCode(7, "32768")},
        // Taken: comments before the first section, and blank lines and an end-of-file
        // mark after the EOF (codes written in other ways: CodeLayouts below).
        FileCase{"CommentsFirst", "999\nwritten by hand\n" + drawing(circle12("REBAR", 1, 2, 3)), ""},
        FileCase{"BlankLinesAndAMarkAfterTheEOF", drawing(circle12("REBAR", 1, 2, 3)) + "\r\n\x1a", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A code is a number, however a writer pads it: the same drawing with its codes padded
// to three characters, not padded at all, or with blanks, tabs and signs around them
// gives both readers the same outlines and circles.
struct CodeLayout {
    const char* name;
    std::string (*write)(const std::string& code);
};

void PrintTo(const CodeLayout& c, std::ostream* os) { *os << c.name; }

class CodeLayouts : public ::testing::TestWithParam<CodeLayout> {};

const std::vector<TPOS> STEEL{{100, 100}, {300, 100}, {200, 300}};

TEST_P(CodeLayouts, GiveBothReadersTheSameSection) {
    const std::string text =
        test::withCodes(drawing(lwpolyline("POLY", RECT) + test::circle2000("REBAR", 50, 60, 12.5) +
                                lwpolyline("STEEL", STEEL) + circle12("0", 350, 60, 8) +
                                "  0\nLINE\n  8\n0\n 10\n0\n 20\n-50\n 11\n400\n 21\n-50\n"),
                        GetParam().write);
    const std::vector<std::string> lines = splitTextLines(text);

    Model m = section();
    importDxfSection(m, lines, 1271, 800);
    ASSERT_EQ(m.POLY.NPOINT, 4);
    ASSERT_EQ(m.STEELPOLY.NPOINT, 3);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(m.POLY.PT[i].X == RECT[i].X && m.POLY.PT[i].Y == RECT[i].Y) << i;
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(m.STEELPOLY.PT[i].X == STEEL[i].X && m.STEELPOLY.PT[i].Y == STEEL[i].Y) << i;
    ASSERT_EQ(m.NBAR, 2);
    EXPECT_TRUE(m.BAR[1].X == 50 && m.BAR[1].Y == 60 && m.BAR[1].DB == 25);
    EXPECT_TRUE(m.BAR[2].X == 350 && m.BAR[2].Y == 60 && m.BAR[2].DB == 16);

    const auto d = readCadDrawingLines(lines, "drawing.dxf");
    ASSERT_EQ(d->entities.size(), 5u);
    const std::vector<std::pair<std::string, std::string>> kinds = {
        {CAD_LWPOLYLINE, "POLY"}, {CAD_CIRCLE, "REBAR"}, {CAD_LWPOLYLINE, "STEEL"}, {CAD_CIRCLE, "0"}, {CAD_LINE, "0"}};
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        EXPECT_EQ(d->entities[i].objectname, kinds[i].first) << i;
        EXPECT_EQ(d->entities[i].layer, kinds[i].second) << i;
    }
    EXPECT_EQ(d->entities[0].points.size(), 4u);
    EXPECT_EQ(d->entities[0].points[2].Y, 600);
    EXPECT_EQ(d->entities[2].points.size(), 3u);
    EXPECT_TRUE(d->entities[1].centre.X == 50 && d->entities[1].centre.Y == 60 && d->entities[1].radius == 12.5);
    EXPECT_TRUE(d->entities[3].centre.X == 350 && d->entities[3].radius == 8);
    EXPECT_EQ(d->entities[4].points[1].X, 400);
}

INSTANTIATE_TEST_SUITE_P(
    DxfGroups, CodeLayouts,
    ::testing::Values(CodeLayout{"PaddedToThreeCharacters",
                                 [](const std::string& c) { return std::string(3 - std::min<std::size_t>(3, c.size()), ' ') + c; }},
                      CodeLayout{"NotPadded", [](const std::string& c) { return c; }},
                      CodeLayout{"WithBlanksTabsAndSigns", [](const std::string& c) { return " +" + c + "\t"; }},
                      CodeLayout{"ZeroWrittenNegative",
                                 [](const std::string& c) { return c == "0" ? std::string("-0 ") : c; }}),
    [](const auto& info) { return std::string(info.param.name); });

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every seed of both fuzz targets, through both readers: a file the one refuses as no
// drawing to read, the other refuses with the same words. Seeds made to be refused so
// are named here; every other seed must pass.
TEST(DxfGroups, TheFuzzSeedsOfBothReadersAreTakenOrRefusedAlike) {
    const std::map<std::string, std::string> refused = {
        {"binary.dxf", BINARY}, {"empty.dxf", EMPTY}, {"cut_after_circle.dxf", NO_EOF}, {"no_entities.dxf", NO_ENTITIES}};
    int seeds = 0;
    for (const char* target : {"dxf_import", "cad_drawing"}) {
        const std::filesystem::path dir = std::filesystem::path(ZOR_SOURCE_DIR) / "tests/fuzz/corpus" / target;
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            ++seeds;
            const std::string name = entry.path().filename().string();
            const std::vector<std::string> lines = splitTextLines(readFile(entry.path()));
            const auto expected = refused.find(name);
            const std::string error = checkError(lines);
            EXPECT_EQ(error, expected == refused.end() ? "" : expected->second) << name;
            EXPECT_EQ(drawingError(lines), error) << name;
            if (!error.empty()) {
                EXPECT_EQ(importError(lines), error) << name;
            }
        }
    }
    EXPECT_GT(seeds, 0);
}

TEST(DxfGroups, WalkThePairsUpToTheEOF) {
    const std::vector<std::string> lines =
        splitTextLines("999\nnote\n  0\nSECTION\n  2\nENTITIES\n  0\nENDSEC\n  0\nEOF\n\n");
    DxfGroups groups(lines);
    std::vector<std::pair<int, std::string>> seen;
    std::vector<int> at;
    while (groups.next()) {
        seen.emplace_back(groups.code, std::string(groups.value));
        at.push_back(groups.line);
    }
    EXPECT_EQ(seen, (std::vector<std::pair<int, std::string>>{
                        {999, "note"}, {0, "SECTION"}, {2, "ENTITIES"}, {0, "ENDSEC"}, {0, "EOF"}}));
    EXPECT_EQ(at, (std::vector<int>{0, 2, 4, 6, 8}));
    EXPECT_THROW(DxfGroups{splitTextLines("  0\nSECTION\n")}, PlatformError);
}

}  // namespace
}  // namespace zor
