// The keyboard in the secondary windows: Enter presses the default button (or the button
// that has the focus), Esc closes the window.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "analysis/ui/settings_window.h"
#include "app/secondary_window.h"
#include "builders/ui/steel_section_window.h"
#include "builders/ui/typical_section_window.h"
#include "exchange/ui/tables_window.h"
#include "reports/ui/analysis_window.h"
#include "reports/ui/load_window.h"
#include "reports/ui/printer_window.h"
#include "support/gui_fixture.h"
#include "workspace/ui/about_window.h"
#include "workspace/ui/bar_diameter_window.h"
#include "workspace/ui/bars_along_line_window.h"
#include "workspace/ui/display_window.h"
#include "workspace/ui/material_window.h"
#include "workspace/ui/move_bars_window.h"

using zor::test::GuiTest;

namespace {

// Maps a form number to its window; entries 0 and 1 are null, so n must be 2..14.
zor::ui::SecondaryWindow* secondaryWindow(int n) {
    zor::ui::SecondaryWindow* const windows[] = {nullptr, nullptr, Form2, Form3, Form4,  Form5,  Form6, Form7,
                                                 Form8,   Form9,   Form10, Form11, Form12, Form13, Form14};
    return windows[n];
}

// One Enter-key case: name gives the test its name, and form is the number passed to
// secondaryWindow.
struct EnterCase {
    const char* name;
    int form;
    const char* focus;   // the control that has the focus, nullptr: the window itself
    const char* button;  // the button Enter presses
};

// Printing the name makes gtest's failure output identify the case.
std::ostream& operator<<(std::ostream& os, const EnterCase& c) { return os << c.name; }

class EnterKey : public GuiTest, public ::testing::WithParamInterface<EnterCase> {};

TEST_P(EnterKey, PressesTheDefaultButton) {
    zor::ui::SecondaryWindow* window = secondaryWindow(GetParam().form);
    window->Show();
    auto* button = find<QPushButton>(window, GetParam().button);
    // Every push button in the window gets a spy, so the test can prove that exactly one button
    // was clicked. QSignalSpy is a QObject and cannot be copied, so each is held through
    // unique_ptr.
    std::vector<std::unique_ptr<QSignalSpy>> clicks;
    const QList<QPushButton*> buttons = window->findChildren<QPushButton*>();
    for (QPushButton* b : buttons) clicks.push_back(std::make_unique<QSignalSpy>(b, &QPushButton::clicked));
    // With no focus name, the key goes to the window itself.
    QWidget* focus = GetParam().focus ? find<QWidget>(window, GetParam().focus) : window;
    focus->setFocus();
    QTest::keyClick(focus, Qt::Key_Return);
    // That button was pressed, and no other.
    for (qsizetype i = 0; i < buttons.size(); ++i) {
        // The expected button must have been clicked once and every other button never.
        EXPECT_EQ(clicks[static_cast<std::size_t>(i)]->count(), buttons[i] == button ? 1 : 0)
            << buttons[i]->objectName().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Windows, EnterKey,
    ::testing::Values(EnterCase{"typical_section_gen_section", 2, "KEdit1", "Button1"},
                      EnterCase{"steel_section_gen_section", 13, "KEdit1", "Button1"},
                      EnterCase{"general_setting_okay", 8, "Edit1", "Button1"},
                      EnterCase{"material_modify", 4, "Edit3", "Button2"},
                      EnterCase{"bar_diameter_assign", 6, "Edit1", "Button1"},
                      EnterCase{"bars_along_line_add", 11, "Edit1", "Button1"},
                      EnterCase{"about_ok", 12, nullptr, "Button1"},
                      // a button with the focus takes Enter itself
                      EnterCase{"focused_close_button", 2, "Button2", "Button2"}),
    [](const ::testing::TestParamInfo<EnterCase>& info) { return std::string(info.param.name); });

class EscapeKey : public GuiTest, public ::testing::WithParamInterface<int> {};

TEST_P(EscapeKey, ClosesTheWindow) {
    zor::ui::SecondaryWindow* window = secondaryWindow(GetParam());
    window->Show();
    ASSERT_TRUE(window->isVisible());
    // Esc goes to the focused control if there is one, and otherwise to the window.
    QWidget* focus = window->focusWidget() ? window->focusWidget() : window;
    QTest::keyClick(focus, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    // The parent is still set, so the window was hidden, not deleted.
    EXPECT_NE(window->parentWidget(), nullptr);  // hidden, not destroyed
    EXPECT_TRUE(messages.isEmpty());
}

// Range(2, 15) is half-open and gives 2..14, exactly the non-null entries of secondaryWindow.
INSTANTIATE_TEST_SUITE_P(Windows, EscapeKey, ::testing::Range(2, 15),
                         [](const ::testing::TestParamInfo<int>& info) { return "Form" + std::to_string(info.param); });

}  // namespace
