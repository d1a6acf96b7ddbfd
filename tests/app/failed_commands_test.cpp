// A command that changed the model and then stopped on an error: the view and its
// status counters show the model as it is before the error box comes up.
#include <gtest/gtest.h>

#include <QEvent>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include "app/section_surface.h"
#include "builders/ui/typical_section_window.h"
#include "model/platform_error.h"
#include "support/gui_fixture.h"

namespace {

// Counts the paintings of a widget.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* w) { w->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
};

class FailedCommands : public zor::test::GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        Form1->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
        // What the view and the status bar showed when the error box came up.
        zor::ui::dialogHooks().error = [this](const QString& text) {
            messages << text;
            fibresShownAtTheBox << Form1->StatusBar1->panelText(3);
            paintsBeforeTheBox << counter->paints;
        };
    }
    std::unique_ptr<PaintCounter> counter;
    QStringList fibresShownAtTheBox;
    QList<int> paintsBeforeTheBox;
};

}  // namespace

TEST_F(FailedCommands, AFailedMeshShowsTheMeshAsItWasAtOnce) {
    Form1->SpeedButton1->click();
    Form2->Button1Click();  // the default column
    Form1->Edit1->setText(QStringLiteral("50"));
    Form1->SpeedButton3->click();
    const int fibres = m().NFIB;
    ASSERT_GT(fibres, 100);
    ASSERT_EQ(Form1->StatusBar1->panelText(3), QString::number(fibres));

    counter = std::make_unique<PaintCounter>(Form1->surface());
    Form1->Edit1->setText(QStringLiteral("0"));
    Form1->SpeedButton3->click();
    EXPECT_EQ(messages, QStringList{QStringLiteral("Mesh size must be greater than 0")});
    EXPECT_EQ(m().NFIB, fibres);
    EXPECT_EQ(fibresShownAtTheBox, QStringList{QString::number(fibres)});
    ASSERT_EQ(paintsBeforeTheBox.size(), 1);
    EXPECT_GT(paintsBeforeTheBox[0], 0);
}

// One mechanism for every command the guard runs, whatever window it belongs to.
TEST_F(FailedCommands, AnyCommandThatStopsOnAnErrorRepaintsTheView) {
    Form1->ADD_SINGLE_REBAR(0, 0, 20);
    Form1->DRAW_STRU();
    const int draws = drawStruCalls;
    counter = std::make_unique<PaintCounter>(Form1->surface());
    zor::ui::guard([&] {
        Form1->ADD_SINGLE_REBAR(100, 0, 20);
        throw zor::PlatformError("Floating point overflow");
    });
    EXPECT_EQ(Form1->StatusBar1->panelText(7), QStringLiteral("2"));
    ASSERT_EQ(paintsBeforeTheBox.size(), 1);
    EXPECT_GT(paintsBeforeTheBox[0], 0);
    EXPECT_EQ(drawStruCalls, draws);  // not the command's own repaint

    // A command that ends normally repaints only when it says so.
    const int paints = counter->paints;
    zor::ui::guard([] {});
    EXPECT_EQ(counter->paints, paints);
}
