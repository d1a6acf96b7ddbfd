/*
 * Tests the printer settings window Form10 against the one printer the whole program shares. The
 * fixture resets that printer before each test, then each test clicks the window's buttons and
 * reads the printer and the read-only edit back. The setup dialog is either swapped for a hook
 * that plays the user's choice, or opened for real and cancelled from a zero-delay timer.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>

#include "reports/ui/printer_window.h"
#include "reports/ui/program_printer.h"
#include "support/gui_fixture.h"

using zor::test::GuiTest;

namespace {

// The program's printer on PDF output, A4 landscape at 300 dots per inch.
class PrinterWindowTest : public GuiTest {
protected:
    // programPrinter() returns a reference to one shared printer, so each test starts by resetting
    // it. Otherwise a test that leaves it at 1200 dpi or portrait would change the results of the
    // next one.
    void SetUp() override {
        GuiTest::SetUp();
        QPrinter& p = printer();
        // The tests that cancel the setup dialog expect this file name to be left unchanged.
        p.setOutputFileName(QStringLiteral("/tmp/unused.pdf"));
        p.setPageSize(QPageSize(QPageSize::A4));
        p.setPageOrientation(QPageLayout::Landscape);
        // Button4 later shows this value as "300" in Edit1.
        p.setResolution(300);
    }
    static QPrinter& printer() { return zor::ui::programPrinter(); }
    QPushButton* button(const char* name) { return find<QPushButton>(Form10, name); }
};

}  // namespace

TEST_F(PrinterWindowTest, Components) {
    EXPECT_EQ(Form10->windowTitle(), QStringLiteral("Printer Setting"));
    const struct {
        const char* name;
        const char* caption;
    } captions[] = {{"Label1", "Set PDF Printer"}, {"Label2", "Set 1200 dpi"}, {"Label3", "DPI"}};
    // The captions are Latin-1 C strings, so each is converted before it is compared with the
    // label's QString.
    for (const auto& c : captions) EXPECT_EQ(find<QLabel>(Form10, c.name)->text(), QString::fromLatin1(c.caption));
    EXPECT_EQ(button("Button2")->text(), QStringLiteral("Set Printer"));
    EXPECT_EQ(button("Button3")->text(), QStringLiteral("Set Resolution = 1200"));
    EXPECT_EQ(button("Button4")->text(), QStringLiteral("Check Printer DPI"));
    EXPECT_EQ(button("Button1")->text(), QStringLiteral("CLOSE"));
    auto* edit = find<QLineEdit>(Form10, "Edit1");
    EXPECT_TRUE(edit->text().isEmpty());
    EXPECT_TRUE(edit->isReadOnly());
    // The edit is read-only and only ever shows the DPI, painted on a yellow (255, 255, 0) base.
    EXPECT_EQ(edit->palette().color(QPalette::Base), QColor(255, 255, 0));
}

// The page settings go back to the printer's defaults (portrait), then 1200 dpi; the
// horizontal resolution read back shows it.
TEST_F(PrinterWindowTest, SetResolutionThenCheckTheDpi) {
    // Before any change this reads the 300 dpi set in SetUp.
    button("Button4")->click();
    EXPECT_EQ(Form10->Edit1->text(), QStringLiteral("300"));
    button("Button3")->click();
    // SetUp chose landscape, so reading portrait here shows that Button3 resets the page settings
    // before it sets the resolution.
    EXPECT_EQ(printer().pageLayout().orientation(), QPageLayout::Portrait);
    EXPECT_EQ(printer().resolution(), 1200);
    EXPECT_EQ(printer().outputFormat(), QPrinter::PdfFormat);
    button("Button4")->click();
    EXPECT_EQ(Form10->Edit1->text(), QStringLiteral("1200"));
    // Again on a printer at 1200 dpi: the orientation chosen since still gives way.
    printer().setPageOrientation(QPageLayout::Landscape);
    button("Button3")->click();
    EXPECT_EQ(printer().pageLayout().orientation(), QPageLayout::Portrait);
    EXPECT_EQ(printer().resolution(), 1200);
    // Neither click may have raised a message through the fixture.
    EXPECT_TRUE(messages.isEmpty());
}

// Confirming the setup dialog keeps what was chosen in it; cancelling puts everything
// back, whatever the dialog had changed on the way.
TEST_F(PrinterWindowTest, SetPrinterKeepsAConfirmedChoiceOnly) {
    // The hook stands in for the setup dialog: it changes the printer it is given and returns true
    // as if the user confirmed.
    zor::ui::dialogHooks().printerSetup = [](QPrinter& p) {
        p.setPageOrientation(QPageLayout::Portrait);
        p.setOutputFileName(QStringLiteral("/tmp/chosen.pdf"));
        return true;
    };
    button("Button2")->click();
    EXPECT_EQ(printer().pageLayout().orientation(), QPageLayout::Portrait);
    EXPECT_EQ(printer().outputFileName(), QStringLiteral("/tmp/chosen.pdf"));

    // This hook changes four settings and then returns false as if cancelled. The checks below
    // find all four back at their values after the first confirm, so the window must save the
    // whole setup before the dialog runs.
    zor::ui::dialogHooks().printerSetup = [](QPrinter& p) {
        p.setPageOrientation(QPageLayout::Landscape);
        p.setPageSize(QPageSize(QPageSize::Letter));
        p.setResolution(600);
        p.setOutputFileName(QString());
        return false;
    };
    button("Button2")->click();
    EXPECT_EQ(printer().pageLayout().orientation(), QPageLayout::Portrait);
    EXPECT_EQ(printer().pageLayout().pageSize().id(), QPageSize::A4);
    EXPECT_EQ(printer().resolution(), 300);
    EXPECT_EQ(printer().outputFormat(), QPrinter::PdfFormat);
    EXPECT_EQ(printer().outputFileName(), QStringLiteral("/tmp/chosen.pdf"));
    EXPECT_TRUE(messages.isEmpty());
}

// The real dialog, cancelled.
TEST_F(PrinterWindowTest, TheSetupDialogCancelledChangesNothing) {
    QString title, confirm;
    // The click blocks in the modal dialog's event loop, and this zero-delay timer runs inside
    // that loop. If no modal widget is active, nothing is recorded and the title check fails.
    QTimer::singleShot(0, [&] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            title = dialog->windowTitle();
            if (auto* buttons = dialog->findChild<QDialogButtonBox*>())
                confirm = buttons->button(QDialogButtonBox::Ok)->text();
            static_cast<QDialog*>(dialog)->reject();
        }
    });
    button("Button2")->click();
    EXPECT_EQ(title, QStringLiteral("Printer Setup"));
    EXPECT_EQ(confirm, QStringLiteral("OK"));
    // The rejected dialog leaves every SetUp value in place.
    EXPECT_EQ(printer().pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(printer().resolution(), 300);
    EXPECT_EQ(printer().outputFileName(), QStringLiteral("/tmp/unused.pdf"));
}

// CLOSE only hides the window: after Show again, Edit1 still holds the "300" written before
// closing.
TEST_F(PrinterWindowTest, CloseHidesAndKeepsTheText) {
    Form10->Show();
    button("Button4")->click();
    button("Button1")->click();
    EXPECT_FALSE(Form10->isVisible());
    Form10->Show();
    EXPECT_EQ(Form10->Edit1->text(), QStringLiteral("300"));
}
