#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "model/model.h"
#include "model/numbers.h"
#include "reports/curve_charts.h"

using namespace zor;

namespace {

// A fixed-pitch stand-in for a font: 6 pixels a character, 12 high.
TextExtent fakeMeasure(const std::string& s) { return {6 * static_cast<int>(s.size()), 12}; }

const ChartArea SCREEN{0, 0, 534, 439, 1};

// Moments from -1234 to 1234 kNm, axial forces from -3210 to 12345 kN (NPM = 2).
Model knownCurve() {
    Model m;
    m.NPM = 2;
    m.PM_P = {0, -3210, 2000, 12345, 12340, 2000, -3210};
    m.PM_M = {0, 100, 1234, 0, -5, -1234, 100};
    return m;
}

std::vector<const ChartItem*> itemsOf(const std::vector<ChartItem>& items, ChartItem::Kind kind,
                                      ChartColour pen = ChartColour::Black, bool anyPen = true) {
    std::vector<const ChartItem*> out;
    for (const ChartItem& i : items)
        if (i.kind == kind && (anyPen || i.pen == pen)) out.push_back(&i);
    return out;
}

const ChartItem* textItem(const std::vector<ChartItem>& items, const std::string& text) {
    for (const ChartItem& i : items)
        if ((i.kind == ChartItem::Text || i.kind == ChartItem::RotatedText) && i.text == text) return &i;
    return nullptr;
}

}  // namespace

// Mext = 1500, Pmin = -4000, Pmax = 13000 on a 534 x 439 picture with an 80-pixel margin:
// sx = 374 / 3000, sy = 279 / 17000, steps 375 kNm and 2125 kN.
TEST(PmChart, ExtentsScalesAndSteps) {
    const ChartScales c = pmChartScales(knownCurve(), SCREEN);
    ASSERT_TRUE(c.drawable);
    EXPECT_EQ(c.xlo, -1500);
    EXPECT_EQ(c.xhi, 1500);
    EXPECT_EQ(c.ylo, -4000);
    EXPECT_EQ(c.yhi, 13000);
    EXPECT_DOUBLE_EQ(c.sx, 374.0 / 3000);
    EXPECT_DOUBLE_EQ(c.sy, 279.0 / 17000);
    EXPECT_EQ(c.stepX, 375);
    EXPECT_EQ(c.stepY, 2125);
    EXPECT_NEAR(static_cast<double>(c.X(0)), 267, 1e-9);
    EXPECT_NEAR(static_cast<double>(c.Y(0)), 359 - 4000 * 279.0 / 17000, 1e-9);
}

TEST(PmChart, GridLinesAndLabels) {
    const auto items = planPmChart(knownCurve(), SCREEN, 0, {}, fakeMeasure);
    // x = 80 + i * 46.75 and y = 359 - j * 34.875, rounded half to even; sx held as a
    // Double is a hair under 374 / 3000, so 173.5 comes out just under the half.
    const long long xs[] = {80, 127, 173, 220, 267, 314, 360, 407, 454};
    const long long ys[] = {359, 324, 289, 254, 220, 185, 150, 115, 80};
    const char* mLabels[] = {"-1500", "-1125", "-750", "-375", "0", "375", "750", "1125", "1500"};
    const char* pLabels[] = {"-4000", "-1875", "250", "2375", "4500", "6625", "8750", "10875", "13000"};
    const auto grid = itemsOf(items, ChartItem::Line, ChartColour::Grey, false);
    ASSERT_EQ(grid.size(), 18u);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(grid[i]->points[0], (ChartPoint{xs[i], 80})) << i;
        EXPECT_EQ(grid[i]->points[1], (ChartPoint{xs[i], 359})) << i;
        EXPECT_TRUE(grid[i]->dotted);
        EXPECT_EQ(grid[9 + i]->points[0], (ChartPoint{80, ys[i]})) << i;
        EXPECT_EQ(grid[9 + i]->points[1], (ChartPoint{454, ys[i]})) << i;
        const ChartItem* m = textItem(items, mLabels[i]);
        ASSERT_NE(m, nullptr) << mLabels[i];
        EXPECT_TRUE(m->opaque);
        // Centred on its line, top 5 under the P = 0 line at y 293.35.
        const long double mx = 80 + i * 46.75L - 3 * static_cast<long double>(std::string(mLabels[i]).size());
        EXPECT_NEAR(static_cast<double>(m->points[0].x), static_cast<double>(mx), 0.5) << mLabels[i];
        EXPECT_EQ(m->points[0].y, 298);
        const ChartItem* p = textItem(items, pLabels[i]);
        ASSERT_NE(p, nullptr) << pLabels[i];
        // Right-aligned 5 left of the M = 0 line at x 267, centred on its line.
        EXPECT_EQ(p->points[0].x, 267 - 6 * static_cast<long long>(std::string(pLabels[i]).size()) - 5);
        EXPECT_NEAR(static_cast<double>(p->points[0].y), 359 - i * 34.875 - 6, 0.5) << pLabels[i];
    }
}

TEST(PmChart, TicksAxesAndCurve) {
    const auto items = planPmChart(knownCurve(), SCREEN, 0, {}, fakeMeasure);
    const auto ticks = itemsOf(items, ChartItem::Line, ChartColour::Blue, false);
    ASSERT_EQ(ticks.size(), 82u);
    // Every 425 kN left of the M = 0 line, every 75 kNm under the P = 0 line, 5 long.
    EXPECT_EQ(ticks[1]->points[0], (ChartPoint{267, 352}));  // 359 - 6.975
    EXPECT_EQ(ticks[1]->points[1], (ChartPoint{262, 352}));
    EXPECT_EQ(ticks[41 + 1]->points[0], (ChartPoint{89, 293}));  // 80 + 9.35
    EXPECT_EQ(ticks[41 + 1]->points[1], (ChartPoint{89, 298}));
    const auto axes = itemsOf(items, ChartItem::Line, ChartColour::Black, false);
    ASSERT_EQ(axes.size(), 2u);
    EXPECT_EQ(axes[0]->points[0], (ChartPoint{267, 80}));
    EXPECT_EQ(axes[0]->points[1], (ChartPoint{267, 359}));
    EXPECT_EQ(axes[1]->points[0], (ChartPoint{80, 293}));
    EXPECT_EQ(axes[1]->points[1], (ChartPoint{454, 293}));
    const auto curve = itemsOf(items, ChartItem::Polyline);
    ASSERT_EQ(curve.size(), 1u);
    EXPECT_EQ(curve[0]->pen, ChartColour::Red);
    ASSERT_EQ(curve[0]->points.size(), 6u);  // no closing segment added
    EXPECT_EQ(curve[0]->points[2], (ChartPoint{267, 91}));  // (0, 12345): 359 - 16345 * sy = 90.74
}

TEST(PmChart, Captions) {
    const auto items = planPmChart(knownCurve(), SCREEN, -90, {}, fakeMeasure);
    ASSERT_EQ(items[0].kind, ChartItem::Rectangle);
    EXPECT_EQ(items[0].points[0], (ChartPoint{0, 0}));
    EXPECT_EQ(items[0].points[1], (ChartPoint{534, 439}));
    const ChartItem* title = textItem(items, "P-M Curve [HK-COP-2013]");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->points[0], (ChartPoint{10, 10}));
    EXPECT_FALSE(title->opaque);
    const ChartItem* across = textItem(items, "Moment[kNm]");
    ASSERT_NE(across, nullptr);
    EXPECT_EQ(across->points[0], (ChartPoint{267 - 33, 439 - 80 + 12}));
    const ChartItem* angle = textItem(items, "Moment angle = -90");
    ASSERT_NE(angle, nullptr);
    EXPECT_EQ(angle->points[0], (ChartPoint{534 - 80 - 108, 80 - 12 - 5}));
    const ChartItem* up = textItem(items, "Axial Force[kN]");
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(up->kind, ChartItem::RotatedText);
    EXPECT_EQ(up->angle, 90);
    // Its right side 20 left of the plot area; centred on round(439 / 2) = 220.
    EXPECT_EQ(up->points[0], (ChartPoint{80 - 12 - 20, 220 + 45}));
}

TEST(PmChart, LoadCombinationsFollowTheMomentDirection) {
    Model m = knownCurve();
    m.FORCE = {TFORCE{}, TFORCE{-500, 300, 400, "A", 1}, TFORCE{2000, 0, 0, "B", 1}};
    m.NFORCE = 2;
    m.CRIT_COMB = 2;
    const struct {
        double sang;
        double mp;  // moment of combination 1 along the curve's direction
    } cases[] = {{0, 400}, {90, 300}, {45, 700 / std::sqrt(2.0)}, {-90, -300}};
    for (const auto& c : cases) {
        const auto items = planPmChart(m, SCREEN, c.sang, LoadMarks{true, true}, fakeMeasure);
        const auto grey = itemsOf(items, ChartItem::Circle, ChartColour::Grey, false);
        const auto blue = itemsOf(items, ChartItem::Circle, ChartColour::Blue, false);
        ASSERT_EQ(grey.size(), 2u);
        ASSERT_EQ(blue.size(), 1u);
        EXPECT_EQ(&items.back(), blue[0]);  // drawn over the grey ones
        const ChartScales s = pmChartScales(m, SCREEN);
        // Compression stored negative is drawn up: P = -500 at +500.
        const ChartItem& a = *grey[0];
        EXPECT_NEAR((a.points[0].x + a.points[1].x) / 2.0, static_cast<double>(s.X(c.mp)), 0.5) << c.sang;
        EXPECT_NEAR((a.points[0].y + a.points[1].y) / 2.0, static_cast<double>(s.Y(500)), 0.5) << c.sang;
        EXPECT_EQ(a.points[1].x - a.points[0].x, 8);
        // No moment: on the M = 0 line at its axial force (tension, below the P = 0 line).
        EXPECT_EQ(blue[0]->points[0], (ChartPoint{263, static_cast<long long>(std::lround(static_cast<double>(s.Y(-2000)) - 4))}));
    }
}

TEST(PmChart, CircleRulesForTheCheckBoxes) {
    Model m = knownCurve();
    m.FORCE = {TFORCE{}, TFORCE{-500, 300, 400, "A", 1}};
    m.NFORCE = 1;
    const struct {
        LoadMarks marks;
        int crit;
        std::size_t grey, blue;
    } cases[] = {
        {{false, false}, 1, 0, 0}, {{true, false}, 1, 1, 0}, {{false, true}, 1, 0, 1},
        {{false, true}, 0, 0, 0},  {{false, true}, 2, 0, 0},  // no critical combination
    };
    for (const auto& c : cases) {
        m.CRIT_COMB = c.crit;
        const auto items = planPmChart(m, SCREEN, 0, c.marks, fakeMeasure);
        EXPECT_EQ(itemsOf(items, ChartItem::Circle, ChartColour::Grey, false).size(), c.grey);
        EXPECT_EQ(itemsOf(items, ChartItem::Circle, ChartColour::Blue, false).size(), c.blue);
    }
}

// A load moment far beyond the curve puts its circle far off the chart, unclipped,
// without failing in the rounding of its pixel position.
TEST(Charts, AnAbsurdLoadIsPlacedFarOffWithoutFailing) {
    Model m = knownCurve();
    m.NMM = 4;
    m.MM_X = {1200, 0, -800, 0, 1200};
    m.MM_Y = {0, 600, 0, -600, 0};
    m.FORCE = {TFORCE{}, TFORCE{-1e300, 1e300, 1e300, "HUGE", 0}, TFORCE{-500, 300, 400, "A", 0}};
    m.NFORCE = 2;
    m.CRIT_COMB = 1;
    for (const bool pm : {true, false}) {
        std::vector<ChartItem> items;
        ASSERT_NO_THROW(items = pm ? planPmChart(m, SCREEN, 90, LoadMarks{true, true}, fakeMeasure)
                                   : planMmChart(m, SCREEN, 1000, LoadMarks{true, true}, fakeMeasure));
        const auto circles = itemsOf(items, ChartItem::Circle);
        ASSERT_EQ(circles.size(), 3u);
        // Far right and far up (y down), held at the pixel limit.
        for (const ChartItem* c : {circles[0], circles[2]}) {
            EXPECT_EQ(c->points[0].x, static_cast<long long>(PIXEL_LIMIT)) << pm;
            EXPECT_EQ(c->points[0].y, -static_cast<long long>(PIXEL_LIMIT)) << pm;
        }
        // The ordinary combination is where it always was.
        const ChartScales s = pm ? pmChartScales(m, SCREEN) : mmChartScales(m, SCREEN);
        EXPECT_EQ(circles[1]->points[0].x, Round(s.X(300) - 4)) << pm;
    }
}

TEST(PmChart, AMomentOfExactly1500TouchesTheSides) {
    Model m = knownCurve();
    m.PM_M[2] = 1500;
    const auto items = planPmChart(m, SCREEN, 0, {}, fakeMeasure);
    const ChartScales s = pmChartScales(m, SCREEN);
    EXPECT_EQ(s.xhi, 1500);
    EXPECT_EQ(itemsOf(items, ChartItem::Polyline)[0]->points[1].x, 454);
}

TEST(PmChart, ZeroExtentsDrawFrameCaptionsAndANote) {
    Model flat = knownCurve();
    std::fill(flat.PM_M.begin(), flat.PM_M.end(), 0.0);
    Model level = knownCurve();
    std::fill(level.PM_P.begin(), level.PM_P.end(), 2000.0);
    Model none;  // no points at all
    none.NPM = -1;
    for (const Model* m : {&flat, &level, &none}) {
        EXPECT_FALSE(pmChartScales(*m, SCREEN).drawable);
        const auto items = planPmChart(*m, SCREEN, 0, LoadMarks{true, true}, fakeMeasure);
        ASSERT_EQ(items.size(), 6u);
        EXPECT_EQ(items[0].kind, ChartItem::Rectangle);
        EXPECT_NE(textItem(items, "P-M Curve [HK-COP-2013]"), nullptr);
        const ChartItem* note = textItem(items, NO_CURVE_NOTE);
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(note->points[0], (ChartPoint{267 - 48, 220 - 6}));
    }
    // Equal axial forces that are no multiple of 1000 still span an axis.
    Model between = knownCurve();
    std::fill(between.PM_P.begin(), between.PM_P.end(), 2500.0);
    const ChartScales s = pmChartScales(between, SCREEN);
    EXPECT_TRUE(s.drawable);
    EXPECT_EQ(s.ylo, 2000);
    EXPECT_EQ(s.yhi, 3000);
}

TEST(PmChart, OnPaperSizesScaleBySeven) {
    const ChartArea paper{3100, 1350, 5150, 3720, 7};
    const auto items = planPmChart(knownCurve(), paper, 0, {}, fakeMeasure);
    EXPECT_EQ(items[0].points[0], (ChartPoint{3100, 1350}));
    EXPECT_EQ(items[0].points[1], (ChartPoint{8250, 5070}));
    EXPECT_EQ(textItem(items, "P-M Curve [HK-COP-2013]")->points[0], (ChartPoint{3170, 1420}));
    EXPECT_EQ(textItem(items, "Axial Force[kN]")->points[0].x, 3100 + 560 - 12 - 140);
    EXPECT_EQ(textItem(items, "Moment angle = 0")->points[0].y, 1350 + 560 - 12 - 35);
    const ChartScales s = pmChartScales(knownCurve(), paper);
    const ChartItem* p250 = textItem(items, "250");
    EXPECT_EQ(p250->points[0].x, std::llround(static_cast<double>(s.X(0))) - 18 - 35);
    const auto ticks = itemsOf(items, ChartItem::Line, ChartColour::Blue, false);
    EXPECT_EQ(ticks[0]->points[0].x - ticks[0]->points[1].x, 35);
    EXPECT_EQ(ticks[41]->points[1].y - ticks[41]->points[0].y, 35);
}

namespace {

Model mmCurve() {
    Model m;
    m.NMM = 4;
    m.MM_X = {1200, 0, -800, 0, 1200};
    m.MM_Y = {0, 600, 0, -600, 0};
    return m;
}

}  // namespace

// Xext = 1500 and Yext = 1000: sx = 374 / 3000, sy = 279 / 2000, steps 375 and 250.
TEST(MmChart, ExtentsAreSymmetricOnBothAxes) {
    const ChartScales c = mmChartScales(mmCurve(), SCREEN);
    ASSERT_TRUE(c.drawable);
    EXPECT_EQ(c.xlo, -1500);
    EXPECT_EQ(c.xhi, 1500);
    EXPECT_EQ(c.ylo, -1000);
    EXPECT_EQ(c.yhi, 1000);
    EXPECT_DOUBLE_EQ(c.sy, 279.0 / 2000);
    EXPECT_EQ(c.stepY, 250);
    EXPECT_NEAR(static_cast<double>(c.Y(0)), 219.5, 1e-9);
}

TEST(MmChart, CaptionsLabelsAndCurve) {
    Model m = mmCurve();
    m.FORCE = {TFORCE{}, TFORCE{-99999, 300, -200, "A", 1}};
    m.NFORCE = 1;
    const auto items = planMmChart(m, SCREEN, 1000, LoadMarks{true, false}, fakeMeasure);
    const ChartItem* title = textItem(items, "Myy-Mzz Curve [HK-COP-2013]");
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->opaque);
    EXPECT_EQ(title->points[0], (ChartPoint{10, 10}));
    const ChartItem* across = textItem(items, "Moment Myy[kNm]");
    ASSERT_NE(across, nullptr);
    EXPECT_EQ(across->points[0], (ChartPoint{267 - 45, 371}));
    const ChartItem* axial = textItem(items, "Axial Load = 1000.00 kN");
    ASSERT_NE(axial, nullptr);
    EXPECT_EQ(axial->points[0], (ChartPoint{534 - 80 - 138, 63}));
    const ChartItem* up = textItem(items, "Moment Mzz[kNm]");
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(up->kind, ChartItem::RotatedText);
    // Up labels carry two blanks and touch the zero line; they stand on the picture.
    const ChartItem* label = textItem(items, "-750  ");
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->opaque);
    EXPECT_EQ(label->points[0].x, 267 - 36);
    EXPECT_EQ(textItem(items, "-1125")->points[0].y, 224);  // 219.5 + 5, the half to the even neighbour
    const auto curve = itemsOf(items, ChartItem::Polyline);
    ASSERT_EQ(curve[0]->points.size(), 5u);
    // A combination is placed at its two moments whatever its axial force.
    const auto grey = itemsOf(items, ChartItem::Circle, ChartColour::Grey, false);
    ASSERT_EQ(grey.size(), 1u);
    const ChartScales s = mmChartScales(m, SCREEN);
    EXPECT_NEAR((grey[0]->points[0].x + grey[0]->points[1].x) / 2.0, static_cast<double>(s.X(300)), 0.5);
    EXPECT_NEAR((grey[0]->points[0].y + grey[0]->points[1].y) / 2.0, static_cast<double>(s.Y(-200)), 0.5);
}

TEST(MmChart, OnPaperTheTitleGapsAndTicksKeepScreenSizes) {
    const ChartArea paper{8350, 5150, 5150, 3720, 7};
    const auto items = planMmChart(mmCurve(), paper, 1000, {}, fakeMeasure);
    EXPECT_EQ(textItem(items, "Myy-Mzz Curve [HK-COP-2013]")->points[0], (ChartPoint{8360, 5160}));
    EXPECT_EQ(textItem(items, "Axial Load = 1000.00 kN")->points[0].y, 5150 + 560 - 12 - 5);
    EXPECT_EQ(textItem(items, "Moment Mzz[kNm]")->points[0].x, 8350 + 560 - 12 - 140);
    const auto ticks = itemsOf(items, ChartItem::Line, ChartColour::Blue, false);
    EXPECT_EQ(ticks[0]->points[0].x - ticks[0]->points[1].x, 5);
    EXPECT_EQ(ticks[41]->points[1].y - ticks[41]->points[0].y, 5);
}

TEST(MmChart, ZeroExtentOnEitherAxisDrawsANote) {
    Model noX = mmCurve();
    std::fill(noX.MM_X.begin(), noX.MM_X.end(), 0.0);
    Model noY = mmCurve();
    std::fill(noY.MM_Y.begin(), noY.MM_Y.end(), 0.0);
    for (const Model* m : {&noX, &noY}) {
        const auto items = planMmChart(*m, SCREEN, 0, {}, fakeMeasure);
        EXPECT_NE(textItem(items, NO_CURVE_NOTE), nullptr);
        EXPECT_TRUE(itemsOf(items, ChartItem::Polyline).empty());
        EXPECT_NE(textItem(items, "Axial Load = 0.00 kN"), nullptr);
    }
}

// Tick labels make way for one another and the captions for them (fixed-pitch stand-in:
// 6 pixels a character, a blank between two labels).
namespace {

Model loop(double M, double Pmin, double Pmax) {
    Model m;
    m.NPM = 2;
    m.PM_P = {0, Pmin, Pmin + (Pmax - Pmin) / 3, Pmax, Pmax, Pmin + (Pmax - Pmin) / 3, Pmin};
    m.PM_M = {0, 0, M, 0, 0, -M, 0};
    return m;
}

std::vector<std::string> textsOf(const std::vector<ChartItem>& items, const std::vector<std::string>& candidates) {
    std::vector<std::string> found;
    for (const std::string& t : candidates)
        if (textItem(items, t)) found.push_back(t);
    return found;
}

}  // namespace

// Labels wider than their grid step: every other one is shown, the zero line's among them.
TEST(ChartLabelSpace, LabelsTooWideForTheirStepAreThinnedOutEvenly) {
    const auto items = planPmChart(loop(1234567, -2000000, 9000000), SCREEN, 0, {}, fakeMeasure);
    EXPECT_EQ(textsOf(items, {"-1235000", "-926250", "-617500", "-308750", "0", "308750", "617500", "926250", "1235000"}),
              (std::vector<std::string>{"-1235000", "-617500", "0", "617500", "1235000"}));
}

// With the P = 0 line at the foot of the plot area (a section without steel) the moment
// labels stand where "Moment[kNm]" would: the caption moves down below them.
TEST(ChartLabelSpace, TheCaptionUnderThePlotMovesBelowTheMomentLabels) {
    const auto items = planPmChart(loop(1234, 0, 12345), SCREEN, 0, {}, fakeMeasure);
    EXPECT_EQ(textsOf(items, {"-1500", "-1125", "-750", "-375", "0", "375", "750", "1125", "1500"}).size(), 9u);
    EXPECT_EQ(textItem(items, "0")->points[0].y, 359 + 5);
    EXPECT_EQ(textItem(items, "Moment[kNm]")->points[0], (ChartPoint{267 - 33, 359 + 5 + 12}));
}

// The first moment label, centred on the plot's left side, reaches into the turned
// caption: the caption moves left, a blank clear of it.
TEST(ChartLabelSpace, TheTurnedCaptionMovesLeftOfTheFirstMomentLabel) {
    const auto items = planPmChart(loop(20500, -21000, 30000), SCREEN, 0, {}, fakeMeasure);
    const ChartItem* first = textItem(items, "-20500");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->points[0].x, 80 - 18);
    EXPECT_EQ(textItem(items, "Axial Force[kN]")->points[0].x, 80 - 18 - 6 - 12);
}
