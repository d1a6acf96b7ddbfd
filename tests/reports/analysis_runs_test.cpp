// The analysis window's runs on a section built, meshed and solved as the user would.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include "analysis/curves.h"
#include "builders/ui/typical_section_window.h"
#include "reports/curve_text.h"
#include "reports/ui/analysis_window.h"
#include "reports/ui/canvas_image.h"
#include "reports/ui/load_window.h"
#include "reports/ui/radio_group.h"
#include "support/gui_fixture.h"

using zor::test::GuiTest;

namespace {

class AnalysisRunTest : public GuiTest {
protected:
    // The typical section's defaults ("Gen Section" as it opens), meshed at the default size.
    void SetUp() override {
        GuiTest::SetUp();
        Form1->SpeedButton1->click();
        Form2->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
        Form1->SpeedButton3->click();
        ASSERT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
        ASSERT_GT(m().NFIB, m().NBAR);
        Form1->SpeedButton2->click();
        ASSERT_TRUE(Form3->isVisible());
    }
    QImage chart() { return Form3->Image1->grab().toImage(); }
    QString memoOf(const std::vector<std::string>& lines) {
        QStringList text;
        for (const std::string& l : lines) text << QString::fromStdString(l);
        return text.join(QLatin1Char('\n'));
    }
    // Three combinations checked by the load window's "Check Member".
    void checkLoads() {
        m().FORCE = {zor::TFORCE{}, zor::TFORCE{-2000, 100, 300, "ULS1", 0}, zor::TFORCE{-4500, -50, 250, "ULS2", 0},
                     zor::TFORCE{500, 80, -120, "ULS3", 0}};
        m().NFORCE = 3;
        Form9->Button4->click();
        ASSERT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
        ASSERT_TRUE(m().hasCriticalComb());
    }
    void saveScreenshot(const char* name) {
        const QByteArray dir = qgetenv("ZOR_SCREENSHOT_DIR");
        if (!dir.isEmpty()) Form3->grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(QString::fromLatin1(name)));
    }
};

}  // namespace

// Each choice runs the curve at its angle and draws the chart at that same angle.
TEST_F(AnalysisRunTest, PmRunAtTheChosenAngle) {
    const struct {
        int item;
        const char* typed;
        double angle;
    } cases[] = {{0, "45", 0}, {1, "45", -90}, {2, "30", -30}};
    for (const auto& c : cases) {
        zor::Model expected = m();
        zor::RUN_PM_CURVE_ANALYSIS(expected, c.angle);
        std::vector<std::string> text;
        zor::GEN_PM_CURVE_TEXT(expected, text);

        Form3->RadioGroup1->setItemIndex(c.item);
        Form3->Edit1->setText(QString::fromLatin1(c.typed));
        Form3->Button3->click();
        ASSERT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(m().PM_M, expected.PM_M) << c.angle;
        ASSERT_EQ(text.size(), 63u);
        EXPECT_EQ(Form3->PMM_DATA, text);
        EXPECT_EQ(Form3->Memo1->toPlainText(), memoOf(text));
        const QImage drawn = chart();
        Form3->GEN_PM_CURVE_IMAGE(c.angle);  // the caption carries the angle
        EXPECT_EQ(drawn, chart()) << c.angle;
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

TEST_F(AnalysisRunTest, MmRunAtTheTypedAxialForce) {
    Form3->Edit2->setText(QStringLiteral("2500"));
    zor::Model expected = m();
    zor::RUN_MM_CURVE_ANALYSIS(expected, 2500);
    std::vector<std::string> text;
    zor::GEN_MM_CURVE_TEXT(expected, text);
    Form3->Button4->click();
    ASSERT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(text.size(), 26u);
    EXPECT_EQ(Form3->Memo1->toPlainText(), memoOf(text));
    EXPECT_EQ(text[1], text[25]);  // 360 degrees repeats 0
    const QImage drawn = chart();
    Form3->GEN_MM_CURVE_IMAGE();
    EXPECT_EQ(drawn, chart());
}

// A force the section cannot carry is refused at once: the memo and the chart keep the
// last run, and no curve of zeros is drawn.
TEST_F(AnalysisRunTest, MmRunBeyondWhatTheSectionCarriesIsRefused) {
    Form3->Edit2->setText(QStringLiteral("2500"));
    Form3->Button4->click();
    ASSERT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
    const QString memo = Form3->Memo1->toPlainText();
    const QImage drawn = chart();
    zor::Model limits = m();
    zor::CALC_NMAX(limits);
    Form3->Edit2->setText(QStringLiteral("10000"));
    Form3->Button4->click();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("The axial force 10000.000 kN is outside what the section carries")))
        << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(QString::fromStdString(zor::Format("NMAX = %0.3F kN", {limits.NMAX}))));
    EXPECT_EQ(Form3->Memo1->toPlainText(), memo);
    EXPECT_EQ(chart(), drawn);
}

// A force typed far out of range is named in a form one can read, not in 309 digits; the
// limits beside it print as they always did.
TEST_F(AnalysisRunTest, MmRunRefusalNamesAHugeForceReadably) {
    zor::Model limits = m();
    zor::CALC_NMAX(limits);
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {{"1e308", "1e+308"}, {"-2.5E300", "-2.5e+300"}};
    for (const auto& c : cases) {
        messages.clear();
        Form3->Edit2->setText(QString::fromLatin1(c.typed));
        Form3->Button4->click();
        ASSERT_EQ(messages.size(), 1);
        EXPECT_EQ(messages[0].toStdString(),
                  "The axial force " + std::string(c.shown) + " kN is outside what the section carries: " +
                      zor::Format("NMIN = %0.3F kN, NMAX = %0.3F kN", {limits.NMIN, limits.NMAX}));
    }
}

// Runs with load points as an engineer would look at them; the pictures are written
// when ZOR_SCREENSHOT_DIR is set.
TEST_F(AnalysisRunTest, ScreenshotsAfterRunsWithLoadPoints) {
    checkLoads();
    Form3->Close();
    Form1->ToolButton25->click();
    EXPECT_EQ(Form3->Edit3->text(), QString::number(m().CRIT_COMB));
    Form3->CheckBox1->setChecked(true);
    Form3->CheckBox2->setChecked(true);
    Form3->Button3->click();
    ASSERT_TRUE(messages.isEmpty());
    saveScreenshot("analysis_pm_run.png");
    Form3->Edit2->setText(QStringLiteral("2000"));
    Form3->Button4->click();
    ASSERT_TRUE(messages.isEmpty());
    saveScreenshot("analysis_mm_run.png");
    // The grey circle of the critical combination is drawn over in blue.
    const zor::ChartScales s = zor::mmChartScales(m(), zor::ChartArea{0, 0, 534, 439, 1});
    const zor::TFORCE& crit = m().FORCE[static_cast<std::size_t>(m().CRIT_COMB)];
    const QImage img = chart().convertToFormat(QImage::Format_RGB32);
    int blue = 0;
    const int cx = static_cast<int>(zor::Round(s.X(crit.MX))), cy = static_cast<int>(zor::Round(s.Y(crit.MY)));
    for (int y = cy - 5; y <= cy + 5; ++y)
        for (int x = cx - 5; x <= cx + 5; ++x) blue += (img.pixel(x, y) & 0xFFFFFF) == 0x0000FF;
    EXPECT_GT(blue, 8);
}
