#include <gtest/gtest.h>

#include "analysis/solver.h"
#include "app/dialogs.h"
#include "model/engine_message.h"
#include "support/gui_fixture.h"

using zor::test::GuiTest;

// An engine routine's message box comes before the error that ends the command.
TEST_F(GuiTest, EngineMessagesShowInTheProgramsMessageBox) {
    zor::ui::guard([&] { zor::CALC_LOAD_FRACTION(m(), 100, 0, 0); });
    EXPECT_EQ(messages, (QStringList{QStringLiteral("Singular matrix."), QStringLiteral("Floating point division by zero")}));
}

// The engine's boxes become the program's at start-up, not before: until then the
// engine's messages go nowhere.
TEST(EngineMessages, ReachTheProgramsBoxOnlyOnceStartUpSaysSo) {
    QStringList shown;
    zor::ui::dialogHooks().message = [&](const QString& text) { shown.push_back(text); };
    zor::engineMessage("before");
    EXPECT_TRUE(shown.isEmpty());
    zor::ui::showEngineMessages();
    zor::engineMessage("after");
    EXPECT_EQ(shown, QStringList{QStringLiteral("after")});
    zor::engineMessageSink() = nullptr;
    zor::ui::dialogHooks() = zor::ui::DialogHooks{};
}
