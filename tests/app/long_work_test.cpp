// Long commands run off the window thread: the progress dialog, Cancel through it, the
// event loop turning meanwhile, and results the same with and without the dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextDocumentFragment>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <thread>

#include "analysis/curves.h"
#include "app/long_work.h"
#include "app/section_surface.h"
#include "app/string_grid.h"
#include "exchange/dxf_export.h"
#include "exchange/model_tables.h"
#include "exchange/ui/tables_window.h"
#include "mesh/mesh_section.h"
#include "model/engine_message.h"
#include "model/grades.h"
#include "model/platform_error.h"
#include "model/text_file.h"
#include "model/work_progress.h"
#include "reports/load_combinations.h"
#include "reports/ui/analysis_window.h"
#include "reports/ui/canvas_image.h"
#include "reports/ui/load_window.h"
#include "reports/ui/program_printer.h"
#include "support/default_column.h"
#include "support/gui_fixture.h"
#include "support/refused_threads.h"
#include "support/section_compare.h"
#include "workspace/view_transform.h"

using zor::test::GuiTest;

namespace {

QProgressDialog* visibleProgressDialog() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QProgressDialog*>(w);
        if (dialog && dialog->isVisible()) return dialog;
    }
    return nullptr;
}

// A click as the window system delivers it: to the window, where a modal dialog may keep
// it from the widget.
void clickAsTheUser(QWidget* widget) {
    QWidget* window = widget->window();
    ASSERT_NE(window->windowHandle(), nullptr);
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, widget->mapTo(window, widget->rect().center()));
}

// Watches the progress dialog while a command runs: whether it showed and the highest
// share it gave, and presses its Cancel button once `cancelWhen` holds.
class ProgressWatch : public QObject {
public:
    explicit ProgressWatch(std::function<bool(QProgressDialog&)> cancelWhen = {}) : cancelWhen_(std::move(cancelWhen)) {
        qApp->installEventFilter(this);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] { look(); });
        timer_.start(2);
    }
    ~ProgressWatch() override { qApp->removeEventFilter(this); }

    bool shown = false;
    bool cancelled = false;
    int highest = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && qobject_cast<QProgressDialog*>(watched)) shown = true;
        return false;
    }

private:
    void look() {
        QProgressDialog* dialog = visibleProgressDialog();
        if (!dialog) return;
        highest = std::max(highest, dialog->value());
        if (cancelled || !cancelWhen_ || !cancelWhen_(*dialog)) return;
        cancelled = true;
        auto* cancel = dialog->findChild<QPushButton*>();
        ASSERT_NE(cancel, nullptr);
        clickAsTheUser(cancel);
    }

    std::function<bool(QProgressDialog&)> cancelWhen_;
    QTimer timer_;
};

bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

::testing::AssertionResult sameList(const char* what, const std::vector<double>& a, const std::vector<double>& b) {
    if (a.size() != b.size()) return ::testing::AssertionFailure() << what << ": " << a.size() << " vs " << b.size() << " entries";
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!sameBits(a[i], b[i])) return ::testing::AssertionFailure() << what << "[" << i << "]: " << a[i] << " vs " << b[i];
    }
    return ::testing::AssertionSuccess();
}

// The results a command writes: curves, load fractions, the fibres' strains and stresses,
// bit for bit; the mesh and the section as sameSection sees them.
::testing::AssertionResult sameResults(const zor::Model& a, const zor::Model& b) {
    if (auto r = zor::test::sameSection(a, b); !r) return r;
    for (auto [what, pa, pb] : {std::tuple{"PM_P", &a.PM_P, &b.PM_P}, std::tuple{"PM_MX", &a.PM_MX, &b.PM_MX},
                                std::tuple{"PM_MY", &a.PM_MY, &b.PM_MY}, std::tuple{"PM_M", &a.PM_M, &b.PM_M},
                                std::tuple{"MM_X", &a.MM_X, &b.MM_X}, std::tuple{"MM_Y", &a.MM_Y, &b.MM_Y}}) {
        if (auto r = sameList(what, *pa, *pb); !r) return r;
    }
    if (!sameBits(a.NMAX, b.NMAX) || !sameBits(a.NMIN, b.NMIN)) return ::testing::AssertionFailure() << "NMAX, NMIN differ";
    if (a.NFORCE != b.NFORCE || a.CRIT_COMB != b.CRIT_COMB) return ::testing::AssertionFailure() << "combinations differ";
    for (int i = 1; i <= a.NFORCE; ++i) {
        const zor::TFORCE &p = a.FORCE[static_cast<std::size_t>(i)], &q = b.FORCE[static_cast<std::size_t>(i)];
        if (!sameBits(p.P, q.P) || !sameBits(p.MX, q.MX) || !sameBits(p.MY, q.MY) || p.COMB_NAME != q.COMB_NAME)
            return ::testing::AssertionFailure() << "combination " << i << " differs";
        if (!sameBits(p.LOAD_FRACTION, q.LOAD_FRACTION)) return ::testing::AssertionFailure() << "load fraction " << i << " differs";
    }
    for (int i = 1; i <= a.NFIB; ++i) {
        const zor::TFIB &p = a.FIB[static_cast<std::size_t>(i)], &q = b.FIB[static_cast<std::size_t>(i)];
        if (!sameBits(p.X, q.X) || !sameBits(p.Y, q.Y) || !sameBits(p.AREA, q.AREA) || !sameBits(p.EPS, q.EPS) ||
            !sameBits(p.STRESS, q.STRESS) || !sameBits(p.FC, q.FC) || p.MAT != q.MAT)
            return ::testing::AssertionFailure() << "fibre " << i << " differs";
    }
    for (int i = 1; i <= a.NCFIB; ++i) {
        if (!sameBits(a.CFIB[static_cast<std::size_t>(i)].EPS, b.CFIB[static_cast<std::size_t>(i)].EPS))
            return ::testing::AssertionFailure() << "check point " << i << " differs";
    }
    return ::testing::AssertionSuccess();
}

class LongWorkTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        printerFile = zor::ui::programPrinter().outputFileName();
    }
    void TearDown() override {
        zor::ui::setProgressDelay(500);
        zor::ui::programPrinter().setOutputFileName(printerFile);
        for (const QString& path : openedDocuments) QFile::remove(path);
        GuiTest::TearDown();
    }
    QString printerFile;

    // The default column meshed at 50 mm, three combinations.
    void column() {
        m() = zor::test::meshedDefaultColumn(50);
        m().FORCE = {zor::TFORCE{}, zor::TFORCE{-3000, 100, 50, "A", 0}, zor::TFORCE{-5000, 20, 300, "B", 0},
                     zor::TFORCE{1000, 50, 50, "T", 0}};
        m().NFORCE = 3;
    }

    // Every window a long command may change, as the user sees it.
    struct Screen {
        QImage view, chart;
        QString memo, loads, tableLabel;
        int tableNode = -1;
        zor::TableRows table;
        QStringList status;
        bool operator==(const Screen&) const = default;
    };
    Screen screen() {
        Screen s;
        s.view = Form1->grab().toImage();
        s.chart = Form3->Image1->canvas();
        s.memo = Form3->Memo1->toPlainText();
        QStringList loads;
        for (int r = 0; r < Form9->StringGrid1->RowCount(); ++r) loads << Form9->StringGrid1->Cell(5, r);
        for (QLineEdit* e : {Form9->Edit2, Form9->Edit3, Form9->Edit4}) loads << e->text();
        s.loads = loads.join(QLatin1Char('|'));
        s.tableLabel = Form14->Label2->text();
        s.tableNode = Form14->selectedIndex();
        s.table = Form14->gridRows();
        for (QLineEdit* e : {Form1->Edit2, Form1->Edit3, Form1->Edit4, Form1->Edit5, Form1->Edit6}) s.status << e->text();
        return s;
    }
};

// ---- Cancel through the dialog --------------------------------------------------------

// A drawing of 100 000 bars, as the DXF export writes it.
QString bigDrawing() {
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bars.dxf"));
    if (!QFile::exists(path)) {
        zor::Model m = zor::test::meshedDefaultColumn(100);
        m.NBAR = 100000;
        m.BAR.resize(static_cast<std::size_t>(m.NBAR) + 1);
        for (int i = 1; i <= m.NBAR; ++i) m.BAR[static_cast<std::size_t>(i)] = {-400.0 + 2 * (i % 400), -500.0 + 2 * (i / 400), 1};
        zor::writeDxfDrawing(m);
        zor::writeTextLines(zor::ui::localFileName(path), m.DXF_DATA);
    }
    return path;
}

// A file of 200 000 load combinations, as the CSV export writes them.
QString bigLoadFile() {
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("loads.csv"));
    if (!QFile::exists(path)) {
        std::vector<std::string> lines = {"No,LoadComb,P,Mx,My,Load_Fraction,"};
        for (int i = 1; i <= 200000; ++i)
            lines.push_back(std::to_string(i) + ",ULS" + std::to_string(i) + ",-" + std::to_string(1000 + i) + ".500,2000000.000,-3000000.000,0.000,");
        zor::writeTextLines(zor::ui::localFileName(path), lines);
    }
    return path;
}

void manyCombinations(zor::Model& m, int count) {
    m.NFORCE = count;
    zor::sizeSlots(m.FORCE, m.NFORCE);
    for (int i = 4; i <= m.NFORCE; ++i) m.FORCE[static_cast<std::size_t>(i)] = {-10.0 * i, 1.0 + i % 7, 2.0, "LC", 0};
}

bool showsAShare(QProgressDialog& dialog) { return dialog.value() > 0; }

struct CancelCase {
    const char* name;
    // Makes the command long (it is short as the windows stand before).
    std::function<void(zor::Model& m)> lengthen;
    std::function<void()> command;
    // When Cancel is pressed: as soon as the dialog shows, unless this says otherwise.
    std::function<bool(QProgressDialog&)> cancelWhen = [](QProgressDialog&) { return true; };
};

std::ostream& operator<<(std::ostream& os, const CancelCase& c) { return os << c.name; }

class CancelledCommand : public LongWorkTest, public ::testing::WithParamInterface<CancelCase> {};

// Each command first runs short, so that the windows show its earlier results; then, made
// long, it is cancelled through the dialog as soon as the dialog shows. The model, the
// results and every window are as before, and nothing is said.
TEST_P(CancelledCommand, LeavesModelResultsAndScreenAsBefore) {
    column();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    zor::ui::programPrinter().setOutputFileName(pdf);
    nextSaveFile = pdf;
    Form3->Show();
    Form9->Show();
    Form14->Show();
    Form3->Button3->click();  // an earlier curve on the chart and in the memo
    Form9->Button4->click();  // earlier load fractions
    Form14->TreeView1->setCurrentItem(Form14->node(1));
    Form14->TreeView1Click();
    GetParam().command();
    QFile::remove(pdf);
    for (const QString& path : openedDocuments) QFile::remove(path);
    openedDocuments.clear();
    ASSERT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();

    GetParam().lengthen(m());
    const zor::Model before = m();
    const Screen shownBefore = screen();
    zor::ui::setProgressDelay(0);
    const zor::CsvFields fieldsBefore = Form9->CSV_STRS;  // what the next import starts from
    ProgressWatch watch(GetParam().cancelWhen);
    GetParam().command();

    EXPECT_TRUE(watch.cancelled);
    EXPECT_EQ(visibleProgressDialog(), nullptr);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(sameResults(m(), before));
    EXPECT_EQ(m().NPM, before.NPM);
    EXPECT_TRUE(screen() == shownBefore);
    EXPECT_TRUE(Form9->CSV_STRS == fieldsBefore);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());  // no PDF, no part of one
    EXPECT_TRUE(openedDocuments.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    LongWork, CancelledCommand,
    ::testing::Values(
        CancelCase{"pm_curve", [](zor::Model& m) { m.NPM = zor::MAX_PM_STEPS; }, [] { Form3->Button3->click(); }},
        CancelCase{"mm_curve", [](zor::Model& m) { m.NMM = zor::MAX_MM_STEPS; }, [] { Form3->Button4->click(); }},
        CancelCase{"check_member", [](zor::Model& m) { manyCombinations(m, 50000); }, [] { Form9->Button4->click(); }},
        CancelCase{"csv_import",
                   [](zor::Model&) { zor::ui::dialogHooks().openFile = [](const QString&) { return bigLoadFile(); }; },
                   [] { Form9->Button1->click(); }, showsAShare},
        CancelCase{"load_report_layout", [](zor::Model& m) { manyCombinations(m, 50000); }, [] { Form9->Button8->click(); },
                   showsAShare},
        CancelCase{"load_report_printing", [](zor::Model& m) { manyCombinations(m, 50000); },
                   [] { Form9->Button8->click(); },
                   [](QProgressDialog& dialog) {
                       return dialog.labelText() == QStringLiteral("Printing the report") && dialog.value() > 0;
                   }},
        CancelCase{"figure_report", [](zor::Model& m) { m.NPM = zor::MAX_PM_STEPS; }, [] { Form3->Button1->click(); }},
        CancelCase{"text_report", [](zor::Model& m) { m.NPM = zor::MAX_PM_STEPS; }, [] { Form3->Button7->click(); }},
        CancelCase{"show_table",
                   [](zor::Model& m) { m.NPM = zor::MAX_PM_STEPS; },
                   [] {
                       Form14->TreeView1->setCurrentItem(Form14->node(10));
                       Form14->Button2->click();
                       Form14->TreeView1->setCurrentItem(Form14->node(1));
                   }},
        CancelCase{"all_tables_workbook", [](zor::Model& m) { m.NPM = zor::MAX_PM_STEPS; }, [] { Form14->Button1->click(); }},
        CancelCase{"mesh", [](zor::Model&) { Form1->Edit1->setText(QStringLiteral("2")); },
                   [] { Form1->SpeedButton3->click(); }},
        CancelCase{"dxf_import", [](zor::Model&) { zor::ui::dialogHooks().openFile = [](const QString&) { return bigDrawing(); }; },
                   [] { Form1->SpeedButton18->click(); }}),
    [](const ::testing::TestParamInfo<CancelCase>& info) { return std::string(info.param.name); });

// A Cancel that comes once the workbook is written, while the worker ends, removes the
// file: nothing is opened and nothing is left in the temporary folder.
TEST_F(LongWorkTest, ACancelAfterTheWorkbookIsWrittenRemovesIt) {
    column();
    QTemporaryDir tmp;
    const QByteArray before = qgetenv("TMPDIR");
    qputenv("TMPDIR", tmp.path().toLocal8Bit());
    const auto workbooks = [&] {
        QStringList written;
        for (const QFileInfo& f : QDir(tmp.path()).entryInfoList({QStringLiteral("zor-section-tables-*.xlsx")}, QDir::Files))
            if (f.size() > 0) written << f.fileName();
        return written;
    };
    zor::ui::setProgressDelay(0);
    ProgressWatch watch([&](QProgressDialog&) {
        // The window thread stands still until the file is whole and the worker has ended.
        while (workbooks().isEmpty()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return true;
    });
    Form14->Button1->click();
    before.isNull() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", before);
    EXPECT_TRUE(watch.cancelled);
    EXPECT_EQ(workbooks(), QStringList());
    EXPECT_TRUE(openedDocuments.isEmpty());
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
}

// A click on a tree node whose table is cancelled leaves the node selected before the click.
TEST_F(LongWorkTest, ACancelledTableClickKeepsTheNodeSelectedBefore) {
    column();
    Form14->Show();
    const QRect first = Form14->TreeView1->visualItemRect(Form14->node(3));
    QTest::mouseClick(Form14->TreeView1->viewport(), Qt::LeftButton, {}, first.center());
    ASSERT_EQ(Form14->selectedIndex(), 3);
    const zor::TableRows bars = Form14->gridRows();
    m().NPM = zor::MAX_PM_STEPS;
    zor::ui::setProgressDelay(0);
    ProgressWatch watch([](QProgressDialog&) { return true; });
    const QRect curve = Form14->TreeView1->visualItemRect(Form14->node(10));
    QTest::mouseClick(Form14->TreeView1->viewport(), Qt::LeftButton, {}, curve.center());
    EXPECT_TRUE(watch.cancelled);
    EXPECT_EQ(Form14->selectedIndex(), 3);
    EXPECT_EQ(Form14->Label2->text(), QStringLiteral("Rebars Properties"));
    EXPECT_EQ(Form14->gridRows(), bars);
    EXPECT_TRUE(messages.isEmpty());
}

// ---- While the work runs --------------------------------------------------------------

// During a long run the event loop turns: a timer fires, the windows repaint, the dialog
// shows the share done; input to the windows behind the dialog starts nothing.
TEST_F(LongWorkTest, TheEventLoopTurnsAndTheWindowsRepaintDuringALongRun) {
    column();
    Form1->show();
    Form3->Show();
    Form9->Show();
    m().NPM = zor::MAX_PM_STEPS;
    int ticks = 0, paints = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        ++ticks;
        Form1->surface()->update();  // as an uncovered window asks to be painted
    });
    timer.start(5);
    struct PaintCount : QObject {
        int* paints;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) ++*paints;
            return false;
        }
    } paintCount;
    paintCount.paints = &paints;
    Form1->surface()->installEventFilter(&paintCount);

    const std::vector<double> fractions = {m().FORCE[1].LOAD_FRACTION, m().FORCE[2].LOAD_FRACTION};
    bool blockedClickTried = false;
    ProgressWatch watch([&](QProgressDialog& dialog) {
        if (!blockedClickTried) {
            blockedClickTried = true;
            // A second command: the dialog keeps the click from the other windows.
            clickAsTheUser(Form9->Button4);
            clickAsTheUser(Form3->Button4);
        }
        return ticks >= 20 && paints >= 2 && dialog.value() > 0;
    });
    zor::ui::setProgressDelay(0);
    Form3->Button3->click();
    Form1->surface()->removeEventFilter(&paintCount);

    EXPECT_TRUE(watch.cancelled);
    EXPECT_GE(ticks, 20);
    EXPECT_GE(paints, 2);
    EXPECT_GT(watch.highest, 0);
    EXPECT_TRUE(blockedClickTried);
    EXPECT_EQ(m().FORCE[1].LOAD_FRACTION, fractions[0]);  // no member check ran
    EXPECT_TRUE(m().MM_X.empty());                        // no Myy-Mzz run either
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
}

// Work shorter than half a second shows no dialog.
TEST_F(LongWorkTest, AShortRunShowsNoDialog) {
    m() = zor::test::meshedDefaultColumn(100);
    Form3->Show();
    ProgressWatch watch;
    Form3->Button3->click();
    EXPECT_FALSE(watch.shown);
    EXPECT_EQ(Form3->Memo1->toPlainText().count(QLatin1Char('\n')), 62);
}

// The helper's own guarantees: the work's messages come after it in their order, then its
// error; a cancelled work commits nothing and says nothing.
TEST_F(LongWorkTest, MessagesFollowTheWorkInOrderThenItsError) {
    std::vector<std::string> order;
    QStringList errors;
    zor::ui::dialogHooks().error = [&](const QString& text) { errors << text; };
    zor::ui::guard([&] {
        zor::ui::runLongWork(
            Form1, QStringLiteral("test"),
            [&] {
                zor::engineMessage("first");
                zor::engineMessage("second");
                throw zor::PlatformError("stopped");
            },
            [&] { messages << QStringLiteral("committed"); });
    });
    EXPECT_EQ(messages, QStringList({QStringLiteral("committed"), QStringLiteral("first"), QStringLiteral("second")}));
    EXPECT_EQ(errors, QStringList{QStringLiteral("stopped")});
}

// ---- The boxes a long command shows when it ends ---------------------------------------

struct BoxClosing {
    const char* name;
    std::function<void(QMessageBox& box)> close;
};

std::ostream& operator<<(std::ostream& os, const BoxClosing& c) { return os << c.name; }

class BoxOfALongCommand : public LongWorkTest, public ::testing::WithParamInterface<BoxClosing> {};

// The work's messages show in real message boxes once it has ended; each closes at the
// first key press, click or title-bar close, and the next shows.
TEST_P(BoxOfALongCommand, ClosesAsAnyBoxDoes) {
    zor::ui::dialogHooks().message = nullptr;  // the real boxes
    QStringList shown;
    int stuck = 0;
    QPointer<QMessageBox> answered;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (answered && answered->isVisible()) {
            ++stuck;          // still there after it was answered
            answered->hide();  // so that the test goes on
            return;
        }
        if (!box || !box->isVisible()) return;
        answered = box;
        shown << QTextDocumentFragment::fromHtml(box->text()).toPlainText();
        GetParam().close(*box);
    });
    look.start(20);
    zor::ui::guard([] {
        zor::ui::runLongWork(Form1, QStringLiteral("test"), [] {
            zor::engineMessage("first");
            zor::engineMessage("second");
        }, {});
    });
    EXPECT_EQ(shown, QStringList({QStringLiteral("first"), QStringLiteral("second")}));
    EXPECT_EQ(stuck, 0);
}

INSTANTIATE_TEST_SUITE_P(
    LongWork, BoxOfALongCommand,
    ::testing::Values(
        BoxClosing{"enter", [](QMessageBox& box) { QTest::keyClick(box.windowHandle(), Qt::Key_Return); }},
        BoxClosing{"escape", [](QMessageBox& box) { QTest::keyClick(box.windowHandle(), Qt::Key_Escape); }},
        BoxClosing{"ok_click", [](QMessageBox& box) { clickAsTheUser(box.button(QMessageBox::Ok)); }},
        BoxClosing{"title_bar_close", [](QMessageBox& box) { box.windowHandle()->close(); }}),
    [](const ::testing::TestParamInfo<BoxClosing>& info) { return std::string(info.param.name); });

// While the work runs, the windows that were open stay open, but a box that opens
// meanwhile (from a timer, say) closes by its title-bar button.
TEST_F(LongWorkTest, WhileTheWorkRunsItsWindowsStayOpenAndALaterBoxCloses) {
    zor::ui::dialogHooks().message = nullptr;
    Form1->show();
    Form9->Show();
    std::atomic<bool> release{false};
    bool formStayed = false, boxStuck = false;
    QObject timers;  // none of them fires after the test
    QTimer::singleShot(20, &timers, [&] {
        Form9->windowHandle()->close();
        formStayed = Form9->isVisible();
        QTimer::singleShot(20, &timers, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->windowHandle()->close();
            QTimer::singleShot(200, &timers, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                boxStuck = box != nullptr;
                if (box) box->hide();  // so that the test goes on
            });
        });
        zor::ui::showMessage(QStringLiteral("meanwhile"));
        release = true;
    });
    zor::ui::setProgressDelay(1000000);
    zor::ui::runLongWork(Form9, QStringLiteral("test"), [&] {
        while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }, {});
    EXPECT_TRUE(formStayed);
    EXPECT_FALSE(boxStuck);
    EXPECT_TRUE(Form9->isVisible());
}

// ---- A system without a thread to spare ------------------------------------------------

// A command whose work gets no thread fails with a message at once and changes nothing;
// the next one runs.
TEST_F(LongWorkTest, AThreadRefusedFailsTheCommandWithAMessage) {
    column();
    Form3->Show();
    const zor::Model before = m();
    QStringList errors;
    zor::ui::dialogHooks().error = [&](const QString& text) { errors << text; };
    zor::ui::endWorkerThread();  // so that the command must start it
    zor::test::threadStartsLeft = 0;
    Form3->Button3->click();
    zor::test::threadStartsLeft = -1;
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("The command could not start: the system refused a thread for its work (")))
        << errors[0].toStdString();
    EXPECT_TRUE(sameResults(m(), before));
    EXPECT_TRUE(Form3->Memo1->toPlainText().isEmpty());
    Form3->Button3->click();
    EXPECT_EQ(errors.size(), 1);
    EXPECT_FALSE(m().PM_P.empty());
}

// ---- The same results with and without the dialog ---------------------------------------

struct SameCase {
    const char* name;
    std::function<void(zor::Model& m)> arrange;
    std::function<void()> command;
    // What the engine alone makes of the arranged model.
    std::function<void(zor::Model& m)> engine;
};

std::ostream& operator<<(std::ostream& os, const SameCase& c) { return os << c.name; }

class SameResults : public LongWorkTest, public ::testing::WithParamInterface<SameCase> {};

TEST_P(SameResults, WithAndWithoutTheDialog) {
    column();
    GetParam().arrange(m());
    const zor::Model start = m();
    zor::Model engine = start;
    GetParam().engine(engine);

    zor::ui::setProgressDelay(1000000);
    {
        ProgressWatch watch;
        GetParam().command();
        EXPECT_FALSE(watch.shown);
    }
    const zor::Model without = m();
    const QString memoWithout = Form3->Memo1->toPlainText();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();

    m() = start;
    Form3->Memo1->clear();
    zor::ui::setProgressDelay(0);
    {
        ProgressWatch watch;
        GetParam().command();
        EXPECT_TRUE(watch.shown);
    }
    EXPECT_TRUE(sameResults(m(), without));
    EXPECT_TRUE(sameResults(m(), engine));
    EXPECT_EQ(Form3->Memo1->toPlainText(), memoWithout);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    LongWork, SameResults,
    ::testing::Values(
        SameCase{"pm_curve", [](zor::Model& m) { m.NPM = 1000; }, [] { Form3->Button3->click(); },
                 [](zor::Model& m) { zor::RUN_PM_CURVE_ANALYSIS(m, 0); }},
        SameCase{"mm_curve", [](zor::Model& m) { m.NMM = 360; }, [] { Form3->Button4->click(); },
                 [](zor::Model& m) { zor::RUN_MM_CURVE_ANALYSIS(m, 1000); }},
        SameCase{"check_member",
                 [](zor::Model& m) {
                     m.NFORCE = 500;
                     zor::sizeSlots(m.FORCE, m.NFORCE);
                     for (int i = 1; i <= m.NFORCE; ++i)
                         m.FORCE[static_cast<std::size_t>(i)] = {-10.0 * i, 1.0 + i % 7, 2.0 - i % 5, "LC", 0};
                 },
                 [] { Form9->Button4->click(); }, [](zor::Model& m) { zor::checkMember(m); }},
        SameCase{"mesh", [](zor::Model&) { Form1->Edit1->setText(QStringLiteral("5")); },
                 [] { Form1->SpeedButton3->click(); },
                 [](zor::Model& m) {
                     zor::CLEAR_MESH(m);
                     m.MESH_SIZE = m.MESH_H = 5;
                     zor::CALC_POLY_ZONE(m, Form1->outerWidth(), Form1->outerHeight());
                     zor::meshSection(m, zor::MeshGrades{}, [](const std::string&) {});
                     zor::GEN_FIB_MAT(m);
                 }},
        SameCase{"csv_import",
                 [](zor::Model&) { zor::ui::dialogHooks().openFile = [](const QString&) { return bigLoadFile(); }; },
                 [] { Form9->Button1->click(); },
                 [](zor::Model& m) {
                     zor::CsvFields fields{};
                     zor::LOAD_FORCE_CSV_FILE(m, zor::readTextLines(zor::ui::localFileName(bigLoadFile())), fields);
                 }},
        SameCase{"curve_table", [](zor::Model& m) { m.NPM = 1000; },
                 [] {
                     Form14->TreeView1->setCurrentItem(Form14->node(12));
                     Form14->Button2->click();
                 },
                 [](zor::Model& m) { zor::RUN_PM_CURVE_ANALYSIS(m, 45); }}),
    [](const ::testing::TestParamInfo<SameCase>& info) { return std::string(info.param.name); });

}  // namespace
