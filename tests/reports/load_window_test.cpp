/*
 * Drives the import-loads window (Form9) through its buttons and checks the model, the grid, the
 * group box and the shown messages after each step. The GuiTest fixture provides the windows, the
 * model m() and the dialog answers: nextOpenFile and nextSaveFile set what the next open or save
 * dialog returns, an empty name cancelling it, and messages collects every message shown. The
 * tests cover CSV import and export, all-or-nothing failure of an import, Refresh and Clear Table,
 * a grid that takes no typing, and the member check. For that check, load fractions computed over
 * threads must equal those of sequential calls exactly, and the analysis window must follow the
 * critical combination.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "analysis/curves.h"
#include "analysis/fibre_fixtures.h"
#include "analysis/parallel_runs.h"
#include "builders/ui/typical_section_window.h"
#include "analysis/solver.h"
#include "app/string_grid.h"
#include "model/numbers.h"
#include "model/text_file.h"
#include "reports/ui/analysis_window.h"
#include "reports/ui/load_window.h"
#include "support/default_column.h"
#include "support/gui_fixture.h"

using zor::test::GuiTest;

namespace {

class LoadWindowTest : public GuiTest {
protected:
    // Files live in the fixture's temporary directory, which QTemporaryDir removes with the
    // fixture.
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    // An ASSERT here only leaves this helper, so the test itself continues; the QFile is closed
    // when f goes out of scope, before the window reads it.
    void writeFile(const QString& file, const QByteArray& bytes) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // Row r of the grid, cells joined by '|'.
    QString row(int r) {
        QStringList cells;
        for (int c = 0; c < Form9->StringGrid1->ColCount(); ++c) {
            cells << Form9->StringGrid1->Cell(c, r);
        }
        return cells.join(QLatin1Char('|'));
    }

    // Editability is read from the grid's model flags, which is how the no-typing test sees that
    // no cell can be edited.
    Qt::ItemFlags cellFlags(int r, int c) {
        const QAbstractItemModel* cells = Form9->StringGrid1->model();
        return cells->flags(cells->index(r, c));
    }

    // NFORCE grows first and FORCE is made to reach that index, so the new combination lands in
    // the next 1-based slot; lf fills the load fraction, 0 by default.
    void addCombination(const std::string& name, double P, double MX, double MY, double lf = 0.0) {
        ++m().NFORCE;
        zor::ensureSlots(m().FORCE, m().NFORCE);
        m().FORCE[static_cast<std::size_t>(m().NFORCE)] = {P, MX, MY, name, lf};
    }

    // Edits in the order number, name, fraction, P, Mxx and Myy, matching the labels beside them
    // and the expected strings below.
    QString groupBox() {
        QStringList texts;
        for (QLineEdit* e : {Form9->Edit2, Form9->Edit4, Form9->Edit3, Form9->Edit5, Form9->Edit6, Form9->Edit7}) {
            texts << e->text();
        }
        return texts.join(QLatin1Char('|'));
    }

    // The default rectangular column, built and meshed at 50 mm as the user would.
    void meshDefaultColumn() {
        Form1->SpeedButton1->click();
        Form2->Button1Click();  // "Gen Section" with the window's defaults
        Form1->Edit1->setText(QStringLiteral("50"));
        Form1->SpeedButton3->click();
        // Meshing must raise no message and give more than 100 fibres, or the checks that follow
        // would run on an empty section.
        ASSERT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
        ASSERT_GT(m().NFIB, 100);
    }

    QTemporaryDir dir;
};

// Three decimals, the form the grid and the group box use for fractions; 1.25 gives "1.250".
QString fixed3(double v) { return QString::fromStdString(zor::Format("%0.3F", {v})); }

// Header row of the grid; note that Myy comes before Mxx.
const QString kHeads = QStringLiteral("No.|LoadComb|P|Myy|Mxx|LoadFraction");

}  // namespace

TEST_F(LoadWindowTest, ComponentsAndTheEmptyGrid) {
    QWidget* w = Form9;
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Import Column internal Force"));
    EXPECT_EQ(w->font().family(), QStringLiteral("Tahoma"));
    const struct { const char* name; const char* caption; } buttons[] = {
        {"Button1", "Import CSV File"}, {"Button2", "Clear Table"}, {"Button3", "Refresh"},
        {"Button4", "Check Member"},    {"Button5", "Close"},       {"Button6", "Export CSV File"},
        {"Button7", "Modify"},          {"Button8", "Print Report"},
    };
    for (const auto& b : buttons) EXPECT_EQ(find<QPushButton>(w, b.name)->text(), QString::fromLatin1(b.caption));
    EXPECT_EQ(find<QGroupBox>(w, "GroupBox1")->title(), QStringLiteral("Critical Load Comb"));
    const struct { const char* label; const char* caption; const char* edit; } fields[] = {
        {"Label1", "Number of Load Comb", "Edit1"}, {"Label2", "Critical Load Comb", "Edit2"},
        {"Label3", "Comb Name", "Edit4"},           {"Label4", "Min Load Fraction", "Edit3"},
        {"Label5", "Axial Force P[kN]", "Edit5"},   {"Label6", "Moment Mxx[kNm]", "Edit6"},
        {"Label7", "Moment Myy[kNm]", "Edit7"},
    };
    for (const auto& f : fields) {
        auto* label = find<QLabel>(w, f.label);
        EXPECT_EQ(label->text(), QString::fromLatin1(f.caption));
        auto* edit = find<QLineEdit>(w, f.edit);
        EXPECT_EQ(edit->parentWidget(), label->parentWidget()) << f.edit;
        EXPECT_NEAR(edit->y(), label->y(), 5) << f.edit;  // beside its label
    }
    // The combination count starts at 0, and the grid starts with its header row alone.
    EXPECT_EQ(Form9->Edit1->text(), QStringLiteral("0"));
    EXPECT_EQ(Form9->OpenDialog1.Filter, QStringLiteral("CSV File|*.csv"));
    EXPECT_EQ(Form9->SaveDialog1.Filter, QStringLiteral("CSV File|*.csv"));

    zor::ui::StringGrid* grid = Form9->StringGrid1;
    EXPECT_EQ(grid->RowCount(), 1);
    EXPECT_EQ(row(0), kHeads);
    EXPECT_EQ(grid->columnWidth(0), 35);
    EXPECT_EQ(grid->columnWidth(1), 130);
    for (int c = 2; c < 5; ++c) EXPECT_EQ(grid->columnWidth(c), 75);
    EXPECT_GE(grid->columnWidth(5), 75);  // wider where the platform's font needs it for "LoadFraction"
    EXPECT_EQ(grid->rowHeight(0), 18);
    EXPECT_FALSE(grid->horizontalHeader()->isVisible());
    EXPECT_EQ(grid->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

TEST_F(LoadWindowTest, ImportLoadingShowsTheWindowAndImportsACsvFile) {
    // Both the menu action and ToolButton8 open the window.
    Form1->ImportLoading1->trigger();
    EXPECT_TRUE(Form9->isVisible());
    Form9->Close();
    Form1->ToolButton8->click();
    ASSERT_TRUE(Form9->isVisible());

    // A critical combination set beforehand shows that a successful import resets it to 0.
    m().CRIT_COMB = 1;
    nextOpenFile = path("loads.csv");
    // A byte-order mark, CRLF endings, spaces around a name, a trailing comma and a blank last
    // line are all accepted; P is divided by 1000 and moments by 1,000,000, so -1.5E6 gives
    // -1500.000 and 2E6 gives 2.000.
    writeFile(nextOpenFile,
              "\xEF\xBB\xBFNo,LoadComb,P,Mx,My\r\n"
              "1, ULS1 ,-1.5E6,2E6,-3E6\r\n"
              "2,ULS2,250500,-1.25E5,4E6,\r\n"
              "\r\n");
    Form9->Button1->click();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(fileFilters, QStringList{QStringLiteral("CSV File|*.csv")});
    ASSERT_EQ(m().NFORCE, 2);
    EXPECT_EQ(m().CRIT_COMB, 0);
    EXPECT_EQ(m().FORCE[1].COMB_NAME, "ULS1");
    EXPECT_DOUBLE_EQ(m().FORCE[1].P, -1500.0);
    EXPECT_DOUBLE_EQ(m().FORCE[1].MX, 2.0);
    EXPECT_DOUBLE_EQ(m().FORCE[1].MY, -3.0);
    EXPECT_EQ(Form9->Edit1->text(), QStringLiteral("2"));
    ASSERT_EQ(Form9->StringGrid1->RowCount(), 3);
    EXPECT_EQ(row(0), kHeads);
    // MX stands under "Myy", MY under "Mxx".
    EXPECT_EQ(row(1), QStringLiteral("1|ULS1|-1500.000|2.000|-3.000|0.000"));
    // 250500 / 1000 gives 250.500 and -1.25E5 / 1,000,000 gives -0.125; the load fraction is not
    // read from the file and shows 0.000.
    EXPECT_EQ(row(2), QStringLiteral("2|ULS2|250.500|-0.125|4.000|0.000"));

    // A cancelled dialog changes nothing.
    nextOpenFile.clear();
    Form9->Button1->click();
    EXPECT_EQ(m().NFORCE, 2);
    EXPECT_EQ(Form9->StringGrid1->RowCount(), 3);
}

TEST_F(LoadWindowTest, ExportThenImportGivesTheCombinationsBack) {
    addCombination("ULS1", -1500, 2, -3, 0.8125);
    addCombination("SLS2", 12.5, -0.0015, 7, 1.25);
    nextSaveFile = path("out.csv");
    // Export multiplies back (P by 1000, moments by 1,000,000), writes the fraction with three
    // decimals (0.8125 gives 0.813), and ends each line with a comma and CRLF.
    Form9->Button6->click();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
    QFile written(nextSaveFile);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(),
              "No,LoadComb,P,Mx,My,Load_Fraction,\r\n"
              "1,ULS1,-1500000.000,2000000.000,-3000000.000,0.813,\r\n"
              "2,SLS2,12500.000,-1500.000,7000000.000,1.250,\r\n");

    // The model is cut back to slot 0 alone, so the import fills it from slot 1.
    m().NFORCE = 0;
    m().FORCE.resize(1);
    nextOpenFile = nextSaveFile;
    Form9->Button1->click();
    ASSERT_EQ(m().NFORCE, 2);
    EXPECT_EQ(row(1), QStringLiteral("1|ULS1|-1500.000|2.000|-3.000|0.000"));
    EXPECT_EQ(row(2), QStringLiteral("2|SLS2|12.500|-0.002|7.000|0.000"));
    // The grid rounds -0.0015 to -0.002, but the value read back from the file is -0.0015 itself.
    EXPECT_DOUBLE_EQ(m().FORCE[2].MX, -0.0015);
}

TEST_F(LoadWindowTest, AFileThatCannotBeReadStopsTheImportAndKeepsTheTable) {
    addCombination("KEEP", -10, 1, 2, 0.5);
    m().CRIT_COMB = 1;
    // Refresh first, so the grid shows KEEP and its row can be compared after each failed import.
    Form9->Button3->click();
    const QString shown = row(1);
    struct Case {
        QByteArray bytes;  // empty: the file does not exist
        QString message;
    };
    const std::vector<Case> cases = {
        {"No,LoadComb,P,Mx,My\r\n1,A,1,2,3\r\n2,B,1,oops,3\r\n",
         QStringLiteral("CSV line 3, field 4 (Mx): 'oops' is not a valid floating point value")},
        {"No,LoadComb,P,Mx,My\n1,A,1,2\n", QStringLiteral("CSV line 2, field 5 (My): missing")},
        {"\xEF\xBB\xBF", QStringLiteral("CSV line 1: the file is empty; it needs a header line")},
        {"No,LoadComb,P,Mx,My\r\n1,A,1,2,3\r\n2," + QByteArray(2000000, 'B') + ",1,2,3\r\n",
         QStringLiteral("CSV line 3, field 2 (LoadComb): the name has 2000000 characters; a name holds at most 1000")},
        {"", QStringLiteral("Cannot open file \"%1\". No such file or directory").arg(path("missing.csv"))},
    };
    for (const Case& c : cases) {
        messages.clear();
        nextOpenFile = c.bytes.isEmpty() ? path("missing.csv") : path("bad.csv");
        if (!c.bytes.isEmpty()) writeFile(nextOpenFile, c.bytes);
        Form9->Button1->click();
        EXPECT_EQ(messages, QStringList{c.message});
        ASSERT_EQ(m().NFORCE, 1);
        EXPECT_EQ(m().FORCE[1].COMB_NAME, "KEEP");
        EXPECT_EQ(m().FORCE[1].LOAD_FRACTION, 0.5);
        EXPECT_EQ(m().CRIT_COMB, 1);
        EXPECT_EQ(row(1), shown);
    }
}

TEST_F(LoadWindowTest, RefreshAndClearTableRebuildTheGridFromTheModelOnly) {
    // With no combinations the grid keeps what it shows.
    addCombination("EARLIER", -5, 0, 1);
    Form9->Button3->click();
    // Emptying the model, then pressing Refresh and Clear Table, leaves the earlier row in place.
    m().NFORCE = 0;
    m().FORCE.resize(1);
    Form9->Button3->click();
    Form9->Button2->click();
    ASSERT_EQ(Form9->StringGrid1->RowCount(), 2);
    EXPECT_EQ(row(1), QStringLiteral("1|EARLIER|-5.000|0.000|1.000|0.000"));

    addCombination("ULS1", -1, 2, 3, 0.25);
    // Each button runs on a grid cut to its header row: both rebuild the rows from the model, and
    // neither changes NFORCE, so Clear Table does not remove the combinations.
    for (QPushButton* b : {Form9->Button3, Form9->Button2}) {
        Form9->StringGrid1->setRowCount(1);
        b->click();
        EXPECT_EQ(row(0), kHeads);
        EXPECT_EQ(row(1), QStringLiteral("1|ULS1|-1.000|2.000|3.000|0.250"));
        EXPECT_EQ(m().NFORCE, 1);
    }
}

// No command reads the grid back, so no cell takes typing: a double click or a key on a
// cell opens no editor and changes nothing.
TEST_F(LoadWindowTest, TheGridTakesNoTyping) {
    addCombination("ULS1", -1, 2, 3, 0.25);
    // The window is shown so the cells have places on screen to click and type into.
    Form9->Show();
    Form9->Button3->click();
    zor::ui::StringGrid* grid = Form9->StringGrid1;
    const QString shown = row(1);
    for (int c = 0; c < grid->ColCount(); ++c) {
        // Every row, the header included, must lack the editable flag.
        for (int r = 0; r < grid->RowCount(); ++r) EXPECT_FALSE(cellFlags(r, c) & Qt::ItemIsEditable) << r << "," << c;
        const QModelIndex cell = grid->model()->index(1, c);
        const QPoint at = grid->visualRect(cell).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::keyClicks(grid, QStringLiteral("99"));
        QTest::keyClick(grid, Qt::Key_F2);
        QTest::keyClick(grid, Qt::Key_Return);
        EXPECT_EQ(grid->findChild<QLineEdit*>(), nullptr) << c;  // no editor was opened
    }
    EXPECT_EQ(row(1), shown);
}

TEST_F(LoadWindowTest, ShowingTheWindowShowsCombinationsLoadedMeanwhile) {
    Form9->Edit2->setText(QStringLiteral("4"));  // a critical combination of an earlier table
    addCombination("FROM_FILE", -5, 0, 1);
    // Opening the window from the toolbar reloads the count and the grid from the model and
    // empties the group box, so the stale "4" is gone.
    Form1->ToolButton8->click();
    EXPECT_EQ(Form9->Edit1->text(), QStringLiteral("1"));
    EXPECT_EQ(row(1), QStringLiteral("1|FROM_FILE|-5.000|0.000|1.000|0.000"));
    EXPECT_EQ(groupBox(), QStringLiteral("|||||"));
    Form9->Button5->click();
    EXPECT_FALSE(Form9->isVisible());
}

TEST_F(LoadWindowTest, CheckMemberWithoutCombinationsDoesNothing) {
    // With no combinations the check shows no message, sets no critical combination and adds no
    // rows.
    Form9->Button4->click();
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(m().CRIT_COMB, 0);
    EXPECT_EQ(Form9->StringGrid1->RowCount(), 1);
    EXPECT_EQ(groupBox(), QStringLiteral("|||||"));
}

TEST_F(LoadWindowTest, CheckMemberGivesEveryFractionAndFindsTheCriticalCombination) {
    meshDefaultColumn();
    // A copy is used to find NMAX and NMIN, so the model the window checks is not changed.
    zor::Model squash = m();
    zor::CALC_NMAX(squash);
    const double NMAX = squash.NMAX, NMIN = squash.NMIN;  // kN, NMIN < 0
    ASSERT_GT(NMAX, 0);
    ASSERT_LT(NMIN, 0);

    // Stored compression negative, tension positive.
    addCombination("COMP", -0.5 * NMAX, 0, 0);          // fraction 2
    addCombination("TIE", -0.95 * NMIN, 0, 0);          // fraction 1 / 0.95: critical
    addCombination("TENSION_M", -0.3 * NMIN, 40, -60);  // tension with moments
    addCombination("BIAXIAL", -0.3 * NMAX, 150, 200);
    addCombination("TIE_AGAIN", -0.95 * NMIN, 0, 0);    // the same fraction, later: wins
    addCombination("COMP_M", -0.2 * NMAX, -100, 50);
    m().CRIT_COMB = 1;

    // The calls one after another, each with the axial force turned compression positive.
    zor::Model sequential = m();
    std::vector<double> expected;
    for (int i = 1; i <= sequential.NFORCE; ++i) {
        const zor::TFORCE& f = sequential.FORCE[static_cast<std::size_t>(i)];
        // Each call on sequential sees the fibres the previous call left, so sequential ends in
        // the state the threaded check must also leave.
        expected.push_back(zor::CALC_LOAD_FRACTION(sequential, -f.P, f.MX, f.MY));
    }
    EXPECT_NEAR(expected[0], 2.0, 1e-9);
    EXPECT_NEAR(expected[1], 1 / 0.95, 0.001);
    // The moment cases must lie clearly above TIE's fraction, so the lowest fraction belongs to
    // TIE or TIE_AGAIN.
    for (double lf : {expected[2], expected[3], expected[5]}) EXPECT_GT(lf, expected[1] * 1.01);

    Form1->ImportLoading1->trigger();
    // Four threads go in for the check and 0 is set again after it; EXPECT_EQ on the doubles below
    // requires the threaded fractions to equal the sequential ones exactly.
    zor::setSolverThreads(4);  // spread even these few combinations over threads
    Form9->Button4->click();
    zor::setSolverThreads(0);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(m().NFORCE, 6);
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(m().FORCE[static_cast<std::size_t>(i)].LOAD_FRACTION, expected[static_cast<std::size_t>(i - 1)]) << i;
        EXPECT_EQ(row(i).section(QLatin1Char('|'), 5), fixed3(expected[static_cast<std::size_t>(i - 1)])) << i;
    }
    EXPECT_EQ(m().FORCE[2].P, -0.95 * NMIN);  // the stored sign stays
    // 5 and not 2: of two equal lowest fractions, the later combination is critical.
    EXPECT_EQ(m().CRIT_COMB, 5);
    EXPECT_EQ(groupBox(), QStringLiteral("5|TIE_AGAIN|%1|%2|0.000|0.000").arg(fixed3(expected[4]), fixed3(-0.95 * NMIN)));
    EXPECT_EQ(zor::test::stateOf(m()), zor::test::stateOf(sequential));  // the fibres as the last call left them

    // The analysis window shows it when it is next shown.
    Form1->SpeedButton2->click();
    // Form3's edits show the number, the name and the fraction of the critical combination.
    EXPECT_EQ(Form3->Edit3->text(), QStringLiteral("5"));
    EXPECT_EQ(Form3->Edit7->text(), QStringLiteral("TIE_AGAIN"));
    EXPECT_EQ(Form3->Edit8->text(), fixed3(expected[4]));
}

TEST_F(LoadWindowTest, CheckMemberStoppedByTheSolverKeepsWhatItFound) {
    // A column a thousandth of a millimetre across: the solver refuses the second
    // combination, whose fraction lies below the smallest number.
    zor::test::gridColumn(m(), 0.001, 0.001, 0.0005, {});
    addCombination("A", -1e-9, 0, 1e-12, 7);
    // The check names this combination in its message.
    addCombination("ENORMOUS", -1.5e308, 0, 0, 7);
    addCombination("B", -2e-9, 0, 0, 7);
    // A critical combination and a group-box entry are set beforehand, to show that a stopped
    // check leaves both alone.
    m().CRIT_COMB = 3;
    Form9->Button3->click();
    const QString shownRow = row(1);
    Form9->Edit2->setText(QStringLiteral("3"));

    zor::Model sequential = m();
    const double first = zor::CALC_LOAD_FRACTION(sequential, 1e-9, 0, 1e-12);
    Form9->Button4->click();
    // The message names the combination the solver could not take.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Load combination 2 \"ENORMOUS\": "))) << messages[0].toStdString();
    // The fraction found for combination 1 is stored; combinations 2 and 3 keep the 7 they started
    // with.
    EXPECT_EQ(m().FORCE[1].LOAD_FRACTION, first);
    EXPECT_EQ(m().FORCE[2].LOAD_FRACTION, 7);
    EXPECT_EQ(m().FORCE[3].LOAD_FRACTION, 7);
    EXPECT_EQ(m().CRIT_COMB, 3);
    EXPECT_EQ(row(1), shownRow);  // neither the grid nor the group box is updated
    EXPECT_EQ(Form9->Edit2->text(), QStringLiteral("3"));

    // Before any mesh the check is refused at once, with one message that says what to do.
    messages.clear();
    m() = zor::test::meshedOneFaceColumn(200, 1);
    addCombination("A", -1000, 50, 20, 7);
    // Zeroing both fibre counts leaves a model that has a combination but no fibres.
    m().NFIB = 0;
    m().NCFIB = 0;
    Form9->Button4->click();
    EXPECT_EQ(messages, QStringList{QStringLiteral("The section has no fibres: mesh it first (Fiber Section Mesh).")});
}

// A combination without load (all zero, or too small to solve for) does not stop the
// check: its cell says it has no load, the others get their fractions, and one note after
// the check names it.
TEST_F(LoadWindowTest, CheckMemberChecksAroundCombinationsWithoutLoad) {
    meshDefaultColumn();
    addCombination("ULS1", -1000, 50, 20);
    addCombination("ZERO", 0, 0, 0);
    addCombination("ULS2", -3000, 10, 0);
    addCombination("TINY", -1e-300, 0, 0);
    zor::Model sequential = m();
    // The stored compression is negative, so P is passed with its sign turned, as the window does.
    const double uls1 = zor::CALC_LOAD_FRACTION(sequential, 1000, 50, 20);
    const double uls2 = zor::CALC_LOAD_FRACTION(sequential, 3000, 10, 0);
    // ULS2 must have the lower fraction, so the check makes it critical even though no-load rows
    // lie on either side of it.
    ASSERT_LT(uls2, uls1);

    Form1->ImportLoading1->trigger();
    Form9->Button4->click();
    // One note after the check names both no-load combinations, in order, with their numbers.
    EXPECT_EQ(messages, QStringList{QStringLiteral(
                            "Load combinations 2 \"ZERO\" and 4 \"TINY\" have no load: their axial forces and moments are "
                            "0 or too small to check, so they have no load fraction.")});
    EXPECT_EQ(row(1).section(QLatin1Char('|'), 5), fixed3(uls1));
    EXPECT_EQ(row(2).section(QLatin1Char('|'), 5), QStringLiteral("no load"));
    EXPECT_EQ(row(3).section(QLatin1Char('|'), 5), fixed3(uls2));
    EXPECT_EQ(row(4).section(QLatin1Char('|'), 5), QStringLiteral("no load"));
    // The critical combination is chosen among the loaded ones only.
    EXPECT_EQ(m().CRIT_COMB, 3);
    EXPECT_EQ(groupBox(), QStringLiteral("3|ULS2|%1|-3000.000|10.000|0.000").arg(fixed3(uls2)));

    // With loads alone there is no note.
    messages.clear();
    // Only ULS1 remains, so no combination lacks load and no note is shown.
    m().NFORCE = 1;
    Form9->Button4->click();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
}

// The analysis window's "Load Checking" group follows the critical combination while it
// is open: filled by a member check, emptied when an import or a model file clears it.
TEST_F(LoadWindowTest, AnOpenAnalysisWindowFollowsTheCriticalCombination) {
    meshDefaultColumn();
    Form1->SpeedButton2->click();
    // The analysis window is opened before the check, so its group must update while it is open.
    Form1->ToolButton8->click();
    auto loadChecking = [] {
        QStringList t;
        for (QLineEdit* e : {Form3->Edit3, Form3->Edit7, Form3->Edit8, Form3->Edit4, Form3->Edit5, Form3->Edit6})
            t << e->text();
        return t.join(QLatin1Char('|'));
    };
    nextOpenFile = path("loads.csv");
    writeFile(nextOpenFile, "No,LoadComb,P,Mx,My\r\n1,SMALL,-1E6,1E7,0\r\n2,BIG,-5E6,2E8,1E8\r\n");
    Form9->Button1->click();
    Form9->Button4->click();
    ASSERT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(m().CRIT_COMB, 2);
    const zor::TFORCE& c = m().FORCE[2];
    EXPECT_EQ(loadChecking(), QStringLiteral("2|BIG|%1|-5000.000|200.000|100.000")
                                  .arg(QString::fromStdString(zor::Format("%0.3f", {c.LOAD_FRACTION}))));

    Form9->Button1->click();  // the same file again: the check is gone
    EXPECT_EQ(m().CRIT_COMB, 0);
    EXPECT_EQ(loadChecking(), QStringLiteral("|||||"));

    nextSaveFile = path("column.sec");
    // ToolButton3 saves the model to column.sec, the answer nextSaveFile gives, so it can be
    // opened again below.
    Form1->ToolButton3->click();
    Form9->Button4->click();
    // The check fills the group again before the model file is opened.
    EXPECT_TRUE(loadChecking().startsWith(QStringLiteral("2|BIG|")));
    nextOpenFile = nextSaveFile;
    Form1->ToolButton2->click();  // the model file brings its own combinations
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(loadChecking(), QStringLiteral("|||||"));
    // Opening the model file empties the group but leaves the analysis window open.
    EXPECT_TRUE(Form3->isVisible());
}
