/*
 * Drives the General Setting window, Form8, through the GuiTest fixture. ToolButton6 on the main
 * window opens it filled from the model's NPM and NMM, and Okay writes the parsed counts back and
 * closes it. A refused input leaves the window open and adds exactly one message to the captured
 * list. The P-M count is stored before the Myy-Mzz field is read, so when only the second field is
 * refused, the first count has already changed in the model.
 */
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <string>
#include <utility>

#include "analysis/ui/settings_window.h"
#include "support/gui_fixture.h"

using zor::test::GuiTest;

TEST_F(GuiTest, GeneralSettingShowsAndSetsTheStepCounts) {
    EXPECT_EQ(Form8->windowTitle(), QStringLiteral("General Setting "));
    EXPECT_EQ(Form8->GroupBox1->title(), QStringLiteral("PM/MM Analysis Setting"));
    EXPECT_EQ(Form8->Label1->text(), QStringLiteral("P-M Analysis Axial Force Num of Steps"));
    EXPECT_EQ(Form8->Label2->text(), QStringLiteral("Myy-Mzz Analysis Angle Num of Steps"));
    EXPECT_EQ(find<QPushButton>(Form8, "Button1")->text(), QStringLiteral("Okay"));

    m().NPM = 12;
    m().NMM = 7;
    find<QToolButton>(Form1, "ToolButton6")->click();
    ASSERT_TRUE(Form8->isVisible());
    auto* edit1 = find<QLineEdit>(Form8, "Edit1");
    auto* edit2 = find<QLineEdit>(Form8, "Edit2");
    EXPECT_EQ(edit1->text(), QStringLiteral("12"));
    EXPECT_EQ(edit2->text(), QStringLiteral("7"));

    edit1->setText(QStringLiteral("40"));
    // The leading space is accepted: " 36" is read as 36.
    edit2->setText(QStringLiteral(" 36"));
    find<QPushButton>(Form8, "Button1")->click();
    EXPECT_EQ(m().NPM, 40);
    EXPECT_EQ(m().NMM, 36);
    EXPECT_FALSE(Form8->isVisible());
    EXPECT_TRUE(messages.isEmpty());
}

// A text that is no count, a count that gives no curve (a negative one among them) and a
// count beyond what a run can use are refused, each with its one message, and the window
// stays open. The P-M count is taken before the Myy-Mzz count is read.
TEST_F(GuiTest, GeneralSettingRefusesWhatIsNoStepCountARunTakes) {
    // NMM stays at 24 through every case because no case gets as far as storing it. npmAfter
    // follows NPM through the table: row "2"/"-1" stores 2 and then refuses -1, while row
    // "2147483647" leaves the 5 stored by the row before it.
    m().NPM = 30;
    m().NMM = 24;
    Form8->Show();
    auto* edit1 = find<QLineEdit>(Form8, "Edit1");
    auto* edit2 = find<QLineEdit>(Form8, "Edit2");
    const struct {
        const char* npm;
        const char* nmm;
        const char* message;
        int npmAfter;
    } cases[] = {
        {"10", "2.5", "'2.5' is not a valid integer value", 10},
        {"-3", "12", "The P-M step count -3 is too small: a curve is run with at least 2 steps", 10},
        {"0", "12", "The P-M step count 0 is too small: a curve is run with at least 2 steps", 10},
        {"1", "12", "The P-M step count 1 is too small: a curve is run with at least 2 steps", 10},
        {"2", "-1", "The Myy-Mzz step count -1 is too small: a curve is run with at least 3 steps", 2},
        {"3", "0", "The Myy-Mzz step count 0 is too small: a curve is run with at least 3 steps", 3},
        {"4", "1", "The Myy-Mzz step count 1 is too small: a curve is run with at least 3 steps", 4},
        {"5", "2", "The Myy-Mzz step count 2 is too small: a curve is run with at least 3 steps", 5},
        {"2147483647", "24", "The P-M step count 2147483647 is too large: a curve is run with at most 10000 steps", 5},
        {"100000000", "24", "The P-M step count 100000000 is too large: a curve is run with at most 10000 steps", 5},
        {"40", "3601", "The Myy-Mzz step count 3601 is too large: a curve is run with at most 3600 steps", 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.npm) + " / " + c.nmm);
        // The list is cleared on every pass, so each case is checked for its one message alone.
        messages.clear();
        edit1->setText(QString::fromLatin1(c.npm));
        edit2->setText(QString::fromLatin1(c.nmm));
        find<QPushButton>(Form8, "Button1")->click();
        EXPECT_EQ(messages, QStringList{QString::fromLatin1(c.message)});
        EXPECT_EQ(m().NPM, c.npmAfter);
        EXPECT_EQ(m().NMM, 24);
        EXPECT_TRUE(Form8->isVisible());
    }
    // The fewest and the most steps are taken.
    messages.clear();
    // The bounds are inclusive at both ends: 2 to 10000 P-M steps and 3 to 3600 Myy-Mzz steps. The
    // window is shown again each time because every accepted click closes it.
    for (const auto& [npm, nmm] : {std::pair{2, 3}, std::pair{10000, 3600}}) {
        Form8->Show();
        edit1->setText(QString::number(npm));
        edit2->setText(QString::number(nmm));
        find<QPushButton>(Form8, "Button1")->click();
        EXPECT_EQ(m().NPM, npm);
        EXPECT_EQ(m().NMM, nmm);
        EXPECT_FALSE(Form8->isVisible());
    }
    EXPECT_TRUE(messages.isEmpty());
}
