/*
 * Checks the application's state once the fixture has built its windows: the order in which they
 * are created, their captions, and the default controls, menus and shortcuts of the main window
 * Form1. It also checks the command guard, which turns each exception into one box and then
 * returns, and the hooks that route that box and plain messages. Further tests cover how secondary
 * windows are owned, how the rebar selection decides whether two commands open their windows, the
 * splash screen's timing and CPU use, closing, and the separation between the screen's and the C
 * library's number formats. Most tests read lists the fixture keeps, named messages and questions.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <new>
#include <vector>

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QWindow>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "analysis/ui/settings_window.h"
#include "app/section_surface.h"
#include "app/splash_window.h"
#include "builders/ui/steel_section_window.h"
#include "builders/ui/typical_section_window.h"
#include "exchange/ui/tables_window.h"
#include "model/platform_error.h"
#include "reports/ui/analysis_window.h"
#include "reports/ui/load_window.h"
#include "reports/ui/printer_window.h"
#include "support/gui_fixture.h"
#include "support/locale_scope.h"
#include "workspace/ui/about_window.h"
#include "workspace/ui/bar_diameter_window.h"
#include "workspace/ui/bars_along_line_window.h"
#include "workspace/ui/display_window.h"
#include "workspace/ui/material_window.h"
#include "workspace/ui/move_bars_window.h"

using zor::test::GuiTest;

// The window list must be exactly TForm1..TForm15 in order, and each window in the table must have
// its caption and be hidden.
TEST_F(GuiTest, WindowsAreCreatedHiddenInOrderWithTheirCaptions) {
    const std::vector<std::string> order = {"TForm1", "TForm2", "TForm3", "TForm4", "TForm5",
                                            "TForm6", "TForm7", "TForm8", "TForm9", "TForm10",
                                            "TForm11", "TForm12", "TForm13", "TForm14", "TForm15"};
    EXPECT_EQ(zor::ui::windowCreationOrder(), order);
    // The captions are compared exactly, so every character counts, including the trailing space
    // in Form8's.
    const struct { QWidget* w; const char* caption; } windows[] = {
        {Form1, "ZOR Section v1.0 (2021-08-18)"},
        {Form2, "Build Typical Section"},
        {Form3, "P-M/Myy-Mzz Curve Analysis"},
        {Form4, "Concrete and Steel Material"},
        {Form5, "Display Setting"},
        {Form6, "Assign Rebar Diameter"},
        {Form7, "Move Rebars"},
        {Form8, "General Setting "},
        {Form9, "Import Column internal Force"},
        {Form10, "Printer Setting"},
        {Form11, "Add Rebar From Start Point to End Point"},
        {Form13, "Build Steel Section"},
        {Form14, "Export Data"},
    };
    for (const auto& w : windows) {
        // This stops at a null window, because the next line would dereference it.
        ASSERT_NE(w.w, nullptr);
        EXPECT_EQ(w.w->windowTitle(), QString::fromLatin1(w.caption));
        EXPECT_FALSE(w.w->isVisible()) << w.caption;
    }
    // Form15 and Form12 have no caption row in the table, so only their hidden state is checked.
    EXPECT_FALSE(Form15->isVisible());
    EXPECT_FALSE(Form12->isVisible());
}

// The application's title, which titles every message box, as the program fixes it.
TEST(ApplicationTitle, IsTheProgramsNameAndVersion) {
    EXPECT_EQ(zor::ui::APP_TITLE, QStringLiteral("ZOR Section v1.0"));
}

TEST_F(GuiTest, MainWindowComponents) {
    QWidget* w = Form1;
    auto* concrete = find<QComboBox>(w, "ComboBox2");
    // ComboBox2 must hold 17 concrete grades, with the first one selected.
    ASSERT_EQ(concrete->count(), 17);
    // Each item text ends in a tab, so comparing against "C20" alone would fail.
    EXPECT_EQ(concrete->itemText(0), QStringLiteral("C20\t"));
    EXPECT_EQ(concrete->itemText(16), QStringLiteral("C100\t"));
    EXPECT_EQ(concrete->currentIndex(), 0);
    // ComboBox1 and ComboBox3 must hold the same five-item list, each with its first item
    // selected.
    for (const char* name : {"ComboBox1", "ComboBox3"}) {
        auto* steel = find<QComboBox>(w, name);
        ASSERT_EQ(steel->count(), 5);
        EXPECT_EQ(steel->itemText(0), QStringLiteral("STEEL1"));
        EXPECT_EQ(steel->itemText(4), QStringLiteral("STEEL5"));
        EXPECT_EQ(steel->currentIndex(), 0);
    }
    EXPECT_EQ(find<QLineEdit>(w, "Edit1")->text(), QStringLiteral("100"));
    for (const char* name : {"Edit2", "Edit3", "Edit4", "Edit5", "Edit6"}) {
        // Edit2 to Edit6 start read-only and empty; only Edit1 has a starting value.
        EXPECT_TRUE(find<QLineEdit>(w, name)->isReadOnly()) << name;
        EXPECT_TRUE(find<QLineEdit>(w, name)->text().isEmpty()) << name;
    }

    auto* bar1 = find<zor::ui::TStatusBar>(w, "StatusBar1");
    // The panels alternate between a label and the value after it: for example, panel 2 "Num of
    // Fibers" is 100 wide, and panel 3, which holds its count, is 50 wide.
    const struct { int width; const char* text; } panels1[] = {
        {100, "Operation"}, {150, ""}, {100, "Num of Fibers"}, {50, ""}, {100, "Points of Poly"},
        {50, ""}, {100, "Num of Rebars"}, {50, ""}, {100, "Select Bars"}, {50, ""},
        {150, ""},  // whether the mesh is out of date, once there is one
    };
    // The count is asserted first, so the loop's indices 0..10 stay in range for both the bar and
    // panels1.
    ASSERT_EQ(bar1->panelCount(), 11);
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(bar1->panelWidth(i), panels1[i].width) << i;
        EXPECT_EQ(bar1->panelText(i), QString::fromLatin1(panels1[i].text)) << i;
    }
    auto* bar2 = find<zor::ui::TStatusBar>(w, "StatusBar2");
    ASSERT_EQ(bar2->panelCount(), 3);
    EXPECT_EQ(bar2->panelText(0), QStringLiteral("Mouse Point"));
    EXPECT_EQ(bar2->panelWidth(1), 200);
    // The third panel of StatusBar2 must start as a null QString, which is empty.
    EXPECT_EQ(bar2->panelText(2), QString());  // where a printed PDF file goes, once there is one

    auto* pages = find<QTabWidget>(w, "PageControl1");
    // Three tabs, and Section is selected at start.
    ASSERT_EQ(pages->count(), 3);
    EXPECT_EQ(pages->tabText(0), QStringLiteral("Section"));
    EXPECT_EQ(pages->tabText(1), QStringLiteral("Rebar"));
    EXPECT_EQ(pages->tabText(2), QStringLiteral("CAD"));
    EXPECT_EQ(pages->currentIndex(), 0);
    EXPECT_EQ(find<QWidget>(w, "Panel1")->width(), 276);

    // Rows follow the toolbar's order rather than the numbers in the names, so SpeedButton4 comes
    // right after SpeedButton1.
    const struct { const char* name; const char* caption; } speed[] = {
        {"SpeedButton1", "Build Typical Section"}, {"SpeedButton4", "Build Steel Section"},
        {"SpeedButton2", "Run PMM Analysis"}, {"SpeedButton3", "Fiber Section Mesh"},
        {"SpeedButton5", "Delete All Section"}, {"SpeedButton6", "Delete All Mesh"},
        {"SpeedButton7", "Delete Steel Section"}, {"SpeedButton8", "Select the Rebars"},
        {"SpeedButton9", "Assign Rebar Properties"}, {"SpeedButton10", "Delete Selected Rebars"},
        {"SpeedButton11", "Add Singln Point Rebar"}, {"SpeedButton16", "Add Along Line Rebars"},
        {"SpeedButton12", "Aligning Rebars along X"}, {"SpeedButton13", "Aligning Rebars along Y"},
        {"SpeedButton14", "Aligning Rebar along Dir"}, {"SpeedButton15", "Move/Replicate Rebars"},
        {"SpeedButton17", "Import Section From CAD (2016)"}, {"SpeedButton18", "Import From DXF File"},
        {"SpeedButton19", "Export to DXF File"},
    };
    for (const auto& s : speed) EXPECT_EQ(find<QToolButton>(w, s.name)->text(), QString::fromLatin1(s.caption));

    // There are 33 tool buttons, and each must be 27 by 26 with a non-null icon.
    for (const char* name : {"ToolButton1", "ToolButton2", "ToolButton3", "ToolButton6", "ToolButton17",
                             "ToolButton12", "ToolButton16", "ToolButton7", "ToolButton9", "ToolButton10",
                             "ToolButton11", "ToolButton15", "ToolButton13", "ToolButton24", "ToolButton20",
                             "ToolButton18", "ToolButton21", "ToolButton23", "ToolButton14", "ToolButton37",
                             "ToolButton38", "ToolButton25", "ToolButton8", "ToolButton34", "ToolButton33",
                             "ToolButton27", "ToolButton36", "ToolButton31", "ToolButton32", "ToolButton35",
                             "ToolButton29", "ToolButton30", "ToolButton28"}) {
        auto* b = find<QToolButton>(w, name);
        EXPECT_EQ(b->size(), QSize(27, 26)) << name;
        EXPECT_FALSE(b->icon().isNull()) << name;
        // A button may keep a text only if its style is icon-only, so that no caption is ever
        // drawn.
        EXPECT_TRUE(b->text().isEmpty() || b->toolButtonStyle() == Qt::ToolButtonIconOnly) << name;
    }
    // The AutoCAD picture sits on the AutoCAD import, the align-along-a-direction one on that command.
    EXPECT_EQ(find<QToolButton>(w, "ToolButton14")->property("picture").toString(), QStringLiteral("autocad"));
    EXPECT_EQ(find<QToolButton>(w, "ToolButton28")->property("picture").toString(), QStringLiteral("aligndir"));
}

TEST_F(GuiTest, MainMenuItemsAndShortcuts) {
    // An empty string marks a separator, because separators are read back below as QString().
    const struct { const char* menu; QStringList items; } menus[] = {
        {"File1", {"New Section", "Open Section", "Save Section", "", "Close"}},
        {"Define1", {"Material Setting", "Display Setting", "General Setting", "", "Printer Setting"}},
        {"Section1", {"Build Typical Section", "Build Steel Section", "Mesh Section", "", "Delete All Section",
                      "Delete All Mesh", "Delete Steel Section"}},
        {"Rebar1", {"Select Rebar Fibers", "Assign Rebar Properties", "", "Add Single Point Rebar",
                    "Add Along Line Rebar", "Delete Selected Rebar", "Move/Replicate Rebars", "",
                    "Aligning Rebars along X", "Aligning Rebars along Y", "Aligning Rebars Along Dir"}},
        {"CAD1", {"Import From AutoCAD", "Import DXF File", "", "Export DXF File"}},
        {"Analysis1", {"P-M Curve Analysis", "Import Loading", "", "Show Table"}},
        {"Help1", {"About ZOR-Section", "Help"}},
    };
    QStringList titles;
    // The top-level titles are read from the menu bar's actions, in order.
    for (QAction* a : Form1->menuBar()->actions()) titles << a->text();
    EXPECT_EQ(titles, QStringList({"File", "Define", "Section", "Rebar", "CAD", "Analysis", "Help"}));
    for (const auto& menu : menus) {
        QStringList items;
        // Each menu is found by its object name, and its actions are listed with separators turned
        // into empty strings.
        for (QAction* a : find<QMenu>(Form1, menu.menu)->actions()) items << (a->isSeparator() ? QString() : a->text());
        EXPECT_EQ(items, menu.items) << menu.menu;
    }
    // Ctrl+S belongs to Select Rebar Fibers, not to Save Section, and Ctrl+B belongs to Assign
    // Rebar Properties.
    EXPECT_EQ(Form1->SelectRebarFibers1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    EXPECT_EQ(Form1->AssignRebarProperties1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_B));
    // a menu item shows the picture of the tool button that runs the same command
    EXPECT_EQ(Form1->MeshSection1->property("picture"), Form1->ToolButton20->property("picture"));
}

TEST_F(GuiTest, ClientAreaAtStart) {
    Form1->show();
    // The drawing surface is measured after show().
    EXPECT_EQ(Form1->surface()->size(), QSize(1255, 710));
}

TEST_F(GuiTest, AnErrorInACommandReachesTheMessageBoxWithItsText) {
    // guard runs each lambda and catches what it throws; calling it twice shows that it returns
    // after an error, so the second error is reported too, in the same order.
    zor::ui::guard([] { throw zor::PlatformError("'abc' is not a valid floating point value"); });
    zor::ui::guard([] { throw zor::PlatformError("Floating point division by zero"); });
    EXPECT_EQ(messages, QStringList({"'abc' is not a valid floating point value", "Floating point division by zero"}));
}

// A command that runs out of memory says so in words, once, whatever asked for the memory.
TEST_F(GuiTest, RunningOutOfMemoryIsToldInWords) {
    zor::ui::guard([] { throw std::bad_alloc(); });
    // A size beyond max_size() makes the vector constructor throw std::length_error, not
    // std::bad_alloc, yet both must produce the same words.
    zor::ui::guard([] { std::vector<double>(std::vector<double>().max_size() + 1); });
    const QString words = QStringLiteral("Not enough memory for this command: it was stopped");
    EXPECT_EQ(messages, QStringList({words, words}));
}

// The guard's boxes carry the error icon, as the application's default error handler
// shows them; the program's own messages are plain boxes without an icon.
TEST_F(GuiTest, ErrorBoxesHaveTheErrorIconAndMessagesNone) {
    // Resetting the hooks to their defaults makes guard and showMessage open real QMessageBox
    // windows.
    zor::ui::dialogHooks() = zor::ui::DialogHooks{};  // the real boxes
    struct Box {
        QString text;
        QMessageBox::Icon icon;
    };
    std::vector<Box> boxes;
    // A zero-delay timer is queued before each blocking call; the box's own event loop runs it,
    // and it records the box's text and icon and then closes the box so the call returns. Without
    // it the test would block.
    auto answerTheBox = [&] {
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // the text as the box shows it
            if (box) boxes.push_back({QTextDocumentFragment::fromHtml(box->text()).toPlainText(), box->icon()});
            // Any modal widget is closed, even one that is not a QMessageBox, so the test cannot
            // stay blocked.
            if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
        });
    };
    // singleShot fires once, so the timer is armed again before each box.
    answerTheBox();
    zor::ui::guard([] { throw zor::PlatformError("Floating point division by zero"); });
    answerTheBox();
    zor::ui::showMessage(QStringLiteral("Singular matrix."));
    // The count is asserted before boxes[0] and boxes[1] are indexed.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Floating point division by zero"));
    EXPECT_EQ(boxes[0].icon, QMessageBox::Critical);
    EXPECT_EQ(boxes[1].text, QStringLiteral("Singular matrix."));
    EXPECT_EQ(boxes[1].icon, QMessageBox::NoIcon);

    // Tests that record only the messages see the errors among them.
    QStringList errors, plain;
    // With both hooks replaced, a guard error goes only to the error hook and a plain message only
    // to the message hook.
    zor::ui::dialogHooks().error = [&](const QString& text) { errors << text; };
    zor::ui::dialogHooks().message = [&](const QString& text) { plain << text; };
    zor::ui::guard([] { throw zor::PlatformError("'x' is not a valid integer value"); });
    zor::ui::showMessage(QStringLiteral("INCIRCUM - F - Points are coincident !!"));
    EXPECT_EQ(errors, QStringList{QStringLiteral("'x' is not a valid integer value")});
    EXPECT_EQ(plain, QStringList{QStringLiteral("INCIRCUM - F - Points are coincident !!")});
}

// Secondary windows are owned by the main window: modeless, yet kept in front of it.
TEST_F(GuiTest, SecondaryWindowsAreOwnedByTheMainWindow) {
    // Form1 is shown first so it has a native window handle to compare transientParent against.
    Form1->show();
    // Form2..Form14; Form15, the splash, is not among them.
    const std::vector<QWidget*> secondary = {
        Form2,  Form3,  Form4,
        Form5,  Form6,  Form7,
        Form8,  Form9,  Form10,
        Form11, Form12, Form13,
        Form14};
    for (QWidget* w : secondary) {
        EXPECT_EQ(w->parentWidget(), Form1) << w->objectName().toStdString();
        EXPECT_TRUE(w->isWindow());
        EXPECT_EQ(w->windowType(), Qt::Dialog);  // what the window manager keeps in front of its owner
        EXPECT_EQ(w->windowModality(), Qt::NonModal);
        // Showing the window creates its native window, so windowHandle() is non-null; it is
        // hidden again afterwards to leave the state as it was.
        w->show();
        ASSERT_NE(w->windowHandle(), nullptr);
        EXPECT_EQ(w->windowHandle()->transientParent(), Form1->windowHandle()) << w->objectName().toStdString();
        w->hide();
    }
}

TEST_F(GuiTest, AssignAndAlongLineOpenOnlyWithTheRightSelection) {
    QWidget* form6 = Form6;
    QWidget* form11 = Form11;
    // SEL is filled from index 1, so a selection of n uses SEL[1]..SEL[n].
    m().BAR.resize(4);
    m().NBAR = 3;
    // With a selection of 0, 1 or 3, SpeedButton16 must leave Form11 hidden; only a selection of
    // exactly 2, checked below, opens it.
    for (int n : {0, 1, 3}) {
        m().NSEL = n;
        for (int k = 1; k <= n; ++k) m().SEL[k] = k;
        Form1->SpeedButton16->click();
        EXPECT_FALSE(form11->isVisible()) << n;
    }
    // With nothing selected, neither ToolButton31 nor the Assign Rebar Properties menu item may
    // show Form6.
    m().NSEL = 0;
    Form1->ToolButton31->click();
    Form1->AssignRebarProperties1->trigger();
    EXPECT_FALSE(form6->isVisible());
    m().NSEL = 2;
    m().SEL[1] = 1;
    m().SEL[2] = 2;
    // With two selected, the menu item that adds rebars along a line opens Form11.
    Form1->AddAlongLineRebar1->trigger();
    EXPECT_TRUE(form11->isVisible());
    // With the same two selected, ToolButton31 now shows Form6.
    Form1->ToolButton31->click();
    EXPECT_TRUE(form6->isVisible());
}

TEST(Splash, ShowsItsPictureForAtLeastOneSecond) {
    // A standalone splash window, not one made by the fixture.
    TForm15 splash;
    EXPECT_EQ(splash.size(), QSize(665, 274));
    ASSERT_FALSE(splash.picture().isNull());
    EXPECT_EQ(splash.picture().size(), QSize(665, 274));
    // runSplash reports whether the splash stayed visible during its wait and how many
    // milliseconds it was shown; afterwards the splash must be hidden.
    const zor::ui::SplashTiming t = zor::ui::runSplash(&splash);
    EXPECT_TRUE(t.visibleDuringWait);
    EXPECT_GE(t.shownMs, 1000);
    EXPECT_FALSE(splash.isVisible());
}

// The second of showing costs the processor next to nothing: the wait sleeps.
TEST(Splash, WaitsWithoutKeepingTheProcessorBusy) {
    TForm15 splash;
    // Reads this thread's CPU time in milliseconds: for example, 2 s plus 500000000 ns gives 2000
    // + 500 = 2500.
    const auto cpuMs = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
    };
    const double before = cpuMs();
    const zor::ui::SplashTiming t = zor::ui::runSplash(&splash);
    const double busy = cpuMs() - before;
    EXPECT_GE(t.shownMs, 1000);
    // At least 1000 ms must pass on the wall clock while under 300 ms of CPU is used, so the wait
    // cannot be a busy loop.
    EXPECT_LT(busy, 300.0);
}

TEST_F(GuiTest, ClosingTheMainWindowClosesEveryWindow) {
    Form1->show();
    // ToolButton6 opens Form8, which the assertion below confirms.
    Form1->ToolButton6->click();  // a secondary window is open
    ASSERT_TRUE(Form8->isVisible());
    Form1->close();
    EXPECT_FALSE(Form1->isVisible());
    EXPECT_FALSE(Form8->isVisible());
    // Closing must ask no question before everything is hidden.
    EXPECT_TRUE(questions.isEmpty());
}

// Under the user's locale the screen takes its decimal comma, while the C library, with
// which libraries format the numbers of the files they write, keeps '.'; characters and
// file names stay the user's.
class UserLocale : public ::testing::TestWithParam<const char*> {};

TEST_P(UserLocale, GivesTheScreenItsSeparatorAndKeepsTheCLibrarysPoint) {
    const zor::test::ScopedLocale locale(GetParam());
    // Under a comma locale, the separator used on screen is ','.
    EXPECT_EQ(zor::numberSettings().decimalSeparator, ',');
    char text[16];
    // "%.1f" of 0.5 must print "0.5", and strtod must read "0.25", so the C library's numeric
    // format keeps '.'.
    std::snprintf(text, sizeof text, "%.1f", 0.5);
    EXPECT_STREQ(text, "0.5");
    EXPECT_EQ(std::strtod("0.25", nullptr), 0.25);
    // LC_CTYPE is still the locale that was set, so characters follow the user's locale.
    EXPECT_STREQ(std::setlocale(LC_CTYPE, nullptr), GetParam());
}

// gtest accepts only letters, digits and underscores in test names, which locale names need not
// be, so localeTestName builds the name.
INSTANTIATE_TEST_SUITE_P(CommaLocales, UserLocale, ::testing::ValuesIn(zor::test::COMMA_LOCALES),
                         [](const auto& info) { return zor::test::localeTestName(info.param); });
