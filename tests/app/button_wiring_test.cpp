// Every button of a secondary window runs its handler through the error guard, and only
// there: a handler called from code lets the platform's error through to its caller, while
// a click shows it in a box.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <string>

#include "analysis/ui/settings_window.h"
#include "builders/ui/steel_section_window.h"
#include "builders/ui/typical_section_window.h"
#include "model/platform_error.h"
#include "reports/ui/analysis_window.h"
#include "reports/ui/load_window.h"
#include "reports/ui/radio_group.h"
#include "support/gui_fixture.h"

using zor::test::GuiTest;

namespace {

// One row per secondary-window button. button returns the widget to click, handler calls its click
// handler directly, and error is the text that both paths must produce.
struct WiringCase {
    const char* name;
    std::function<void()> arrange;  // input the handler refuses
    std::function<QPushButton*()> button;
    std::function<void()> handler;
    const char* error;
};

// Gives gtest the case's name when it prints the parameter.
std::ostream& operator<<(std::ostream& os, const WiringCase& c) { return os << c.name; }

class ButtonWiring : public GuiTest, public ::testing::WithParamInterface<WiringCase> {};

// The handler runs twice. When called directly, the PlatformError must escape to this caller. When
// clicked, the guard must turn the same error into a message. thrown stays empty if nothing
// escapes, so a handler that swallows its own error fails the first check.
TEST_P(ButtonWiring, TheClickGuardsTheHandlerLetsTheErrorThrough) {
    GetParam().arrange();
    std::string thrown;
    try {
        GetParam().handler();
    } catch (const zor::PlatformError& e) {
        thrown = e.text();
    }
    EXPECT_EQ(thrown, GetParam().error);
    // Clearing first keeps the direct call's side effects out of the list, and then the last
    // message shown by the click is compared.
    messages.clear();
    GetParam().button()->click();
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_EQ(messages.back(), QString::fromStdString(GetParam().error));
}

// FORCE[0] is left blank because combinations are indexed from 1 to NFORCE.
void addCombination() {
    zor::ui::model().FORCE = {zor::TFORCE{}, zor::TFORCE{-100, 1, 2, "A", 0}};
    zor::ui::model().NFORCE = 1;
}

// Several inputs use the letter O where a zero would go ("3O", "8OO", "2OO"), so they read like
// numbers yet fail to parse.
INSTANTIATE_TEST_SUITE_P(
    SecondaryWindows, ButtonWiring,
    ::testing::Values(
        WiringCase{"run_pm_curve",
                   [] {
                       // With item 2 chosen, the P-M run parses Edit1, and that parse refuses
                       // "4x5".
                       Form3->RadioGroup1->setItemIndex(2);
                       Form3->Edit1->setText(QStringLiteral("4x5"));
                   },
                   [] { return Form3->Button3; }, [] { Form3->Button3Click(); }, "'4x5' is not a valid floating point value"},
        WiringCase{"run_mm_curve", [] { Form3->Edit2->setText(QStringLiteral("lots")); }, [] { return Form3->Button4; },
                   [] { Form3->Button4Click(); }, "'lots' is not a valid floating point value"},
        WiringCase{"check_member", addCombination, [] { return Form9->Button4; }, [] { Form9->Button4Click(); },
                   "The section has no fibre that can carry load (no concrete, no steel and no bar larger than 0 mm): build "
                   "one, then mesh it (Fiber Section Mesh)."},
        WiringCase{"general_setting_okay", [] { Form8->Edit1->setText(QStringLiteral("3O")); },
                   [] { return Form8->Button1; }, [] { Form8->Button1Click(); }, "'3O' is not a valid integer value"},
        WiringCase{"typical_section_gen_section", [] { Form2->KEdit1->setText(QStringLiteral("8OO")); },
                   [] { return Form2->Button1; }, [] { Form2->Button1Click(); },
                   "'8OO' is not a valid floating point value"},
        WiringCase{"steel_section_gen_section", [] { Form13->KEdit1->setText(QStringLiteral("2OO")); },
                   [] { return Form13->Button1; }, [] { Form13->Button1Click(); },
                   "'2OO' is not a valid floating point value"}),
    [](const ::testing::TestParamInfo<WiringCase>& info) { return std::string(info.param.name); });

}  // namespace
