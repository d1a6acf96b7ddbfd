// No tick label of a chart overlaps another or a caption: on the analysis window's picture
// and on the printed figure report, measured in the fonts the charts are drawn in there.
#include <gtest/gtest.h>

#include <QImage>
#include <QPrinter>
#include <QRect>
#include <string>
#include <vector>

#include "model/numbers.h"
#include "reports/analysis_reports.h"
#include "reports/curve_charts.h"
#include "reports/page_canvas.h"
#include "reports/ui/step_painter.h"
#include "support/gui_fixture.h"

using namespace zor;

namespace {

struct Label {
    std::string text;
    QRect box;
    bool tick;  // a number on an axis, not a caption
};

bool isNumber(const std::string& text) {
    double v = 0;
    return TryStrToFloatWith(numberSettings().decimalSeparator, text, v);
}

// The boxes the texts of a chart cover: a text from its top-left corner as wide and high as
// the font measures it (blanks at its end, on a clear background, cover nothing); the
// turned caption up from its lower-left corner.
std::vector<Label> labelsOf(const std::vector<ChartItem>& items, const MeasureText& measure) {
    std::vector<Label> labels;
    for (const ChartItem& item : items) {
        if (item.kind != ChartItem::Text && item.kind != ChartItem::RotatedText) continue;
        std::string shown = item.text;
        if (!item.opaque) shown.erase(shown.find_last_not_of(' ') + 1);
        const TextExtent e = measure(shown);
        const int x = static_cast<int>(item.points[0].x), y = static_cast<int>(item.points[0].y);
        const QRect box = item.kind == ChartItem::Text ? QRect(x, y, e.width, e.height)
                                                       : QRect(x, y - e.width, e.height, e.width);
        labels.push_back({item.text, box, item.kind == ChartItem::Text && isNumber(item.text)});
    }
    return labels;
}

// "a over b" for every tick label that overlaps another text.
std::vector<std::string> overlaps(const std::vector<ChartItem>& items, const MeasureText& measure) {
    const std::vector<Label> labels = labelsOf(items, measure);
    std::vector<std::string> found;
    for (std::size_t i = 0; i < labels.size(); ++i)
        for (std::size_t j = i + 1; j < labels.size(); ++j)
            if ((labels[i].tick || labels[j].tick) && labels[i].box.intersects(labels[j].box))
                found.push_back("\"" + labels[i].text + "\" over \"" + labels[j].text + "\"");
    return found;
}

// P-M curves: a closed loop through (0, Pmin), (M, P1), (0, Pmax), (-M, P1).
Model pmCurve(double M, double Pmin, double Pmax) {
    Model m;
    m.NPM = 2;
    const double P1 = Pmin + (Pmax - Pmin) / 3;
    m.PM_P = {0, Pmin, P1, Pmax, Pmax, P1, Pmin};
    m.PM_M = {0, 0, M, 0, 0, -M, 0};
    return m;
}

// Myy-Mzz curves: a diamond through (X, 0), (0, Y), (-X, 0), (0, -Y).
Model mmCurve(double X, double Y) {
    Model m;
    m.NMM = 4;
    m.MM_X = {X, 0, -X, 0, X};
    m.MM_Y = {0, Y, 0, -Y, 0};
    return m;
}

struct Curve {
    const char* name;
    Model m;
};

// Extents from small to large, with the zero lines at the middle, at an edge and near one.
std::vector<Curve> pmCurves() {
    return {
        {"default column", pmCurve(1234, -2355, 12345)},
        {"plain concrete", pmCurve(1234, 0, 12345)},
        {"moment step 875", pmCurve(3456, -3210, 12345)},
        {"tension 21000", pmCurve(20500, -21000, 30000)},
        {"tension 5000", pmCurve(4400, -5000, 35000)},
        {"little tension", pmCurve(800, -500, 150000)},
        {"large moments", pmCurve(1234567, -2000000, 9000000)},
        {"small section", pmCurve(30, -300, 900)},
    };
}

std::vector<Curve> mmCurves() {
    return {
        {"small", mmCurve(40, 30)},
        {"default column", mmCurve(1234, 987)},
        {"5000", mmCurve(4999, 4999)},
        {"unequal", mmCurve(123456, 2000)},
        {"large", mmCurve(1234567, 7654321)},
    };
}

// Every curve of both kinds on one chart area, measured with `measure`.
void expectNoOverlaps(const ChartArea& area, const MeasureText& measure, const char* where) {
    for (const Curve& c : pmCurves()) {
        for (double angle : {0.0, -90.0, 45.0}) {
            const auto items = planPmChart(c.m, area, angle, {}, measure);
            EXPECT_EQ(overlaps(items, measure), std::vector<std::string>{}) << where << ", P-M chart of " << c.name;
        }
    }
    for (const Curve& c : mmCurves()) {
        const auto items = planMmChart(c.m, area, 1000, {}, measure);
        EXPECT_EQ(overlaps(items, measure), std::vector<std::string>{}) << where << ", Myy-Mzz chart of " << c.name;
    }
}

}  // namespace

TEST(ChartLabels, NoneOverlapOnTheScreen) {
    QImage picture(534, 439, QImage::Format_RGB32);
    const QFont font = ui::qtFont({PM_CHART_FACE, CHART_FONT_SIZE}, QFont());
    expectNoOverlaps(ChartArea{0, 0, 534, 439, 1}, ui::measureWith(font, &picture), "screen");
}

namespace {

struct Paper {
    const char* name;
    QPageSize::PageSizeId size;
};
void PrintTo(const Paper& p, std::ostream* os) { *os << p.name; }

class ChartLabelsOnPaper : public ::testing::TestWithParam<Paper> {};

}  // namespace

// The figure report's four charts, on each sheet the printer may be set to.
TEST_P(ChartLabelsOnPaper, NoneOverlap) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(GetParam().size));
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setResolution(1200);
    const MeasureFont onPrinter = ui::measureOn(&printer);
    const MeasureText measure = [&](const std::string& text) {
        return onPrinter(FontSpec{PM_CHART_FACE, CHART_FONT_SIZE}, text);
    };
    for (const ChartArea& area : {ChartArea{3100, 1350, 5150, 3720, 7}, ChartArea{8350, 5150, 5150, 3720, 7}})
        expectNoOverlaps(area, measure, GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Sheets, ChartLabelsOnPaper,
                         ::testing::Values(Paper{"A4", QPageSize::A4}, Paper{"Letter", QPageSize::Letter},
                                           Paper{"A5", QPageSize::A5}, Paper{"A3", QPageSize::A3},
                                           Paper{"Legal", QPageSize::Legal}),
                         [](const auto& info) { return std::string(info.param.name); });
