#include <gtest/gtest.h>

#include "analysis/solver.h"
#include "app/dialogs.h"
#include "support/gui_fixture.h"

using zor::test::GuiTest;

// An engine routine's message box comes before the error that ends the command.
TEST_F(GuiTest, EngineMessagesShowInTheProgramsMessageBox) {
    zor::ui::guard([&] { zor::CALC_LOAD_FRACTION(m(), 100, 0, 0); });
    EXPECT_EQ(messages, (QStringList{QStringLiteral("Singular matrix."), QStringLiteral("Floating point division by zero")}));
}
