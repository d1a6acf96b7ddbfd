#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>
#include <vector>

#include "workspace/view_fixture.h"

namespace {

const QRgb WHITE = qRgb(255, 255, 255);
const QRgb MAGENTA = qRgb(255, 0, 255);

}  // namespace

class MouseToolsTest : public zor::test::ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        m().ZOOM = 1.0;
    }

    void addBar(double x, double y) { Form1->ADD_SINGLE_REBAR(x, y, 20.0); }
    std::vector<int> selection() { return {m().SEL.begin() + 1, m().SEL.begin() + 1 + m().NSEL}; }
    QString toolPanel() { return Form1->StatusBar1->panelText(1); }
};

TEST_F(MouseToolsTest, BandIsDrawnOverTheSectionAndSelectsTheBarsInside) {
    addBar(0, 0);      // 1
    addBar(100, 0);    // 2: on the band's right edge
    addBar(-50, 50);   // 3: on the band's top-left corner
    addBar(200, 200);  // 4: outside
    m().SEL[1] = 4;
    m().NSEL = 1;
    const int calls = drawStruCalls;
    find<QToolButton>(Form1, "SpeedButton8")->click();
    EXPECT_EQ(m().MOUSE_MODE, zor::MOUSE_SELECT);
    EXPECT_EQ(m().NSEL, 0);
    EXPECT_EQ(toolPanel(), QStringLiteral("Select Rebars"));
    EXPECT_EQ(drawStruCalls, calls);  // the old highlights stay until the next repaint

    const QPoint from = at(-50, 50), to = at(100, -60);
    QTest::mousePress(surface, Qt::LeftButton, Qt::NoModifier, from);
    EXPECT_EQ(m().MOUSE_MODE, zor::MOUSE_RUBBER_BAND);
    QTest::mouseMove(surface, at(20, 0));
    QTest::mouseMove(surface, to);
    EXPECT_EQ(m().BAND_X1, to.x());
    EXPECT_EQ(drawStruCalls, calls);
    // The band inverts the white background under its dotted edges; the section under
    // it is the picture taken when the band started, not a new painting of the model.
    m().BAR[1].X = 30;
    const QImage during = grabView();
    int inverted = 0;
    for (int x = from.x() + 20; x < to.x() - 20; ++x) inverted += during.pixel(x, from.y()) != WHITE;
    EXPECT_GT(inverted, 10);
    EXPECT_EQ(during.pixel(at(0, 0) + QPoint(4, 4)), MAGENTA);
    EXPECT_EQ(during.pixel(at(30, 0) + QPoint(4, 4)), WHITE);
    m().BAR[1].X = 0;

    QTest::mouseRelease(surface, Qt::LeftButton, Qt::NoModifier, to);
    EXPECT_EQ(selection(), (std::vector<int>{1, 3}));
    EXPECT_EQ(m().MOUSE_MODE, zor::MOUSE_SELECT);
    EXPECT_EQ(drawStruCalls, calls + 1);
    EXPECT_EQ(Form1->StatusBar1->panelText(9), QStringLiteral("2"));
    // After the release the band is gone: the view is the model's again.
    EXPECT_EQ(grabView().pixel(from.x() + 30, from.y()), WHITE);

    // A second band, dragged the other way over bars 1 and 2, adds only bar 2.
    drag(Qt::LeftButton, at(150, -60), at(-10, 10));
    EXPECT_EQ(selection(), (std::vector<int>{1, 3, 2}));
}

TEST_F(MouseToolsTest, ClickWithoutDragSelectsNothingAndRightClickEndsTheTool) {
    addBar(0, 0);
    find<QToolButton>(Form1, "ToolButton33")->click();  // the tool button clicks "Select the Rebars"
    ASSERT_EQ(m().MOUSE_MODE, zor::MOUSE_SELECT);
    QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier, at(0, 0));
    EXPECT_EQ(m().NSEL, 0);
    drag(Qt::LeftButton, at(-10, 10), at(10, -10));
    EXPECT_EQ(m().NSEL, 1);

    const int calls = drawStruCalls;
    QTest::mousePress(surface, Qt::RightButton, Qt::NoModifier, at(50, 50));
    EXPECT_EQ(m().NSEL, 0);  // at once
    EXPECT_EQ(m().MOUSE_MODE, zor::MOUSE_NONE);
    EXPECT_EQ(toolPanel(), QStringLiteral("None"));
    EXPECT_EQ(drawStruCalls, calls);
    QTest::mouseRelease(surface, Qt::RightButton, Qt::NoModifier, at(50, 50));
    EXPECT_EQ(drawStruCalls, calls + 1);
    drag(Qt::LeftButton, at(-10, 10), at(10, -10));  // no tool: nothing but repaints
    EXPECT_EQ(m().NSEL, 0);
    EXPECT_EQ(drawStruCalls, calls + 2);
}

TEST_F(MouseToolsTest, AddBarToolPutsA20mmBarWhereTheUserClicks) {
    m().CENX = 250;
    m().CENY = 400;
    m().OFFX = 12.3;
    m().ZOOM = 0.8;
    Form1->StatusBar1->setPanelText(1, QStringLiteral("Select Rebars"));
    find<QToolButton>(Form1, "SpeedButton11")->click();
    EXPECT_EQ(m().MOUSE_MODE, zor::MOUSE_ADD_BAR);
    EXPECT_EQ(toolPanel(), QStringLiteral("Select Rebars"));
    const int calls = drawStruCalls;
    const QPoint clicks[] = {QPoint(300, 200), QPoint(301, 417)};
    for (const QPoint c : clicks) QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier, c);
    ASSERT_EQ(m().NBAR, 2);
    for (int i = 1; i <= 2; ++i) {
        const zor::TBAR& b = m().BAR[static_cast<std::size_t>(i)];
        EXPECT_EQ(b.DB, 20.0);
        EXPECT_EQ(at(b.X, b.Y), clicks[i - 1]);
    }
    EXPECT_DOUBLE_EQ(m().BAR[1].X, (300 - W / 2.0) / 0.8 + 250 + 12.3);
    EXPECT_EQ(m().MOUSE_MODE, zor::MOUSE_ADD_BAR);
    EXPECT_EQ(drawStruCalls, calls + 2);
}

TEST_F(MouseToolsTest, WithoutZoomTheAddBarToolIsRefusedAndNothingPans) {
    m().ZOOM = 0;
    find<QToolButton>(Form1, "SpeedButton11")->click();
    const int calls = drawStruCalls;
    QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier, QPoint(W / 2 + 7, 100));
    EXPECT_EQ(messages, QStringList{QStringLiteral("Floating point division by zero")});
    EXPECT_EQ(m().NBAR, 0);
    EXPECT_EQ(drawStruCalls, calls);
    QTest::mouseMove(surface, QPoint(400, 300));
    EXPECT_EQ(Form1->StatusBar2->panelText(1), QString());  // no model position
    drag(Qt::MiddleButton, QPoint(100, 100), QPoint(200, 150));
    EXPECT_EQ(m().OFFX, 0.0);
    EXPECT_EQ(m().OFFY, 0.0);
}

TEST_F(MouseToolsTest, MiddleButtonPansAndEndsInMoveView) {
    m().ZOOM = 2.0;
    addBar(0, 0);
    find<QToolButton>(Form1, "SpeedButton11")->click();
    const QPoint before = at(0, 0);
    const int calls = drawStruCalls;
    QTest::mousePress(surface, Qt::MiddleButton, Qt::NoModifier, QPoint(300, 300));
    EXPECT_EQ(m().MOUSE_MODE, zor::MOUSE_PANNING);
    QTest::mouseMove(surface, QPoint(320, 290));
    QTest::mouseMove(surface, QPoint(340, 280));
    EXPECT_EQ(drawStruCalls, calls + 2);  // each step repaints
    QTest::mouseRelease(surface, Qt::MiddleButton, Qt::NoModifier, QPoint(340, 280));
    EXPECT_EQ(m().MOUSE_MODE, zor::MOUSE_MOVE_VIEW);
    EXPECT_EQ(m().NBAR, 1);  // the release ended the pan, it added no bar
    EXPECT_DOUBLE_EQ(m().OFFX, -20.0);
    EXPECT_DOUBLE_EQ(m().OFFY, -10.0);
    EXPECT_EQ(at(0, 0) - before, QPoint(40, -20));  // the section followed the cursor

    // In the move-view tool a left press pans as well.
    drag(Qt::LeftButton, QPoint(300, 300), QPoint(290, 300));
    EXPECT_DOUBLE_EQ(m().OFFX, -15.0);
    EXPECT_EQ(m().MOUSE_MODE, zor::MOUSE_MOVE_VIEW);
}

TEST_F(MouseToolsTest, MoveViewToolKeepsTheSelection) {
    m().NSEL = 1;
    m().SEL[1] = 1;
    find<QToolButton>(Form1, "ToolButton16")->click();
    EXPECT_EQ(m().MOUSE_MODE, zor::MOUSE_MOVE_VIEW);
    EXPECT_EQ(toolPanel(), QStringLiteral("Move View"));
    EXPECT_EQ(m().NSEL, 1);
}

TEST_F(MouseToolsTest, ReadOutShowsWholeMillimetresFromTheSectionCentre) {
    // The pixel p shows the point 12.6 mm right of and 3.4 mm below the centre.
    const QPoint p(W / 2 + 12, H / 2 + 4);
    m().OFFX = 12.6 - (p.x() - W / 2.0);
    m().OFFY = -3.4 - (H / 2.0 - p.y());
    m().CENX = 1000;  // the read-out is measured from the centre, not the model origin
    QTest::mouseMove(surface, p);
    EXPECT_EQ(Form1->StatusBar2->panelText(1), QStringLiteral("X=13.00,Y=-3.00[mm]"));
}

TEST_F(MouseToolsTest, DeleteKeyDeletesTheSelectedBarsAlsoFromTheMeshSizeField) {
    for (int i = 0; i < 4; ++i) addBar(10.0 * i, 0);
    m().SEL[1] = 2;
    m().SEL[2] = 4;
    m().NSEL = 2;
    int clicks = 0;
    QObject::connect(Form1->SpeedButton10, &QToolButton::clicked, [&] { ++clicks; });
    Form1->Edit1->setFocus();
    Form1->Edit1->setCursorPosition(0);
    QTest::keyClick(Form1->Edit1, Qt::Key_Delete);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(m().NBAR, 2);
    EXPECT_EQ(m().NSEL, 0);
    EXPECT_EQ(Form1->Edit1->text(), QStringLiteral("00"));  // the field got the key as well

    // A control that ignores the key passes it on to its parents; it is still seen once.
    m().SEL[1] = 1;
    m().NSEL = 1;
    Form1->ComboBox2->setFocus();
    QTest::keyClick(Form1->ComboBox2, Qt::Key_Delete);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(m().NBAR, 1);
    QTest::keyClick(Form1->ComboBox2, Qt::Key_A);
    EXPECT_EQ(clicks, 2);
}

// The tool bar, the command panel and the status bars lie over the drawing surface; a
// click on them that they do not use must not reach the view's mouse rules.
struct ControlPlace {
    const char* control;
    // A point inside the control, from its bottom-right corner when negative.
    QPoint at;
};
void PrintTo(const ControlPlace& p, std::ostream* os) { *os << p.control; }

class ClicksOnTheControls : public MouseToolsTest, public ::testing::WithParamInterface<ControlPlace> {
protected:
    QWidget* control() {
        const ControlPlace& p = GetParam();
        QWidget* c = find<QWidget>(Form1, p.control);
        return c;
    }
    // The point in the control's coordinates.
    QPoint place() {
        const QPoint a = GetParam().at;
        const QSize s = control()->size();
        return {a.x() < 0 ? s.width() + a.x() : a.x(), a.y() < 0 ? s.height() + a.y() : a.y()};
    }
    // Press or release on the deepest widget at that point, as the user's click would.
    void mouse(bool press, Qt::MouseButton button) {
        QWidget* c = control();
        QWidget* target = c->childAt(place());
        if (!target) target = c;
        const QPoint local = target->mapFrom(c, place());
        if (press) QTest::mousePress(target, button, Qt::NoModifier, local);
        else QTest::mouseRelease(target, button, Qt::NoModifier, local);
    }
    void click(Qt::MouseButton button) {
        mouse(true, button);
        mouse(false, button);
    }
};

TEST_P(ClicksOnTheControls, DoNotReachTheView) {
    ASSERT_NE(control(), nullptr);
    find<QToolButton>(Form1, "SpeedButton11")->click();  // add bars
    click(Qt::LeftButton);
    EXPECT_EQ(m().NBAR, 0);

    m().NSEL = 1;
    m().SEL[1] = 1;
    click(Qt::RightButton);
    EXPECT_EQ(m().MOUSE_MODE, zor::MOUSE_ADD_BAR);
    EXPECT_EQ(m().NSEL, 1);

    find<QToolButton>(Form1, "SpeedButton8")->click();  // select
    mouse(true, Qt::LeftButton);
    EXPECT_EQ(m().MOUSE_MODE, zor::MOUSE_SELECT);  // no band started
    mouse(false, Qt::LeftButton);

    find<QToolButton>(Form1, "ToolButton16")->click();  // move view
    mouse(true, Qt::MiddleButton);
    EXPECT_EQ(m().MOUSE_MODE, zor::MOUSE_MOVE_VIEW);
    mouse(false, Qt::MiddleButton);
    EXPECT_TRUE(messages.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(MainWindow, ClicksOnTheControls,
                         ::testing::Values(ControlPlace{"Panel1", QPoint(40, -20)},  // below the "Section" page's groups
                                           ControlPlace{"ToolBar1", QPoint(-20, 10)},  // the tool bar's empty end
                                           ControlPlace{"StatusBar2", QPoint(-30, 5)},
                                           ControlPlace{"StatusBar1", QPoint(120, 5)}),
                         [](const auto& info) { return std::string(info.param.control); });

// A press on the view that is dragged over the panel stays the view's: the band ends there.
TEST_F(MouseToolsTest, ABandDraggedOverThePanelEndsThere) {
    const QPoint panel = Form1->Panel1->mapTo(surface, QPoint(20, 300));
    const zor::TPOS inside = zor::screenToModel(m(), W, H, panel.x() - 30, panel.y() - 30);
    addBar(inside.X, inside.Y);
    find<QToolButton>(Form1, "SpeedButton8")->click();
    drag(Qt::LeftButton, panel - QPoint(60, 60), panel);
    EXPECT_EQ(selection(), std::vector<int>{1});
}
