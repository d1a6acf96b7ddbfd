/*
 * Tests for the P-M and Myy-Mzz analysis window, driven through the main window and the analysis
 * window (Form3). Each test fills the shared model through m() or clicks buttons, then checks
 * widget texts, the messages list, saved files or pixels grabbed from the chart image. The save
 * dialog is answered by setting nextSaveFile before the click, and errors are read back from
 * messages. Chart pixels are located with the same scale functions the charts use, so expected
 * points follow the model values rather than fixed coordinates.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTemporaryDir>
#include <QToolButton>

#include "reports/analysis_reports.h"
#include "reports/curve_charts.h"
#include "reports/ui/analysis_window.h"
#include "reports/ui/canvas_image.h"
#include "reports/ui/radio_group.h"
#include "reports/ui/step_painter.h"
#include "support/default_column.h"
#include "support/gui_fixture.h"

using zor::test::GuiTest;

namespace {

// Helpers that fill the model with small known curves and load combinations, and read back Form3's
// edits and chart picture.
class AnalysisWindowTest : public GuiTest {
protected:
    QLineEdit* edit(const char* name) { return find<QLineEdit>(Form3, name); }
    // Converting to RGB32 gives every pixel an opaque alpha, so img.pixel() can be compared
    // directly with the qRgb constants below.
    QImage chart() { return Form3->Image1->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // Moments from -1234 to 1234 kNm and axial forces from -3210 to 12345 kN.
    void fillPmCurve() {
        // Index 0 of each array holds 0; the points from index 1 close on themselves, since the
        // first and last are both (P -3210, M 100).
        m().NPM = 2;
        m().PM_P = {0, -3210, 2000, 12345, 12340, 2000, -3210};
        m().PM_M = {0, 100, 1234, 0, -5, -1234, 100};
    }
    // A diamond of five points whose first and last are both (1200, 0), so the loop closes; X
    // spans -800 to 1200 and Y spans -600 to 600.
    void fillMmCurve() {
        m().NMM = 4;
        m().MM_X = {1200, 0, -800, 0, 1200};
        m().MM_Y = {0, 600, 0, -600, 0};
    }
    // FORCE[0] is left default and the combinations sit at 1 and 2; CRIT_COMB = 2 picks "LC 2",
    // whose values the load-checking fields show rounded to three places (1.23456 as 1.235).
    void fillLoads() {
        m().FORCE = {zor::TFORCE{}, zor::TFORCE{-500, 300, 400, "LC1", 2.5},
                     zor::TFORCE{-2500.6, 150.1234, -75.5, "LC 2", 1.23456}};
        m().NFORCE = 2;
        m().CRIT_COMB = 2;
    }
};

// qRgb sets alpha to 255, matching the RGB32 pixels that chart() returns.
const QRgb BLACK = qRgb(0, 0, 0), GREY = qRgb(128, 128, 128), RED = qRgb(255, 0, 0), BLUE = qRgb(0, 0, 255),
           WHITE = qRgb(255, 255, 255);

// Counts pixels in r whose RGB matches colour, ignoring alpha, with r's inclusive edges clipped to
// the image; a box around a computed point near an edge therefore counts only its visible part.
int countIn(const QImage& img, const QRect& r, QRgb colour) {
    int n = 0;
    for (int y = std::max(r.top(), 0); y <= std::min(r.bottom(), img.height() - 1); ++y)
        for (int x = std::max(r.left(), 0); x <= std::min(r.right(), img.width() - 1); ++x)
            n += (img.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
    return n;
}

// Pixels that are neither white nor one of the chart's line colours: text.
int inkIn(const QImage& img, const QRect& r) {
    // Unlike countIn this does not clip r, so every rectangle passed must lie inside the image;
    // the light grey 200 page background of the print test counts as no ink.
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) n += qGray(img.pixel(x, y)) < 160;
    return n;
}

// Rounds a chart coordinate before converting to int, so a point maps to the nearest pixel rather
// than being truncated toward zero.
QPoint at(long double x, long double y) { return QPoint(static_cast<int>(zor::Round(x)), static_cast<int>(zor::Round(y))); }

}  // namespace

// Image1 and Panel1 are both 534 x 439, the same area the pixel tests pass to the scale functions.
TEST_F(AnalysisWindowTest, ComponentsAndDefaults) {
    EXPECT_EQ(Form3->windowTitle(), QStringLiteral("P-M/Myy-Mzz Curve Analysis"));
    EXPECT_EQ(Form3->font().family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(Form3->font().pointSize(), 8);
    EXPECT_EQ(find<QWidget>(Form3, "Image1")->size(), QSize(534, 439));
    EXPECT_EQ(find<QWidget>(Form3, "Panel1")->size(), QSize(534, 439));
    auto* group = find<zor::ui::TRadioGroup>(Form3, "RadioGroup1");
    EXPECT_EQ(group->title(), QStringLiteral("P-M Curve Analysis"));
    EXPECT_EQ(group->ItemIndex(), 0);
    EXPECT_EQ(group->item(0)->text(), QStringLiteral("Mxx"));
    EXPECT_EQ(group->item(1)->text(), QStringLiteral("Myy"));
    EXPECT_EQ(group->item(2)->text(), QStringLiteral("M with Angle"));
    EXPECT_EQ(edit("Edit1")->text(), QStringLiteral("45"));
    EXPECT_EQ(edit("Edit2")->text(), QStringLiteral("1000"));
    EXPECT_EQ(find<QWidget>(Form3, "GroupBox1")->property("title").toString(), QStringLiteral("Myy-Mzz Curve Analysis"));
    EXPECT_EQ(find<QWidget>(Form3, "GroupBox2")->property("title").toString(), QStringLiteral("Load Checking"));
    // The six load-checking edits stay empty until Show fills them from a critical combination.
    for (const char* name : {"Edit3", "Edit4", "Edit5", "Edit6", "Edit7", "Edit8"})
        EXPECT_TRUE(edit(name)->text().isEmpty()) << name;
    auto* memo = find<QPlainTextEdit>(Form3, "Memo1");
    EXPECT_TRUE(memo->isReadOnly());
    EXPECT_TRUE(memo->toPlainText().isEmpty());
    EXPECT_EQ(memo->font().family(), QStringLiteral("Courier New"));
    EXPECT_EQ(memo->font().pointSize(), 8);
    EXPECT_EQ(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    const struct {
        const char* name;
        const char* caption;
    } buttons[] = {
        {"Button2", "Export CSV"},         {"Button3", "Run P-M Analysis"},      {"Button4", "Run Myy-Mzz Analysis"},
        {"Button6", "Show Section Image"}, {"Button1", "Print PMM Report(Fig)"}, {"Button5", "Print Section Data"},
        {"Button7", "Print PMM Report(Txt)"},
    };
    for (const auto& b : buttons) EXPECT_EQ(find<QPushButton>(Form3, b.name)->text(), QString::fromLatin1(b.caption));
    EXPECT_EQ(find<QCheckBox>(Form3, "CheckBox1")->text(), QStringLiteral("Critical Load Comb"));
    EXPECT_EQ(find<QCheckBox>(Form3, "CheckBox2")->text(), QStringLiteral("All Load Comb"));
    EXPECT_FALSE(Form3->CheckBox1->isChecked());
    EXPECT_FALSE(Form3->CheckBox2->isChecked());
    // The same filter string the export test expects the save dialog to be given.
    EXPECT_EQ(Form3->SaveDialog1.Filter, QStringLiteral("csv_File|*.csv"));
}

// Closing first makes each visible window the result of that entry alone: the speed button, the
// menu action or the tool button.
TEST_F(AnalysisWindowTest, RunPmmAnalysisShowsTheWindowFromEachEntry) {
    for (int entry = 0; entry < 3; ++entry) {
        Form3->Close();
        if (entry == 0) Form1->SpeedButton2->click();
        if (entry == 1) Form1->PMCurveAnalysis1->trigger();
        if (entry == 2) Form1->ToolButton25->click();
        EXPECT_TRUE(Form3->isVisible()) << entry;
    }
}

// Order is critical number, name, factor, then the three forces; e.g. P -2500.6 shows as
// "-2500.600" and MX 150.1234 as "150.123".
TEST_F(AnalysisWindowTest, ShowingFillsLoadCheckingOnlyWithACriticalCombination) {
    auto texts = [&] {
        QStringList t;
        for (const char* name : {"Edit3", "Edit7", "Edit8", "Edit4", "Edit5", "Edit6"}) t << edit(name)->text();
        return t;
    };
    // The fresh model has no load combinations, so every field stays empty.
    Form3->Show();  // no load combinations
    EXPECT_EQ(texts(), QStringList({"", "", "", "", "", ""}));
    Form3->Close();

    fillLoads();
    Form3->Show();
    EXPECT_EQ(texts(), QStringList({"2", "LC 2", "1.235", "-2500.600", "150.123", "-75.500"}));
    Form3->Close();

    // A critical number beyond the combinations (an import of fewer) and none at all:
    // the critical combination is gone, and so is what the group showed.
    for (int crit : {3, 0}) {
        fillLoads();
        Form3->Show();
        // Confirms the fields were filled before CRIT_COMB changes, so the empty result afterwards
        // comes from the change and not from an earlier state.
        ASSERT_EQ(texts()[1], QStringLiteral("LC 2"));
        Form3->Close();
        m().CRIT_COMB = crit;
        Form3->Show();
        EXPECT_EQ(texts(), QStringList({"", "", "", "", "", ""})) << crit;
        Form3->Close();
    }
}

// After a run the memo shows its first line, and its scroll bar shows the thumb at the
// top: the thumb is the raised part that stands out from the track.
TEST_F(AnalysisWindowTest, AfterARunTheMemoShowsItsFirstLineWithTheThumbAtTheTop) {
    // A meshed column, so the solver runs without error and fills the memo.
    m() = zor::test::meshedDefaultColumn(100);
    Form3->Show();
    QScrollBar* bar = Form3->Memo1->verticalScrollBar();
    Form3->Button3->click();
    // Streams the collected messages so a failing run shows why.
    ASSERT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
    bar->setValue(bar->maximum());  // the user reads the end of the text
    // Both runs, Myy-Mzz then P-M, must reset the view even though the bar was scrolled to its end
    // just before.
    for (QPushButton* run : {Form3->Button4, Form3->Button3}) {
        run->click();
        EXPECT_EQ(bar->value(), 0);
        // The block under the top-left corner of the viewport is the first line shown; block 0
        // means the text starts at the top.
        EXPECT_EQ(Form3->Memo1->cursorForPosition(QPoint(1, 1)).blockNumber(), 0);
        EXPECT_EQ(Form3->Memo1->horizontalScrollBar()->value(), 0);
        bar->setValue(bar->maximum());
    }
    bar->setValue(0);
    // Builds the same style option the scroll bar paints with, so the style reports where it draws
    // the thumb and the track below it.
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = Qt::Vertical;
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = option.sliderValue = bar->value();
    option.pageStep = bar->pageStep();
    option.singleStep = bar->singleStep();
    option.subControls = QStyle::SC_All;
    const QRect thumb = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar);
    const QRect track = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarAddPage, bar);
    ASSERT_TRUE(thumb.isValid() && track.isValid());
    // The thumb ends above the first row of the track below it, so it sits at the top of the bar.
    EXPECT_LT(thumb.bottom(), track.top() + 1);
    const QImage look = bar->grab().toImage();
    // Averages grey over each rectangle shrunk by 3 pixels on every side to stay off frames and
    // borders; a rectangle too small for that gives 0.
    auto meanGrey = [&](const QRect& r) {
        double sum = 0;
        int n = 0;
        for (int y = r.top() + 3; y <= r.bottom() - 3; ++y)
            for (int x = r.left() + 3; x <= r.right() - 3; ++x, ++n) sum += qGray(look.pixel(x, y));
        return n ? sum / n : 0.0;
    };
    // The thumb must be darker than the track by more than 5 grey levels.
    EXPECT_LT(meanGrey(thumb) + 5, meanGrey(track));
}

TEST_F(AnalysisWindowTest, LoadCheckingUsesTheUsersDecimalSeparator) {
    // With ',' as the separator, the values of fillLoads appear with commas: 1.23456 as "1,235",
    // -2500.6 as "-2500,600".
    zor::ScopedDecimalSeparator comma(',');
    fillLoads();
    Form3->Show();
    EXPECT_EQ(edit("Edit8")->text(), QStringLiteral("1,235"));
    EXPECT_EQ(edit("Edit4")->text(), QStringLiteral("-2500,600"));
}

TEST_F(AnalysisWindowTest, ExportWritesTheMemoWithCrLfEnds) {
    // A file already holding "old" shows that the export replaces it rather than appending.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("curve.csv"));
    {
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    // Before any run the memo is empty: an empty file replaces the old one.
    nextSaveFile = file;
    // The dialog is offered exactly one filter, the window's own "csv_File|*.csv".
    Form3->Button2->click();
    EXPECT_EQ(fileFilters, QStringList({"csv_File|*.csv"}));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.size(), 0);
    f.close();

    m() = zor::test::meshedDefaultColumn(100);
    Form3->Button3->click();
    Form3->Button2->click();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The first line is the P-M header, already ending in CR LF.
    EXPECT_TRUE(bytes.startsWith("Axial_Force,   Moment_M,\r\n")) << bytes.left(60).toStdString();
    QString shown = Form3->Memo1->toPlainText() + QStringLiteral("\n");
    // The file is the memo text plus a final line end, each '\n' written as "\r\n", in Latin-1
    // byte for byte.
    EXPECT_EQ(bytes, shown.replace(QLatin1Char('\n'), QStringLiteral("\r\n")).toLatin1());
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(AnalysisWindowTest, ExportCancelledOrUnwritable) {
    QTemporaryDir dir;
    Form3->Memo1->setPlainText(QStringLiteral("x"));
    nextSaveFile.clear();  // cancelled
    // An empty nextSaveFile stands for a cancelled dialog: no file is written and no message
    // appears.
    Form3->Button2->click();
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
    EXPECT_TRUE(messages.isEmpty());

    // The directory "missing" does not exist, so the file cannot be opened; the message names the
    // path and is followed by a reason, and the memo keeps its text.
    nextSaveFile = dir.filePath(QStringLiteral("missing/curve.csv"));
    Form3->Button2->click();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Cannot save \"") + nextSaveFile + QStringLiteral("\": ")))
        << messages[0].toStdString();
    EXPECT_EQ(Form3->Memo1->toPlainText(), QStringLiteral("x"));
}

// Edit1 is the angle, read with item 2 ("M with Angle") selected, and Edit2 is the axial force for
// the Myy-Mzz run.
TEST_F(AnalysisWindowTest, ANumberThatDoesNotConvertStopsTheRunBeforeAnything) {
    fillPmCurve();
    Form3->GEN_PM_CURVE_IMAGE(0);
    Form3->Memo1->setPlainText(QStringLiteral("previous run"));
    const QImage before = chart();
    Form3->RadioGroup1->setItemIndex(2);
    edit("Edit1")->setText(QStringLiteral("4x5"));
    Form3->Button3->click();
    edit("Edit2")->setText(QStringLiteral("abc"));
    Form3->Button4->click();
    // The chart alone converts the axial force again before it draws anything.
    zor::ui::guard([&] { Form3->GEN_MM_CURVE_IMAGE(); });
    // One message per attempt, in order: the P-M run, the Myy-Mzz run, then the direct chart call.
    EXPECT_EQ(messages, QStringList({"'4x5' is not a valid floating point value", "'abc' is not a valid floating point value",
                                     "'abc' is not a valid floating point value"}));
    EXPECT_EQ(Form3->Memo1->toPlainText(), QStringLiteral("previous run"));
    EXPECT_EQ(chart(), before);
    // No busy cursor is left behind after the failed conversions.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Without a meshed section the solver fails; memo and chart keep the last run's output.
TEST_F(AnalysisWindowTest, AFailedRunLeavesMemoAndChart) {
    fillPmCurve();
    Form3->GEN_PM_CURVE_IMAGE(0);
    Form3->Memo1->setPlainText(QStringLiteral("previous run"));
    const QImage before = chart();
    // With NPM raised and no meshed section, both runs fail, so at least one message comes from
    // each.
    m().NPM = 30;
    Form3->Button3->click();
    Form3->Button4->click();
    EXPECT_GE(messages.size(), 2);
    EXPECT_EQ(Form3->Memo1->toPlainText(), QStringLiteral("previous run"));
    EXPECT_EQ(chart(), before);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);  // the busy cursor is gone again
}

TEST_F(AnalysisWindowTest, PmChartPixels) {
    fillPmCurve();
    fillLoads();
    Form3->CheckBox1->setChecked(true);
    Form3->CheckBox2->setChecked(true);
    Form3->GEN_PM_CURVE_IMAGE(0);
    const QImage img = chart();
    ASSERT_EQ(img.size(), QSize(534, 439));
    // The same area and scale 1 as the window's image, so model values map to the pixels the chart
    // used.
    const zor::ChartScales s = zor::pmChartScales(m(), zor::ChartArea{0, 0, 534, 439, 1});

    // The frame on all four edges, white inside.
    for (int y : {5, 200, 433}) {
        EXPECT_EQ(img.pixel(0, y), BLACK) << y;
        EXPECT_EQ(img.pixel(533, y), BLACK) << y;
    }
    for (int x : {5, 300, 528}) {
        EXPECT_EQ(img.pixel(x, 0), BLACK) << x;
        EXPECT_EQ(img.pixel(x, 438), BLACK) << x;
    }
    EXPECT_EQ(img.pixel(500, 20), WHITE);

    // Dotted grey grid lines at M = -1125 (x 127) and P = 6625 (y 185).
    EXPECT_GT(countIn(img, QRect(127, 80, 1, 190), GREY), 40);
    EXPECT_LT(countIn(img, QRect(128, 80, 1, 190), GREY), 10);  // only where dotted rows cross
    EXPECT_GT(countIn(img, QRect(300, 185, 150, 1), GREY), 30);
    // The axes in solid black: M = 0 at x 267, P = 0 at y 293.
    EXPECT_EQ(countIn(img, QRect(267, 100, 1, 150), BLACK), 150);
    EXPECT_EQ(countIn(img, QRect(280, 293, 60, 1), BLACK), 60);
    // Blue minor ticks left of the M = 0 line.
    EXPECT_GT(countIn(img, QRect(262, 81, 5, 270), BLUE), 20);

    // The curve in red along its segment from (1234, 2000) to (0, 12345).
    for (double t : {0.25, 0.5, 0.75}) {
        // Walks the segment; at t = 0.5 this is M 617, P 7172.5.
        const QPoint p = at(s.X(1234 * (1 - t)), s.Y(2000 + t * 10345));
        EXPECT_GT(countIn(img, QRect(p - QPoint(1, 1), QSize(3, 3)), RED), 0) << t;
    }

    // Combination 1 (P -500, MX 300, MY 400) in grey at (400, 500); the critical one in blue.
    const QPoint c1 = at(s.X(400), s.Y(500));
    EXPECT_GT(countIn(img, QRect(c1.x() - 5, c1.y() - 5, 11, 11), GREY), 8);
    // The marker is drawn as an outline, so its centre stays white.
    EXPECT_EQ(img.pixel(c1), WHITE);  // hollow
    const QPoint c2 = at(s.X(-75.5), s.Y(2500.6));
    EXPECT_GT(countIn(img, QRect(c2.x() - 5, c2.y() - 5, 11, 11), BLUE), 8);

    // The rotated axis title left of the plot area, reading upward around mid-height.
    EXPECT_GT(inkIn(img, QRect(40, 150, 30, 140)), 40);
    EXPECT_EQ(inkIn(img, QRect(40, 30, 30, 60)), 0);
    // The title at the top left.
    EXPECT_GT(inkIn(img, QRect(10, 10, 150, 14)), 40);
}

// With both boxes unticked, no blue critical mark is drawn where PmChartPixels finds one.
TEST_F(AnalysisWindowTest, ChartsWithoutLoadMarksWhenUnticked) {
    fillPmCurve();
    fillLoads();
    Form3->GEN_PM_CURVE_IMAGE(0);
    const zor::ChartScales s = zor::pmChartScales(m(), zor::ChartArea{0, 0, 534, 439, 1});
    const QPoint c2 = at(s.X(-75.5), s.Y(2500.6));
    EXPECT_EQ(countIn(chart(), QRect(c2.x() - 5, c2.y() - 5, 11, 11), BLUE), 0);
}

// Only "All Load Comb" is ticked, so combinations are drawn in grey.
TEST_F(AnalysisWindowTest, MmChartPixels) {
    fillMmCurve();
    fillLoads();
    Form3->CheckBox2->setChecked(true);
    Form3->GEN_MM_CURVE_IMAGE();
    const QImage img = chart();
    const zor::ChartScales s = zor::mmChartScales(m(), zor::ChartArea{0, 0, 534, 439, 1});
    EXPECT_EQ(img.pixel(0, 200), BLACK);
    // The curve from (1200, 0) to (0, 600).
    const QPoint mid = at(s.X(600), s.Y(300));
    EXPECT_GT(countIn(img, QRect(mid - QPoint(1, 1), QSize(3, 3)), RED), 0);
    // Each combination at its two moments, whatever its axial force.
    const QPoint c1 = at(s.X(300), s.Y(400));
    EXPECT_GT(countIn(img, QRect(c1.x() - 5, c1.y() - 5, 11, 11), GREY), 8);
    EXPECT_GT(inkIn(img, QRect(40, 150, 30, 140)), 40);
}

TEST_F(AnalysisWindowTest, ACurveWithoutExtentShowsANote) {
    // With no extent the chart shows only the frame and a note, and no red curve.
    m().NPM = 30;  // no run yet: every point is 0
    Form3->GEN_PM_CURVE_IMAGE(0);
    QImage img = chart();
    EXPECT_EQ(img.pixel(0, 200), BLACK);
    EXPECT_GT(inkIn(img, QRect(200, 205, 134, 30)), 30);  // "No curve to draw" around the middle
    EXPECT_EQ(countIn(img, img.rect(), RED), 0);
    // The same holds for the Myy-Mzz chart with NMM set and its points all 0.
    m().NMM = 24;
    Form3->GEN_MM_CURVE_IMAGE();
    img = chart();
    EXPECT_GT(inkIn(img, QRect(200, 205, 134, 30)), 30);
    EXPECT_TRUE(messages.isEmpty());
}

// A chart laid out for paper and painted on a 1200 dpi surface.
TEST_F(AnalysisWindowTest, PrintedChartDrawsAtScaleSevenInItsRectangle) {
    // The chart is laid out on a PageCanvas measured on the page, then the first page's steps are
    // painted onto it.
    fillPmCurve();
    QImage page(2400, 1800, QImage::Format_RGB32);
    // 47244 dots per metre is 1200 / 0.0254, i.e. 1200 dpi.
    page.setDotsPerMeterX(47244);  // 1200 dpi
    page.setDotsPerMeterY(47244);
    // Grey 200 marks the untouched page, telling it apart from the chart's white.
    page.fill(qRgb(200, 200, 200));
    {
        zor::PageCanvas laidOut(zor::CanvasState{}, zor::ui::measureOn(&page));
        zor::PRINT_PM_CURVE_IMAGE_PDF(laidOut, m(), 100, 50, 2200, 1700, 0, zor::LoadMarks{});
        QPainter canvas(&page);
        zor::ui::paintSteps(canvas, laidOut.pages().front());
    }
    EXPECT_EQ(page.pixel(99, 500), qRgb(200, 200, 200));
    // The frame runs from x 100 to 2299, i.e. 100 + 2200 - 1, and x 99 stays background.
    EXPECT_EQ(page.pixel(100, 500), BLACK);
    EXPECT_EQ(page.pixel(2299, 500), BLACK);
    EXPECT_EQ(page.pixel(150, 100), WHITE);
    // The title 70 pixels in, in an 8-point font at 1200 dpi (well over 100 pixels high).
    EXPECT_GT(inkIn(page, QRect(170, 120, 600, 130)), 500);
    EXPECT_EQ(inkIn(page, QRect(170, 60, 600, 55)), 0);
    // Scale 7 in the area, as the printed figure uses, so the check point is again the midpoint of
    // the segment (M 617, P 7172.5).
    const zor::ChartScales s = zor::pmChartScales(m(), zor::ChartArea{100, 50, 2200, 1700, 7});
    const QPoint p = at(s.X(617), s.Y(2000 + 10345 / 2.0));
    EXPECT_GT(countIn(page, QRect(p - QPoint(1, 1), QSize(3, 3)), RED), 0);
}

// Drawn at (100, 150) with angle 90 and size 8: the painter's font comes back unchanged and its
// background mode is left transparent.
TEST(DrawRotatedText, WritesUpwardFromItsCornerAndKeepsTheFont) {
    QImage img(200, 200, QImage::Format_RGB32);
    img.setDotsPerMeterX(3780);
    img.setDotsPerMeterY(3780);
    img.fill(Qt::white);
    QPainter canvas(&img);
    QFont font(QStringLiteral("Courier New"), 12);
    canvas.setFont(font);
    canvas.setBackgroundMode(Qt::OpaqueMode);
    TForm3::DrawRotatedText(canvas, QStringLiteral("Axial Force[kN]"), 100, 150, 90, 8);
    EXPECT_EQ(canvas.font(), font);
    EXPECT_EQ(canvas.backgroundMode(), Qt::TransparentMode);
    canvas.end();
    // Ink only right of x 100 and above y 150.
    EXPECT_GT(inkIn(img, QRect(100, 40, 16, 110)), 40);
    EXPECT_EQ(inkIn(img, QRect(0, 0, 99, 200)), 0);
    EXPECT_EQ(inkIn(img, QRect(0, 151, 200, 49)), 0);
}

// The report texts take the main window's pickers and "Mesh Size" text as they stand,
// and fill the given list without touching the memo.
TEST_F(AnalysisWindowTest, ReportTextsReadTheMainWindowsPickers) {
    // The main window's material pickers and "Mesh Size" text feed the section summary as they are
    // shown.
    Form1->ComboBox2->setCurrentIndex(3);  // C35
    Form1->ComboBox3->setCurrentIndex(1);  // STEEL2
    Form1->ComboBox1->setCurrentIndex(4);  // STEEL5
    Form1->Edit1->setText(QStringLiteral("75.5"));
    Form3->Memo1->setPlainText(QStringLiteral("curve text"));
    Form3->GEN_SECTION_SUMMARY(Form3->PMM_DATA);
    ASSERT_GE(Form3->PMM_DATA.size(), 7u);
    EXPECT_EQ(Form3->PMM_DATA[3], "  Concrete          C35");
    EXPECT_EQ(Form3->PMM_DATA[4], "  Rebar          STEEL2");
    EXPECT_EQ(Form3->PMM_DATA[5], "  Steel          STEEL5");
    EXPECT_EQ(Form3->PMM_DATA[6], "  MeshSize         75.5");
    // GEN_SECTION_DATA_TEXT refills the same list, where the concrete grade moves to index 2, and
    // neither call changes the memo.
    Form3->GEN_SECTION_DATA_TEXT(Form3->PMM_DATA);
    EXPECT_EQ(Form3->PMM_DATA[2], "Concrete            C35");
    EXPECT_EQ(Form3->Memo1->toPlainText(), QStringLiteral("curve text"));
}
