// Under a locale whose decimal separator is a comma: the texts on the screen whose fields
// are separated by commas (the P-M curve text, the pointer's read-out) carry '.', so that
// their fields can be told apart; the numbers of other texts keep the user's comma.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <optional>

#include "app/status_bar.h"
#include "model/text_file.h"
#include "reports/curve_text.h"
#include "reports/ui/analysis_window.h"
#include "support/default_column.h"
#include "support/locale_scope.h"
#include "workspace/view_fixture.h"

namespace {

class CommaFieldTexts : public zor::test::ViewTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        locale_.emplace(GetParam());
        ASSERT_EQ(zor::numberSettings().decimalSeparator, ',');
    }
    void TearDown() override {
        locale_.reset();
        ViewTest::TearDown();
    }

    static QStringList memoLines() { return Form3->Memo1->toPlainText().split(QLatin1Char('\n')); }

private:
    std::optional<zor::test::ScopedLocale> locale_;
};

TEST_P(CommaFieldTexts, CurveTextsOfTheAnalysisWindow) {
    m() = zor::test::meshedDefaultColumn(100);
    m().NPM = 4;
    m().NMM = 4;
    Form1->SpeedButton2->click();
    Form3->Button3->click();
    ASSERT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
    // Each point's line is two numbers, each ended by a comma: three fields, the last empty.
    const QStringList pm = memoLines();
    ASSERT_EQ(pm.size(), 2 * m().NPM + 3);
    for (int k = 1; k < pm.size(); ++k) {
        zor::LineFields fields;
        ASSERT_EQ(zor::splitFields(fields, pm[k].toStdString()), 3) << pm[k].toStdString();
        EXPECT_NEAR(zor::StrToFloatWith('.', fields[1]), m().PM_P[static_cast<std::size_t>(k)], 0.0005) << k;
        EXPECT_NEAR(zor::StrToFloatWith('.', fields[2]), m().PM_M[static_cast<std::size_t>(k)], 0.0005) << k;
        EXPECT_TRUE(fields[3].empty()) << k;
    }

    // The Myy-Mzz text has fixed columns without commas: the user's separator.
    Form3->Button4->click();
    ASSERT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
    const QStringList mm = memoLines();
    ASSERT_EQ(mm.size(), m().NMM + 2);
    const std::string first = zor::PadLeft(12, zor::FormatWith(',', "%0.3F", {m().MM_X[0]})) +
                              zor::PadLeft(12, zor::FormatWith(',', "%0.3F", {m().MM_Y[0]}));
    EXPECT_EQ(mm[1].toStdString(), first);
}

TEST_P(CommaFieldTexts, MousePointReadOut) {
    m().ZOOM = 1.0;
    // The pixel p shows the point 12.6 mm right of and 3.4 mm below the centre.
    const QPoint p(W / 2 + 12, H / 2 + 4);
    m().OFFX = 12.6 - (p.x() - W / 2.0);
    m().OFFY = -3.4 - (H / 2.0 - p.y());
    QTest::mouseMove(surface, p);
    EXPECT_EQ(Form1->StatusBar2->panelText(1).toStdString(), "X=13.00,Y=-3.00[mm]");
}

INSTANTIATE_TEST_SUITE_P(CommaLocales, CommaFieldTexts, ::testing::ValuesIn(zor::test::COMMA_LOCALES),
                         [](const auto& info) { return zor::test::localeTestName(info.param); });

}  // namespace
