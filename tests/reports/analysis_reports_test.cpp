#include <gtest/gtest.h>

#include "analysis/curves.h"
#include "analysis/fibre_fixtures.h"
#include "model/model.h"
#include "model/numbers.h"
#include "reports/analysis_reports.h"
#include "support/default_column.h"
#include "support/drawing_steps.h"

using namespace zor;
using zor::test::itemsOf;
using zor::test::textAt;

namespace {

// A fixed-pitch stand-in for a font: 0.6 of the size a character, the size high.
TextExtent fakeMeasure(const FontSpec& f, const std::string& s) {
    return {static_cast<int>(s.size()) * f.size * 6 / 10, f.size};
}

PageCanvas canvasAfter(ChartColour pen) {
    CanvasState state;
    state.pen = pen;
    return PageCanvas(state, fakeMeasure);
}

TPOLYSHAPE outline(std::vector<TPOS> points) {
    TPOLYSHAPE p;
    p.NPOINT = static_cast<int>(points.size());
    p.PT = std::move(points);
    p.PT.push_back({});
    return p;
}

// The default column meshed coarsely, with its areas as the mesh command leaves them.
Model meshedColumn() {
    Model m = test::meshedDefaultColumn(200);
    const AreaRatio a = CALC_AREA_RATIO(m);
    m.AREA_CONC = a.areaConc;
    m.AREA_REBAR = a.areaRebar;
    return m;
}

AnalysisReportInputs windowDefaults() {
    AnalysisReportInputs in;
    in.picks = {1, 1, 1, "200"};
    in.angleText = "45";
    in.axialForceText = "1000";
    return in;
}

}  // namespace

// 600 x 1200 mm in the figure report's 2580-pixel box: the fit area is 1935 square, so
// SCR = 1935 / 1200 and the outline is 967.5 pixels wide, centred at x 425 + 1290.
TEST(SectionPicture, FitsTheConcreteOutlineIntoThreeQuartersOfTheBox) {
    Model m;
    m.POLY = outline({{100, 200}, {700, 200}, {700, 1400}, {100, 1400}});
    double SCR = 0, MIDX = 0, MIDY = 0;
    ASSERT_TRUE(CALC_POLY_ZONE_IMAGE(m, 1935, 1935, SCR, MIDX, MIDY));
    EXPECT_DOUBLE_EQ(SCR, 1.6125);
    EXPECT_EQ(MIDX, 400);
    EXPECT_EQ(MIDY, 800);

    PageCanvas canvas = canvasAfter(ChartColour::Black);
    PRINT_DESIGN_SECTION(canvas, m, 425, 1350, 2580, 2580);
    const auto polygons = itemsOf(canvas.pages()[0], ChartItem::Polygon);
    ASSERT_EQ(polygons.size(), 1u);
    // 1715 -+ 300 * 1.6125 = 1231.25 and 2198.75; 2640 -+ 600 * 1.6125 = 1672.5 and 3607.5 (halves to even).
    const std::vector<ChartPoint> expected = {{1231, 3608}, {2199, 3608}, {2199, 1672}, {1231, 1672}};
    EXPECT_EQ(polygons[0]->points, expected);
}

TEST(SectionPicture, RoundsOffsetsToWholeMillimetresBeforeScaling) {
    // 10.5 mm right of the centre rounds to 10 (half to even), then scales.
    EXPECT_EQ(sectionVertex(2, 0, 0, 100, 50, 400, 300, 10.5, 0), (ChartPoint{100 + 200 + 20, 50 + 150}));
    EXPECT_EQ(sectionVertex(2, 0, 0, 100, 50, 400, 300, 11.5, -3.2), (ChartPoint{100 + 200 + 24, 50 + 150 + 6}));
    // A 25 mm bar at SCR 0.5: radius 6.25 rounds to 6.
    const BarCircle c = sectionBar(0.5, 0, 0, 0, 0, 400, 329, TBAR{0, 0, 25});
    EXPECT_EQ(c.radius, 6);
    EXPECT_EQ(c.centre, (ChartPoint{200, 164}));  // 164.5 to even
    // A bar absurdly far off is held at the pixel limit rather than failing.
    const BarCircle far = sectionBar(1.6125, 0, 0, 425, 1350, 2580, 2580, TBAR{1e300, -1e300, 25});
    EXPECT_EQ(far.centre.x, 425 + static_cast<long long>(PIXEL_LIMIT));
    EXPECT_EQ(far.centre.y, 1350 + static_cast<long long>(PIXEL_LIMIT));
}

struct FitCase {
    const char* name;
    std::vector<TPOS> concrete, steel;
    bool fitted;
    double SCR, MIDX, MIDY;
    friend void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }
};

class SectionFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(SectionFit, FallsBackWhereTheOutlineGivesNoBox) {
    const FitCase& c = GetParam();
    Model m;
    if (!c.concrete.empty()) m.POLY = outline(c.concrete);
    if (!c.steel.empty()) m.STEELPOLY = outline(c.steel);
    double SCR = -1, MIDX = -1, MIDY = -1;
    EXPECT_EQ(CALC_POLY_ZONE_IMAGE(m, 400, 300, SCR, MIDX, MIDY), c.fitted);
    EXPECT_DOUBLE_EQ(SCR, c.SCR);
    EXPECT_DOUBLE_EQ(MIDX, c.MIDX);
    EXPECT_DOUBLE_EQ(MIDY, c.MIDY);
}

INSTANTIATE_TEST_SUITE_P(
    Outlines, SectionFit,
    ::testing::Values(
        FitCase{"concrete", {{0, 0}, {800, 0}, {800, 200}}, {{0, 0}, {10, 10}}, true, 0.5, 400, 100},
        FitCase{"steelOnly", {}, {{-100, -50}, {100, -50}, {100, 50}}, true, 2, 0, 0},
        FitCase{"noWidth", {{50, 0}, {50, 600}}, {}, true, 0.5, 50, 300},
        FitCase{"noHeight", {{0, 20}, {1600, 20}}, {}, true, 0.25, 800, 20},
        FitCase{"onePoint", {{5, 5}, {5, 5}}, {}, false, -1, -1, -1},
        FitCase{"nothing", {}, {}, false, -1, -1, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// The box, then the concrete in cream, the steel in aqua and the bars in red, each
// outlined in black; without an outline only the white box with its black frame.
TEST(SectionPicture, DrawsTheBoxOutlinesAndBarsInOrder) {
    Model m;
    m.POLY = outline({{0, 0}, {400, 0}, {400, 400}, {0, 400}});
    m.STEELPOLY = outline({{100, 100}, {300, 100}, {300, 300}});
    m.BAR = {TBAR{}, TBAR{50, 50, 20}, TBAR{350, 350, 40}};
    m.NBAR = 2;
    PageCanvas canvas = canvasAfter(ChartColour::Blue);
    PRINT_DESIGN_SECTION(canvas, m, 0, 0, 534, 439);
    const PageSteps& steps = canvas.pages()[0];
    ASSERT_EQ(steps.size(), 5u);
    EXPECT_EQ(steps[0].kind, ChartItem::Rectangle);
    EXPECT_EQ(steps[0].points, (std::vector<ChartPoint>{{0, 0}, {534, 439}}));
    EXPECT_EQ(steps[0].brush, ChartColour::White);
    EXPECT_EQ(steps[1].brush, ChartColour::Cream);
    EXPECT_EQ(steps[2].brush, ChartColour::Aqua);
    EXPECT_EQ(steps[3].kind, ChartItem::Circle);
    EXPECT_EQ(steps[3].brush, ChartColour::Red);
    for (const ChartItem& s : steps) EXPECT_EQ(s.pen, ChartColour::Black);
    // Fit 400 x 329 over 400 mm: SCR 0.8225; bar 2 150 mm right of and above the centre:
    // x = round(123.375 + 267) = 390, y = round(219.5 - 123.375) = 96, radius round(16.45) = 16.
    EXPECT_EQ(steps[4].points, (std::vector<ChartPoint>{{390 - 16, 96 - 16}, {390 + 16, 96 + 16}}));
    EXPECT_EQ(canvas.state.brush, ChartColour::White);

    Model empty;
    PageCanvas blank = canvasAfter(ChartColour::Blue);
    PRINT_DESIGN_SECTION(blank, empty, 425, 1350, 2580, 2580);
    ASSERT_EQ(blank.pages()[0].size(), 1u);
    EXPECT_EQ(blank.pages()[0][0].brush, ChartColour::White);
    EXPECT_EQ(blank.state.pen, ChartColour::Black);
}

// The figure report: picture, section data text, title block, then the charts at 0, 90,
// 45 degrees and the Myy-Mzz chart, each in its rectangle; the curves left behind are the
// last it ran.
TEST(FigureReport, PlacesEveryPartOfThePage) {
    Model m = meshedColumn();
    std::vector<std::string> PMM_DATA{"old"};
    PageCanvas canvas = canvasAfter(ChartColour::Black);
    layOutFigureReport(canvas, m, windowDefaults(), PMM_DATA);
    ASSERT_EQ(canvas.pages().size(), 1u);
    const PageSteps& page = canvas.pages()[0];

    std::vector<std::string> sectionData;
    GEN_SECTION_DATA_TEXT(m, windowDefaults().picks, sectionData);
    EXPECT_EQ(PMM_DATA, sectionData);
    const auto texts = itemsOf(page, ChartItem::Text);  // the section data comes first
    ASSERT_GT(texts.size(), sectionData.size());
    for (std::size_t i = 0; i < sectionData.size(); ++i) {
        EXPECT_EQ(texts[i]->text, sectionData[i]);
        EXPECT_EQ(texts[i]->points[0], (ChartPoint{425, 4100 + 140 * static_cast<long long>(i)})) << sectionData[i];
        EXPECT_EQ(texts[i]->font, (FontSpec{"Courier New", 8}));
    }

    struct Placed {
        const char* text;
        long long x, y;
    };
    for (const Placed& t : {Placed{"Project", 11330, 404}, Placed{"Prepared by", 11334, 620},
                            Placed{"Checked by", 11341, 841}, Placed{"Date", 11346, 1040},
                            Placed{"SECTION ANLAYSIS", 514, 875}, Placed{"AND DESIGN", 514, 1042},
                            Placed{"ZOR SECTION V1.0", 12557, 9131}, Placed{"HK-COP-2013", 12858, 9277}}) {
        const ChartItem* item = textAt(page, t.text);
        ASSERT_NE(item, nullptr) << t.text;
        EXPECT_EQ(item->points[0], (ChartPoint{t.x, t.y})) << t.text;
        EXPECT_EQ(item->font, (FontSpec{"Courier New", 8})) << t.text;
    }

    // Rectangles: the picture box, then one frame per chart.
    const auto boxes = itemsOf(page, ChartItem::Rectangle);
    const std::vector<std::vector<ChartPoint>> expected = {{{425, 1350}, {3005, 3930}},  {{3100, 1350}, {8250, 5070}},
                                                           {{8350, 1350}, {13500, 5070}}, {{3100, 5150}, {8250, 8870}},
                                                           {{8350, 5150}, {13500, 8870}}};
    ASSERT_EQ(boxes.size(), expected.size());
    for (std::size_t i = 0; i < boxes.size(); ++i) EXPECT_EQ(boxes[i]->points, expected[i]) << i;
    EXPECT_NE(textAt(page, "Moment angle = 0"), nullptr);
    EXPECT_NE(textAt(page, "Moment angle = 90"), nullptr);
    EXPECT_NE(textAt(page, "Moment angle = 45"), nullptr);
    EXPECT_NE(textAt(page, "Axial Load = 1000.00 kN"), nullptr);

    // 18 rules of the title block and frame, in the section picture's black pen, the first
    // the top of the section data box.
    const auto lines = itemsOf(page, ChartItem::Line);
    ASSERT_GE(lines.size(), 18u);
    EXPECT_EQ(lines[0]->points, (std::vector<ChartPoint>{{425, 4095}, {3005, 4095}}));
    EXPECT_EQ(lines[4]->points, (std::vector<ChartPoint>{{262, 9060}, {262, 162}}));
    for (int i = 0; i < 18; ++i) EXPECT_EQ(lines[i]->pen, ChartColour::Black);

    Model expectedCurves = meshedColumn();
    RUN_PM_CURVE_ANALYSIS(expectedCurves, 45);
    RUN_MM_CURVE_ANALYSIS(expectedCurves, 1000);
    EXPECT_EQ(m.PM_M, expectedCurves.PM_M);
    EXPECT_EQ(m.MM_X, expectedCurves.MM_X);
    // A chart leaves the pen blue and the brush white for the next document.
    EXPECT_EQ(canvas.state.pen, ChartColour::Blue);
    EXPECT_EQ(canvas.state.brush, ChartColour::White);
}

TEST(FigureReport, StopsAtAnAxialForceThatIsNoNumber) {
    Model m = meshedColumn();
    AnalysisReportInputs in = windowDefaults();
    in.axialForceText = "12a";
    std::vector<std::string> PMM_DATA;
    PageCanvas canvas = canvasAfter(ChartColour::Black);
    EXPECT_EQ(test::errorOf([&] { layOutFigureReport(canvas, m, in, PMM_DATA); }),
              "'12a' is not a valid floating point value");
    Model at45 = meshedColumn();
    RUN_PM_CURVE_ANALYSIS(at45, 45);
    EXPECT_EQ(m.PM_P, at45.PM_P);  // the three P-M curves ran before the force was read
}

// The text report: four blocks 3400 apart from (425, 450), 90 a line, in "Courier New" 5;
// the third at the angle as typed; a hollow frame in the pen the canvas holds.
TEST(TextReport, FourBlocksSideBySideInAFrame) {
    Model m = meshedColumn();
    AnalysisReportInputs in = windowDefaults();
    in.angleText = "30";
    in.axialForceText = "500";
    std::vector<std::string> d0, d90, dAng, dMM;
    PageCanvas canvas = canvasAfter(ChartColour::Blue);
    layOutTextReport(canvas, m, in, d0, d90, dAng, dMM);
    const PageSteps& page = canvas.pages()[0];
    EXPECT_EQ(d0[1], "P-M Angle = 0.0");
    EXPECT_EQ(d90[1], "P-M Angle = 90.0");
    EXPECT_EQ(dAng[1], "P-M Angle = 30.0");
    EXPECT_EQ(dMM[1], "Axial Force = 500.0");
    const auto texts = itemsOf(page, ChartItem::Text);
    ASSERT_EQ(texts.size(), d0.size() + d90.size() + dAng.size() + dMM.size());
    std::size_t k = 0;
    const long long columns[] = {425, 3825, 7225, 10625};
    const std::vector<std::string>* blocks[] = {&d0, &d90, &dAng, &dMM};
    for (int c = 0; c < 4; ++c)
        for (std::size_t i = 0; i < blocks[c]->size(); ++i, ++k) {
            EXPECT_EQ(texts[k]->text, (*blocks[c])[i]);
            EXPECT_EQ(texts[k]->points[0], (ChartPoint{columns[c], 450 + 90 * static_cast<long long>(i)}));
            EXPECT_EQ(texts[k]->font, (FontSpec{"Courier New", 5}));
        }
    const ChartItem& frame = page.back();
    EXPECT_EQ(frame.kind, ChartItem::Rectangle);
    EXPECT_EQ(frame.points, (std::vector<ChartPoint>{{420, 445}, {13420, 9445}}));
    EXPECT_FALSE(frame.brush.has_value());
    EXPECT_EQ(frame.pen, ChartColour::Blue);
    Model at30 = meshedColumn();
    RUN_PM_CURVE_ANALYSIS(at30, 30);
    EXPECT_EQ(m.PM_M, at30.PM_M);
}

// Line i of the summary stands in column (i - 1) div 60: 61 lines fill the first column
// (its first line, a rule, is not printed), the 62nd opens the second column.
TEST(SectionData, ColumnsOfSixtyLines) {
    EXPECT_EQ(sectionDataLinePosition(1), (ChartPoint{425, 590}));
    EXPECT_EQ(sectionDataLinePosition(60), (ChartPoint{425, 8850}));
    EXPECT_EQ(sectionDataLinePosition(61), (ChartPoint{3675, 590}));
    EXPECT_EQ(sectionDataLinePosition(240), (ChartPoint{10175, 8850}));
    EXPECT_EQ(sectionDataLinePosition(241), (ChartPoint{13425, 590}));  // past the frame, unchecked

    for (int bars : {34, 35}) {  // a four-point outline and these bars: 61 and 62 summary lines
        Model m;
        m.POLY = outline({{0, 0}, {500, 0}, {500, 500}, {0, 500}});
        m.NBAR = bars;
        m.BAR.assign(static_cast<std::size_t>(bars) + 1, TBAR{100, 100, 20});
        std::vector<std::string> PMM_DATA;
        PageCanvas canvas = canvasAfter(ChartColour::Black);
        layOutSectionData(canvas, m, SectionPicks{}, PMM_DATA);
        ASSERT_EQ(PMM_DATA.size(), static_cast<std::size_t>(27 + bars));
        const auto texts = itemsOf(canvas.pages()[0], ChartItem::Text);
        ASSERT_EQ(texts.size(), PMM_DATA.size() - 1);
        EXPECT_EQ(texts.front()->text, PMM_DATA[1]);
        EXPECT_EQ(texts.back()->text, PMM_DATA.back());
        EXPECT_EQ(texts.back()->points[0], bars == 34 ? (ChartPoint{425, 8850}) : (ChartPoint{3675, 590}));
        EXPECT_EQ(texts.back()->font, (FontSpec{"Courier New", 8}));
        const ChartItem& frame = canvas.pages()[0].back();
        EXPECT_EQ(frame.points, (std::vector<ChartPoint>{{425, 450}, {13425, 9450}}));
        EXPECT_FALSE(frame.brush.has_value());
    }
}
