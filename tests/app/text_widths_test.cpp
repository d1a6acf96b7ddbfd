// Where the platform's font is wider than the one the layout was made for, fields grow
// to fit their texts instead of cutting them.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolButton>

#include "analysis/curves.h"
#include "analysis/ui/settings_window.h"
#include "reports/ui/load_window.h"
#include "app/string_grid.h"
#include "support/gui_fixture.h"

using zor::test::GuiTest;

namespace {

// The width a text field has for its text: inside its frame and margins.
int textRoom(const QLineEdit* edit) {
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->rect();
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    const QMargins margins = edit->textMargins();
    return contents.width() - margins.left() - margins.right() - 2 * 2;  // the field keeps 2 pixels each side
}

}  // namespace

TEST_F(GuiTest, StatusPanelsGrowToFitTheirCounts) {
    Form1->show();
    Form1->StatusBar1->setPanelText(3, QStringLiteral("1234567"));  // "Num of Fibers"
    zor::ui::TStatusBar* bar = Form1->StatusBar1;
    const QFontMetrics metrics(bar->font());
    for (int k = 0; k < bar->panelCount(); ++k) {
        EXPECT_GE(bar->textRect(k).width(), metrics.horizontalAdvance(bar->panelText(k))) << k;
        if (k > 0) {
            EXPECT_GT(bar->textRect(k).left(), bar->textRect(k - 1).right()) << k;
            // never narrower than laid out
            EXPECT_GE(bar->textRect(k).left() - bar->textRect(k - 1).left(), bar->panelWidth(k - 1)) << k;
        }
    }
}

TEST_F(GuiTest, StepCountFieldsShowTheirLargestCounts) {
    m().NPM = zor::MAX_PM_STEPS;
    m().NMM = zor::MAX_MM_STEPS;
    Form1->ToolButton6->click();
    ASSERT_TRUE(Form8->isVisible());
    for (QLineEdit* edit : {Form8->Edit1, Form8->Edit2}) {
        EXPECT_GE(textRoom(edit), edit->fontMetrics().horizontalAdvance(edit->text())) << edit->text().toStdString();
        EXPECT_GE(textRoom(edit), edit->fontMetrics().horizontalAdvance(QStringLiteral("10000")));
    }
}

TEST_F(GuiTest, LoadGridColumnsFitTheirHeads) {
    m().NFORCE = 40;  // enough rows for the vertical scroll bar
    m().FORCE.assign(41, zor::TFORCE{-1500.5, 250.25, -75.125, "ULS COMBINATION", 0.987});
    Form1->ToolButton8->click();
    zor::ui::StringGrid* grid = Form9->StringGrid1;
    ASSERT_EQ(grid->RowCount(), 41);
    int total = 0;
    for (int c = 0; c < grid->ColCount(); ++c) {
        grid->scrollToTop();
        EXPECT_LE(static_cast<QAbstractItemView*>(grid)->sizeHintForColumn(c), grid->columnWidth(c)) << grid->Cell(c, 0).toStdString();
        total += grid->columnWidth(c);
    }
    EXPECT_EQ(grid->columnWidth(0), 35);
    EXPECT_GE(grid->columnWidth(1), 130);
    EXPECT_LE(total, grid->viewport()->width());  // the grid scrolls vertically only
}
