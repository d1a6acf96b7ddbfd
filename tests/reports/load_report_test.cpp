/*
 * Tests the load-combination report: field padding, the text lines built from the model's
 * combinations, where each line sits on a page, the page count for a number of lines, and what
 * PRINT_OUT_REPORT draws on a PageCanvas. The canvas gets a fake text measure, so no real font is
 * needed, and a starting pen, so the tests can tell which steps draw with the pen already held and
 * which set their own. The drawn steps are read back page by page through itemsOf and textAt.
 */
#include <gtest/gtest.h>

#include "model/model.h"
#include "model/numbers.h"
#include "reports/load_report.h"
#include "support/drawing_steps.h"

using namespace zor;
using zor::test::itemsOf;
using zor::test::textAt;

namespace {

// Each character is as wide as the font size and each text is one font size high, so "abc" in size
// 7 measures 21 by 7 whatever fonts are installed.
TextExtent fakeMeasure(const FontSpec& f, const std::string& s) { return {static_cast<int>(s.size()) * f.size, f.size}; }

// The canvas starts with this pen as if earlier drawing had left it there; the logo test passes
// Blue to see which strokes keep the held pen.
PageCanvas canvasAfter(ChartColour pen) {
    CanvasState state;
    state.pen = pen;
    return PageCanvas(state, fakeMeasure);
}

std::vector<std::string> numberedLines(int n) {
    std::vector<std::string> lines;
    for (int i = 1; i <= n; ++i) lines.push_back("line " + std::to_string(i));
    return lines;
}

}  // namespace

TEST(PadRight, PadsToTheWidthAndNeverCuts) {
    EXPECT_EQ(PadRight(12, "-150.000"), "-150.000    ");
    EXPECT_EQ(PadRight(12, ""), std::string(12, ' '));
    EXPECT_EQ(PadRight(12, "-1234567.125"), "-1234567.125");  // 12 characters: kept as it is
    // PadRight only adds spaces up to the width; a longer value comes back unchanged, never cut.
    EXPECT_EQ(PadRight(12, "-12345678.125"), "-12345678.125");
}

TEST(LoadReportLines, FiveLeftAlignedFieldsOfTwelve) {
    Model m;
    // Slot 0 is never reported: lines come from FORCE[1] to FORCE[NFORCE]. Each line is "COMB_i"
    // and then P, MX, MY and the load fraction with three decimals, each padded to 12; the stored
    // name (ULS1) does not appear, and 0.0004 shows as 0.000.
    m.FORCE = {TFORCE{}, TFORCE{-150, 2, -3, "ULS1", 1.25}, TFORCE{-12345678.5, 0.0004, 7, "x", 0}};
    m.NFORCE = 2;
    // The stale entry shows that the call replaces the vector's contents rather than appending to
    // them.
    std::vector<std::string> FORCE_DATA{"earlier"};
    forceReportLines(m, FORCE_DATA);
    ASSERT_EQ(FORCE_DATA.size(), 2u);
    EXPECT_EQ(FORCE_DATA[0], "COMB_1      -150.000    2.000       -3.000      1.250       ");
    // A value of 13 characters is written whole and pushes the rest of its line right.
    EXPECT_EQ(FORCE_DATA[1], "COMB_2      -12345678.5000.000       7.000       0.000       ");
    {
        // While comma exists, every number in the line is written with ',' as the decimal
        // separator.
        ScopedDecimalSeparator comma(',');
        forceReportLines(m, FORCE_DATA);
        EXPECT_EQ(FORCE_DATA[0], "COMB_1      -150,000    2,000       -3,000      1,250       ");
    }
    // With no combinations the vector is emptied, not left holding the earlier lines.
    m.NFORCE = 0;
    forceReportLines(m, FORCE_DATA);
    EXPECT_TRUE(FORCE_DATA.empty());
}

// k is the 1-based line number; page and (x, y) are where reportLinePlace must put it.
struct PlaceCase {
    int k, page;
    long long x, y;
    friend void PrintTo(const PlaceCase& c, std::ostream* os) { *os << "line " << c.k; }
};

class LoadReportPlaces : public ::testing::TestWithParam<PlaceCase> {};

// Down column 1, then 2, then 3, then the next page: x 500, 4900, 9300; y 1620 to 8700.
TEST_P(LoadReportPlaces, ThreeColumnsOfSixtyAPage) {
    const PlaceCase& c = GetParam();
    const ReportLinePlace p = reportLinePlace(c.k);
    EXPECT_EQ(p.page, c.page);
    EXPECT_EQ(p.at, (ChartPoint{c.x, c.y}));
}

INSTANTIATE_TEST_SUITE_P(Lines, LoadReportPlaces,
                         ::testing::Values(PlaceCase{1, 1, 500, 1620}, PlaceCase{60, 1, 500, 8700},
                                           PlaceCase{61, 1, 4900, 1620}, PlaceCase{120, 1, 4900, 8700},
                                           PlaceCase{121, 1, 9300, 1620}, PlaceCase{180, 1, 9300, 8700},
                                           PlaceCase{181, 2, 500, 1620}, PlaceCase{361, 3, 500, 1620}),
                         [](const auto& info) { return "line_" + std::to_string(info.param.k); });

TEST(LoadReport, PagesAreTheLinesInBlocksOf180) {
    // The page count rounds lines / 180 up, so 181 lines make 2 pages and 0 lines make 0.
    for (auto [lines, pages] : std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {60, 1}, {61, 1}, {180, 1}, {181, 2}, {360, 2}, {361, 3}}) {
        EXPECT_EQ(reportPageCount(lines), pages) << lines;
        PageCanvas canvas = canvasAfter(ChartColour::Black);
        PRINT_OUT_REPORT(canvas, numberedLines(lines));
        // The document's first page exists even when nothing is drawn on it.
        ASSERT_EQ(canvas.pages().size(), static_cast<std::size_t>(std::max(pages, 1))) << lines;
    }
    // An empty list draws nothing at all, yet the canvas still holds its first page.
    PageCanvas none = canvasAfter(ChartColour::Black);
    PRINT_OUT_REPORT(none, {});
    EXPECT_TRUE(none.pages()[0].empty());  // not even the title block
}

// Every page: the logo first (in the pen the canvas holds), then the grid in black with
// its texts in "Arial", then the page's lines in "Courier New" 7 on no background.
TEST(LoadReport, EveryPageHasLogoGridAndItsLines) {
    PageCanvas canvas = canvasAfter(ChartColour::Blue);
    PRINT_OUT_REPORT(canvas, numberedLines(181));
    ASSERT_EQ(canvas.pages().size(), 2u);
    for (int p = 0; p < 2; ++p) {
        const PageSteps& page = canvas.pages()[static_cast<std::size_t>(p)];
        // The first 225 steps are the logo strokes. Page 1 draws them in the Blue the canvas held;
        // page 2 draws them in Black, the pen page 1's drawing left behind.
        for (int i = 0; i < 225; ++i) {
            ASSERT_EQ(page[static_cast<std::size_t>(i)].kind, ChartItem::Line);
            EXPECT_EQ(page[static_cast<std::size_t>(i)].pen, p == 0 ? ChartColour::Blue : ChartColour::Black);
        }
        const auto lines = itemsOf(page, ChartItem::Line);
        // 225 logo strokes, then 8 + 3 + 3 + 3 * (4 + 4 + 1) = 41 grid lines, 266 lines on each
        // page.
        ASSERT_EQ(lines.size(), 225u + 8 + 3 + 3 + 3 * (4 + 4 + 1));
        for (std::size_t i = 225; i < lines.size(); ++i) EXPECT_EQ(lines[i]->pen, ChartColour::Black);
        EXPECT_EQ(lines[225]->points, (std::vector<ChartPoint>{{262, 162}, {13740, 162}}));

        const auto texts = itemsOf(page, ChartItem::Text);
        const std::size_t gridTexts = 6 + 15 + 2;
        ASSERT_EQ(texts.size(), gridTexts + (p == 0 ? 180 : 1));
        for (std::size_t i = 0; i < gridTexts; ++i) {
            EXPECT_EQ(texts[i]->font, (FontSpec{"Arial", 7})) << texts[i]->text;
            EXPECT_FALSE(texts[i]->opaque);
        }
        const ChartItem& first = *texts[gridTexts];
        EXPECT_EQ(first.text, p == 0 ? "line 1" : "line 181");
        EXPECT_EQ(first.points[0], (ChartPoint{500, 1620}));
        EXPECT_EQ(first.font, (FontSpec{"Courier New", 7}));
        EXPECT_FALSE(first.opaque);
    }
    const PageSteps& page = canvas.pages()[0];
    struct Placed {
        const char* text;
        long long x, y;
    };
    for (const Placed& t : {Placed{"SECTION ANLAYSIS", 514, 914}, Placed{"AND DESIGN", 514, 1081},
                            Placed{"Date", 11553, 404}, Placed{"Calc. by", 11459, 620},
                            Placed{"Reviewed. by", 11341, 841}, Placed{"Checked. by", 11346, 1040},
                            Placed{"ZOR SECTION V1.0", 12614, 9131}, Placed{"HK-COP-2013", 12822, 9291},
                            Placed{"line 61", 4900, 1620},
                            Placed{"line 180", 9300, 8700}}) {
        const ChartItem* item = textAt(page, t.text);
        ASSERT_NE(item, nullptr) << t.text;
        EXPECT_EQ(item->points[0], (ChartPoint{t.x, t.y})) << t.text;
    }
    // The heads of the three groups; "Myy" over MX, "Mxx" over MY.
    std::vector<ChartPoint> heads;
    // Places are collected head by head, so expectedHeads holds three x values for each head, one
    // per group: LOAD COMB at 487, 4900 and 9308.
    for (const char* head : {"LOAD COMB", "P(kN)", "Myy(kNm)", "Mxx(kNm)", "LoadFraction"})
        for (const ChartItem& i : page)
            if (i.text == head) heads.push_back(i.points[0]);
    const std::vector<ChartPoint> expectedHeads = {
        {487, 1415},  {4900, 1415}, {9308, 1415},  {1331, 1415}, {5744, 1415}, {10152, 1415}, {2175, 1415}, {6588, 1415},
        {10996, 1415}, {3019, 1415}, {7433, 1415}, {11840, 1415}, {3863, 1415}, {8277, 1415}, {12685, 1415}};
    EXPECT_EQ(heads, expectedHeads);
    // After drawing, the canvas keeps the last pen and font and no brush, and any later drawing on
    // it starts from these.
    EXPECT_EQ(canvas.state.pen, ChartColour::Black);
    EXPECT_EQ(canvas.state.font, (FontSpec{"Courier New", 7}));
    EXPECT_FALSE(canvas.state.brush.has_value());
}

TEST(ProgramLogo, TwoHundredTwentyFiveStrokesInsideItsBox) {
    const auto& strokes = programLogoStrokes();
    ASSERT_EQ(strokes.size(), 225u);
    // Both ends of every stroke must fall inside the logo's box.
    for (const Stroke& s : strokes)
        for (const ChartPoint& p : {s.from, s.to}) {
            EXPECT_GE(p.x, 525);
            EXPECT_LE(p.x, 2199);
            EXPECT_GE(p.y, 509);
            EXPECT_LE(p.y, 772);
        }
}
