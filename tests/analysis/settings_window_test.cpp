#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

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
    edit2->setText(QStringLiteral(" 36"));
    find<QPushButton>(Form8, "Button1")->click();
    EXPECT_EQ(m().NPM, 40);
    EXPECT_EQ(m().NMM, 36);
    EXPECT_FALSE(Form8->isVisible());
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(GuiTest, GeneralSettingRefusesTextsThatAreNotCounts) {
    m().NPM = 30;
    m().NMM = 24;
    Form8->Show();
    auto* edit1 = find<QLineEdit>(Form8, "Edit1");
    auto* edit2 = find<QLineEdit>(Form8, "Edit2");
    auto* okay = find<QPushButton>(Form8, "Button1");
    // Edit2 wrong: Edit1's count is already taken, the window stays open.
    edit1->setText(QStringLiteral("10"));
    edit2->setText(QStringLiteral("2.5"));
    okay->click();
    EXPECT_EQ(messages, QStringList{QStringLiteral("'2.5' is not a valid integer value")});
    EXPECT_EQ(m().NPM, 10);
    EXPECT_EQ(m().NMM, 24);
    EXPECT_TRUE(Form8->isVisible());

    // A negative count is refused the same way and left unchanged.
    messages.clear();
    edit1->setText(QStringLiteral("-3"));
    edit2->setText(QStringLiteral("12"));
    okay->click();
    EXPECT_EQ(messages, QStringList{QStringLiteral("'-3' is not a valid integer value")});
    EXPECT_EQ(m().NPM, 10);
    EXPECT_EQ(m().NMM, 24);
    messages.clear();
    edit1->setText(QStringLiteral("0"));
    edit2->setText(QStringLiteral("-1"));
    okay->click();
    EXPECT_EQ(messages, QStringList{QStringLiteral("'-1' is not a valid integer value")});
    EXPECT_EQ(m().NPM, 0);
    EXPECT_EQ(m().NMM, 24);
    EXPECT_TRUE(Form8->isVisible());
}
