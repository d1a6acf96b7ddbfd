// The text grid of the load and tables windows: columns widened by dragging their line,
// and a tool tip with the whole text of a cell that is cut.
#include <gtest/gtest.h>

#include <QHelpEvent>
#include <QTest>
#include <QToolTip>

#include "app/string_grid.h"
#include "reports/ui/load_window.h"
#include "support/gui_fixture.h"

using zor::test::GuiTest;

namespace {

class LoadGridTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        // Tips show at once, without fading in.
        QApplication::setEffectEnabled(Qt::UI_FadeTooltip, false);
        QApplication::setEffectEnabled(Qt::UI_AnimateTooltip, false);
        m().FORCE = {zor::TFORCE{}, zor::TFORCE{-100, 1, 2, "ULS1", 0},
                     zor::TFORCE{-200, 3, 4, "ULS2 wind from the north-east with the crane at its far end", 0}};
        m().NFORCE = 2;
        Form9->Show();
    }
    void TearDown() override {
        QToolTip::hideText();
        GuiTest::TearDown();
    }
    zor::ui::StringGrid* grid() { return Form9->StringGrid1; }
    // Where column c's right-hand line crosses row r, in the viewport.
    QPoint lineOf(int c, int r) {
        return QPoint(grid()->columnViewportPosition(c) + grid()->columnWidth(c), grid()->rowViewportPosition(r) + 9);
    }
    // The tip shown over cell (c, r), empty for none.
    QString tipAt(int c, int r) {
        QToolTip::hideText();
        if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); })) return QStringLiteral("(an earlier tip stays)");
        const QRect cell = grid()->visualRect(grid()->model()->index(r, c));
        QHelpEvent help(QEvent::ToolTip, cell.center(), grid()->viewport()->mapToGlobal(cell.center()));
        QApplication::sendEvent(grid()->viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }
};

TEST_F(LoadGridTest, AColumnWidensWhenItsLineIsDragged) {
    const int width = grid()->columnWidth(2);
    const QPoint line = lineOf(2, 1);
    QTest::mousePress(grid()->viewport(), Qt::LeftButton, {}, line);
    QTest::mouseMove(grid()->viewport(), line + QPoint(40, 0));
    QTest::mouseRelease(grid()->viewport(), Qt::LeftButton, {}, line + QPoint(40, 0));
    EXPECT_EQ(grid()->columnWidth(2), width + 40);
    EXPECT_EQ(grid()->columnWidth(1), 130);  // its neighbours keep theirs
    EXPECT_EQ(grid()->columnWidth(3), width);
    // A drag on the cells away from any line does not size a column.
    const QPoint inside = lineOf(3, 2) - QPoint(grid()->columnWidth(3) / 2, 0);
    QTest::mousePress(grid()->viewport(), Qt::LeftButton, {}, inside);
    QTest::mouseMove(grid()->viewport(), inside + QPoint(30, 0));
    QTest::mouseRelease(grid()->viewport(), Qt::LeftButton, {}, inside + QPoint(30, 0));
    EXPECT_EQ(grid()->columnWidth(3), width);
}

TEST_F(LoadGridTest, ACutTextShowsWholeInATip) {
    EXPECT_EQ(tipAt(1, 2), QStringLiteral("ULS2 wind from the north-east with the crane at its far end"));
    EXPECT_EQ(tipAt(1, 1), QString());  // "ULS1" fits
    EXPECT_EQ(tipAt(2, 1), QString());
    // Widened until it fits, the cell needs no tip.
    grid()->setColumnWidth(1, 900);
    EXPECT_EQ(tipAt(1, 2), QString());
}

}  // namespace
