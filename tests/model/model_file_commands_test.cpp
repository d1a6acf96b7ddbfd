/*
 * Drives the main window's new, save and open commands through the GUI fixture. The tests answer
 * the file dialogs with nextSaveFile and nextOpenFile, and read the offered filters from
 * fileFilters. The fixture also collects message boxes and questions, and it counts repaints in
 * drawStruCalls. Each test builds a section with buildSection, triggers a menu item or tool
 * button, then checks the model, the saved bytes and the repaint count. A failed open leaves the
 * section, grades, loads and member check as they were and repaints nothing, whether the file is
 * missing, is no model file, is cut short or fails on one line.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include "model/model_file.h"
#include "model/numbers.h"
#include "model/text_file.h"
#include "reports/ui/load_window.h"
#include "support/gui_fixture.h"
#include "support/section_compare.h"
#include "workspace/ui/material_window.h"

using zor::test::GuiTest;

namespace {

// The one filter each dialog is expected to offer.
const QString SEC_FILTER = QStringLiteral("SectionModel|*.sec");

// A section with outlines, bars, a mesh, a selection and loads.
void buildSection(zor::Model& m) {
    // NPOINT is 4, so PT[4] is the spare slot after the vertices, and its 0.5 is checked after a
    // round trip.
    m.POLY.PT = {{-200, -300}, {200, -300}, {200, 300}, {-200, 300}, {0.5, 0.25}};
    m.POLY.NPOINT = 4;
    m.STEELPOLY.PT = {{-50, -50}, {50, -50}, {50, 50}, {-50, 50}, {0, 0}};
    m.STEELPOLY.NPOINT = 4;
    // Each list gets storage one larger than its count, because the lists are used from index 1.
    m.NBAR = 2;
    m.BAR = {zor::TBAR{}, zor::TBAR{-150.5, -250, 25}, zor::TBAR{150, 250.125, 32}};
    m.NSEL = 1;
    m.SEL[1] = 2;
    m.NFIB = 3;
    m.FIB.resize(4);
    m.NSHELL = 3;
    m.SHELL.resize(4);
    m.NCFIB = 4;
    m.CFIB.resize(5);
    m.NFORCE = 1;
    // LOAD_FRACTION 0.9 and CRIT_COMB 1 stand for a member check already made. The commands are
    // expected to drop both once the section changes.
    m.FORCE = {zor::TFORCE{}, zor::TFORCE{-1000.25, 50.5, -20, "ULS 1", 0.9}};
    m.CRIT_COMB = 1;
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    // EXPECT rather than ASSERT, since gtest's ASSERT can only be used in a function that returns
    // void.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

}  // namespace

// The loads stay; the member check made on the old section does not.
TEST_F(GuiTest, NewModelClearsTheSectionKeepsGradesAndLoadsAndRepaints) {
    buildSection(m());
    m().CONCMAT[1].NAME = "MINE";
    // The counter is read before the command, so exactly one repaint can be checked.
    const int repaints = drawStruCalls;
    Form1->NewSection1->trigger();  // the menu item clicks the tool button
    EXPECT_EQ(m().POLY.NPOINT + m().STEELPOLY.NPOINT + m().NBAR + m().NSEL + m().NFIB, 0);
    EXPECT_EQ(m().CONCMAT[1].NAME, "MINE");
    EXPECT_EQ(m().NFORCE, 1);
    EXPECT_EQ(m().FORCE[1].COMB_NAME, "ULS 1");
    // The combinations survive, but their fraction and the critical combination are reset.
    EXPECT_EQ(m().FORCE[1].LOAD_FRACTION, 0.0);
    EXPECT_EQ(m().CRIT_COMB, 0);
    EXPECT_EQ(drawStruCalls, repaints + 1);
    EXPECT_TRUE(questions.isEmpty());
}

TEST_F(GuiTest, SaveThenOpenReproducesTheModelUnderACommaSeparator) {
    // The user's decimal separator is ',', yet the file must still be written and read with '.'.
    const zor::ScopedDecimalSeparator comma(',');
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("column.sec"));
    buildSection(m());
    // The one concrete grade gets an EC that needs rounding, and it is written with five decimals
    // as 23700.12346.
    m().NCONCMAT = 1;
    m().CONCMAT[1].EC = 23700.123456;

    nextSaveFile = path;
    Form1->ToolButton3->click();
    ASSERT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(fileFilters, QStringList{SEC_FILTER});
    std::vector<std::string> expected;
    // The save must keep the writer's lines in SEC_DATA, and the file must hold exactly those
    // lines, each ended by CR LF.
    zor::SAVE_ZOR_SEC_DATA(m(), expected);
    EXPECT_EQ(m().SEC_DATA, expected);
    QByteArray bytes;
    for (const auto& line : expected) bytes += QByteArray::fromStdString(line) + "\r\n";
    EXPECT_EQ(readAll(path), bytes);
    EXPECT_TRUE(bytes.contains("CONCMAT,1,C20,23700.12346,"));

    // Open it over a different model.
    Form1->ToolButton1->click();
    // These values are ones the open must overwrite from the file: the 17 grades become 1, and the
    // emptied load list gets its one combination back.
    m().NCONCMAT = 17;
    m().NFORCE = 0;
    m().SEC_DATA.clear();
    nextOpenFile = path;
    const int repaints = drawStruCalls;
    Form1->OpenSection1->trigger();
    ASSERT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(fileFilters.last(), SEC_FILTER);
    EXPECT_EQ(Form1->OpenDialog1.Filter, SEC_FILTER);
    EXPECT_EQ(m().SEC_DATA, expected);
    std::vector<std::string> again;
    zor::SAVE_ZOR_SEC_DATA(m(), again);
    EXPECT_EQ(again, expected);
    EXPECT_EQ(m().POLY.PT[4].X, 0.5);  // spare slot
    EXPECT_EQ(m().NCONCMAT, 1);
    EXPECT_EQ(m().NFORCE, 1);
    // The member check is not carried by the file, so it is reset even though the loads came back.
    EXPECT_EQ(m().CRIT_COMB, 0);
    EXPECT_EQ(drawStruCalls, repaints + 1);
    // fitted to 0.6 of the window's outer size over the 400 x 600 mm outline
    EXPECT_NEAR(m().ZOOM, std::min(Form1->outerWidth() * 0.6 / 400.0, Form1->outerHeight() * 0.6 / 600.0), 1e-12);
}

TEST_F(GuiTest, OpenOverAMeshedModelLeavesNoSteelOutlineMeshOrSelection) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plain.sec"));
    // This file has LF-only line ends and no block but POLY. It replaces the outline and clears
    // the rest of the section.
    writeFile(path, "POLY START\nNPOINT,3\nPT,0,0,0\nPT,1,100,0\nPT,2,0,100\nPT,3,0,0\nPOLY END\n");
    buildSection(m());
    nextOpenFile = path;
    Form1->ToolButton2->click();
    ASSERT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(m().POLY.NPOINT, 3);
    EXPECT_EQ(m().STEELPOLY.NPOINT, 0);
    EXPECT_EQ(m().NBAR + m().NSEL + m().NFIB + m().NSHELL + m().NCFIB, 0);
    EXPECT_EQ(m().NFORCE, 1);  // no load block: the loads stay, without the old section's check
    EXPECT_EQ(m().FORCE[1].COMB_NAME, "ULS 1");
    EXPECT_EQ(m().FORCE[1].LOAD_FRACTION, 0.0);
    EXPECT_EQ(m().CRIT_COMB, 0);
    // The centroid of the triangle (0,0), (100,0), (0,100) has x = (0 + 100 + 0) / 3.
    EXPECT_NEAR(m().CENX, 100.0 / 3.0, 1e-9);
}

TEST_F(GuiTest, CancelledDialogsChangeNothing) {
    buildSection(m());
    m().SEC_DATA = {"kept"};
    const int repaints = drawStruCalls;
    Form1->ToolButton3->click();  // nextSaveFile empty: cancelled
    Form1->ToolButton2->click();
    // Both dialogs were shown, one filter each, though neither returned a file.
    EXPECT_EQ(fileFilters.size(), 2);
    EXPECT_EQ(m().SEC_DATA, std::vector<std::string>{"kept"});
    EXPECT_EQ(m().NBAR, 2);
    EXPECT_EQ(m().NFIB, 3);
    EXPECT_EQ(drawStruCalls, repaints);
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(GuiTest, FileErrorsAreShownAndLoseNothing) {
    QTemporaryDir dir;
    // The path lies in a folder that does not exist, so both the open and the save fail at the
    // file system.
    const QString missing = dir.filePath(QStringLiteral("no/such.sec"));
    buildSection(m());
    m().SEC_DATA = {"kept"};
    const int repaints = drawStruCalls;

    nextOpenFile = missing;
    Form1->ToolButton2->click();
    nextSaveFile = missing;
    Form1->ToolButton3->click();
    // Each failure gives one message box with the system's reason, and no repaint follows.
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[0], QStringLiteral("Cannot open file \"%1\". No such file or directory").arg(missing));
    EXPECT_EQ(messages[1], QStringLiteral("Cannot save \"%1\": No such file or directory").arg(missing));
    EXPECT_EQ(m().NBAR, 2);
    EXPECT_EQ(m().NFIB, 3);
    EXPECT_EQ(m().STEELPOLY.NPOINT, 4);
    EXPECT_EQ(drawStruCalls, repaints);
}

// A file that fails on any line leaves the model, the view, the selection, the mesh and
// the member check as they were, and the message names the line.
TEST_F(GuiTest, AFileThatFailsOnAnyLineLeavesTheModelAsItWas) {
    const QByteArray head = "POLY START\r\nNPOINT,3\r\nPT,0,0,0\r\nPT,1,100,0\r\nPT,2,0,100\r\nPT,3,0,0\r\nPOLY END\r\n";
    const struct {
        const char* name;
        QByteArray body;
        const char* message;
    } cases[] = {
        {"index outside the list", "REBAR START\r\nNBAR,1\r\nBAR,1,5,5,20\r\nBAR,2,5,5,20\r\nREBAR END\r\n",
         "Line 11 of the model file: \"BAR\" number 2 is outside 1..1"},
        {"value that does not convert", "REBAR START\r\nNBAR,1\r\nBAR,1,5,5x,20\r\nREBAR END\r\n",
         "Line 10 of the model file: '5x' is not a valid floating point value"},
        {"bad count", "REBAR START\r\nNBAR,two\r\nREBAR END\r\n",
         "Line 9 of the model file: 'two' is not a valid integer value"},
        {"negative diameter", "REBAR START\r\nNBAR,1\r\nBAR,1,5,5,-20\r\nREBAR END\r\n",
         "Line 10 of the model file: A bar diameter must be greater than 0 and at most 1000000 mm (-20 mm)"},
        {"diameter of 1e308", "REBAR START\r\nNBAR,1\r\nBAR,1,-121.66667,465.00000,1e308\r\nREBAR END\r\n",
         "Line 10 of the model file: A bar diameter must be greater than 0 and at most 1000000 mm (1e+308 mm)"},
        {"diameter of 0", "REBAR START\r\nNBAR,1\r\nBAR,1,5,5,0\r\nREBAR END\r\n",
         "Line 10 of the model file: A bar diameter must be greater than 0 and at most 1000000 mm (0 mm)"},
        {"concrete grade without modulus", "CONC MAT START\r\nNCONCMAT,1\r\nCONCMAT,1,C20,0,8.93333,0,0.0035\r\nCONC MAT END\r\n",
         "Line 10 of the model file: E of the concrete grade \"C20\" must be greater than 0 (0)"},
        {"concrete grade of negative strength",
         "CONC MAT START\r\nNCONCMAT,1\r\nCONCMAT,1,C20,15844.13,-8.93333,0.00113,0.0035\r\nCONC MAT END\r\n",
         "Line 10 of the model file: Fc of the concrete grade \"C20\" must be greater than 0 (-8.93333)"},
        {"concrete grade without ultimate strain",
         "CONC MAT START\r\nNCONCMAT,1\r\nCONCMAT,1,C20,15844.13,8.93333,0.00113,-0.0035\r\nCONC MAT END\r\n",
         "Line 10 of the model file: eps_cu of the concrete grade \"C20\" must be greater than 0 (-0.0035)"},
        {"steel grade without strength", "STEEL MAT START\r\nNSTEELMAT,1\r\nSTEELMAT,1,STEEL1,200000,0\r\nSTEEL MAT END\r\n",
         "Line 10 of the model file: Fy of the steel grade \"STEEL1\" must be greater than 0 (0)"},
        {"cut short", "REBAR START\r\nNBAR,2\r\nBAR,1,5,5,20\r\n",
         "Line 8 of the model file: \"REBAR START\" has no \"REBAR END\" after it"},
    };
    QTemporaryDir dir;
    buildSection(m());
    m().SEC_DATA = {"kept"};
    m().ZOOM = 2.5;
    // The snapshot that every case is compared with after its refused open.
    const zor::Model before = m();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromLatin1(c.name) + QStringLiteral(".sec"));
        writeFile(path, head + c.body);
        const int repaints = drawStruCalls;
        nextOpenFile = path;
        Form1->ToolButton2->click();
        EXPECT_EQ(messages, QStringList{QString::fromLatin1(c.message)});
        EXPECT_TRUE(zor::test::sameSection(m(), before));
        EXPECT_EQ(m().CONCMAT[1].EC, before.CONCMAT[1].EC);
        EXPECT_EQ(m().STEELMAT[1].FY, before.STEELMAT[1].FY);
        // LOAD_FRACTION 0.9 and CRIT_COMB 1 show that the member check of buildSection survived.
        EXPECT_EQ(m().FORCE[1].LOAD_FRACTION, 0.9);
        EXPECT_EQ(m().CRIT_COMB, 1);
        EXPECT_EQ(drawStruCalls, repaints);
        // Cleared, so that the next case expects only its own message.
        messages.clear();
    }
}

// A file cut short is refused before the model is cleared: everything stays as it was.
TEST_F(GuiTest, AFileCutShortLeavesTheModelAsItWas) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cut.sec"));
    writeFile(path, "POLY START\r\nNPOINT,3\r\nPT,0,0,0\r\nPT,1,100,0\r\nPT,2,0,100\r\nPT,3,0,0\r\nPOLY END\r\n"
                    "REBAR START\r\nNBAR,2\r\nBAR,1,5,5,20\r\n");
    buildSection(m());
    m().SEC_DATA = {"kept"};
    const int repaints = drawStruCalls;
    nextOpenFile = path;
    Form1->ToolButton2->click();
    EXPECT_EQ(messages, QStringList{QStringLiteral("Line 8 of the model file: \"REBAR START\" has no \"REBAR END\" after it")});
    // NPOINT is still 4 from buildSection, not the file's 3, so the file's outline was never read.
    EXPECT_EQ(m().POLY.NPOINT, 4);
    EXPECT_EQ(m().STEELPOLY.NPOINT, 4);
    EXPECT_EQ(m().NBAR, 2);
    EXPECT_EQ(m().NFIB, 3);
    EXPECT_EQ(m().NSEL, 1);
    EXPECT_EQ(m().SEC_DATA, std::vector<std::string>{"kept"});
    EXPECT_EQ(drawStruCalls, repaints);
}

// The file carries FY of the steel grades but not their design strength: open derives it
// from the file's FY exactly as "Modify" does, whatever the slot held (a grade modified
// before, a start-up grade, a slot the file adds), and the next mesh hands it to the bars.
TEST_F(GuiTest, OpenDerivesTheDesignStrengthFromTheFilesFyAsModifyDoes) {
    // Opens the material window, switches to steel, types FY 600 and modifies grade 1. This leaves
    // its slot with a design strength that no file line gives.
    Form1->ToolButton17->click();
    Form4->ComboBox1->setCurrentIndex(1);  // steel
    Form4->Edit3->setText(QStringLiteral("600"));
    Form4->Button2->click();
    ASSERT_NEAR(m().STEELMAT[1].FY1, 600 / 1.15, 1e-9);
    Form4->Button1->click();

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("grades.sec"));
    QByteArray steel = "STEEL MAT START\r\nNSTEELMAT,6\r\n";
    // Index 0 is padding, so fy[i] belongs to grade i. Grade 6 is a slot the file adds to the five
    // start-up grades.
    const double fy[] = {0, 460, 500, 460, 460, 460, 345};
    for (int i = 1; i <= 6; ++i) steel += QStringLiteral("STEELMAT,%1,S%1,200000.00000,%2.00000\r\n").arg(i).arg(fy[i]).toLatin1();
    writeFile(path, "POLY START\r\nNPOINT,4\r\nPT,0,-200,-200\r\nPT,1,200,-200\r\nPT,2,200,200\r\nPT,3,-200,200\r\n"
                    "PT,4,0,0\r\nPOLY END\r\nREBAR START\r\nNBAR,1\r\nBAR,1,100,100,25\r\nREBAR END\r\n" +
                        steel + "STEEL MAT END\r\n");
    nextOpenFile = path;
    Form1->ToolButton2->click();
    ASSERT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(m().NSTEELMAT, 6);

    Form1->ToolButton17->click();  // the window lists the file's grades
    for (const int i : {1, 2, 6}) {
        SCOPED_TRACE(i);
        const double opened = m().STEELMAT[i].FY1;
        // Grade 1 is back to 460 / 1.15 = 400 despite the earlier 600. Grade 2 gives 500 / 1.15,
        // and grade 6 gives 345 / 1.15 = 300.
        EXPECT_NEAR(opened, fy[i] / 1.15, 1e-9);
        // The grade list shows grade i as entry i - 1.
        Form4->ComboBox2->setCurrentIndex(i - 1);
        Form4->Button2->click();  // "Modify" of the grade as the file gave it: the same bits
        EXPECT_EQ(m().STEELMAT[i].FY1, opened);
    }
    ASSERT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();

    Form1->ComboBox3->setCurrentIndex(1);  // bars of grade 2
    Form1->Edit1->setText(QStringLiteral("100"));
    // The mesh must hand the bars the FY1 that the open derived for grade 2, 500 / 1.15.
    Form1->SpeedButton3->click();
    ASSERT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
    // The bar fibre is expected last in FIB, at index NFIB.
    const zor::TFIB& bar = m().FIB[static_cast<std::size_t>(m().NFIB)];
    ASSERT_EQ(bar.TY, zor::TY_REBAR);
    EXPECT_EQ(bar.FY1, m().STEELMAT[2].FY1);
}

// A file that is no model file opens nothing: one box names the file and its first line
// that a model file does not hold, and the model stays as it was.
TEST_F(GuiTest, AFileThatIsNoModelFileIsRefusedNamingItsFirstUnexpectedLine) {
    const struct {
        const char* name;
        QByteArray bytes;
        const char* line;
    } cases[] = {
        {"column.dxf", "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nENDSEC\r\n  0\r\nEOF\r\n", "line 1 reads \"0\", which is no line of a model file."},
        {"loads.csv", "No,LoadComb,P,Mx,My,Load_Fraction,\r\n1,ULS1,-1500000.000,2000000.000,-3000000.000,0.000,\r\n",
         "line 1 reads \"No,LoadComb,P,Mx,My,Load_Fraction,\", which is no line of a model file."},
        {"picture.sec", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "line 1 holds bytes that are not text."},
        {"empty.sec", "", "it is empty."},
    };
    QTemporaryDir dir;
    buildSection(m());
    m().SEC_DATA = {"kept"};
    const zor::Model before = m();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        writeFile(path, c.bytes);
        const int repaints = drawStruCalls;
        messages.clear();
        nextOpenFile = path;
        Form1->ToolButton2->click();
        // The one message joins the file's path and the reason found at its first unexpected line.
        EXPECT_EQ(messages, QStringList{QStringLiteral("The file \"%1\" is not a model file: %2").arg(path, QString::fromLatin1(c.line))});
        EXPECT_TRUE(zor::test::sameSection(m(), before));
        // 17 is the start-up count of concrete grades, left untouched.
        EXPECT_EQ(m().NCONCMAT, 17);
        EXPECT_EQ(m().FORCE[1].LOAD_FRACTION, 0.9);
        EXPECT_EQ(m().CRIT_COMB, 1);
        EXPECT_EQ(drawStruCalls, repaints);
    }
}

// What the program saves, it opens: the CSV import refuses more load combinations than a
// model holds before it reads a line of them, and a model holding that many is saved and
// opened again whole.
TEST_F(GuiTest, AsManyCombinationsAsTheImportTakesAreSavedAndOpenedAgain) {
    // The largest count of combinations a model holds, the number the messages quote.
    constexpr int L = 1000000;
    QTemporaryDir dir;
    QByteArray csv = "No,LoadComb,P,Mx,My,Load_Fraction,\r\n";
    // None of the L + 1 lines of "x" is a valid combination. The count message therefore shows
    // that the import counts lines before it parses any of them.
    for (int i = 1; i <= L + 1; ++i) csv += "x\r\n";
    const QString tooMany = dir.filePath(QStringLiteral("too_many.csv"));
    writeFile(tooMany, csv);
    buildSection(m());
    nextOpenFile = tooMany;
    Form9->Button1->click();
    EXPECT_EQ(messages, QStringList{QStringLiteral("A model holds at most 1000000 load combinations, not 1000001")});
    // The refused import left the loads of buildSection in place.
    ASSERT_EQ(m().NFORCE, 1);
    EXPECT_EQ(m().FORCE[1].COMB_NAME, "ULS 1");
    messages.clear();

    // This model sits exactly at the limit. Its last combination gets its own name, so the end of
    // the list can be checked after reopening.
    m().NFORCE = L;
    m().FORCE.assign(L + 1, zor::TFORCE{-1.5, 2, -3, "ULS", 0.5});
    m().FORCE[L].COMB_NAME = "LAST";
    const QString path = dir.filePath(QStringLiteral("loads.sec"));
    nextSaveFile = path;
    Form1->ToolButton3->click();
    ASSERT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
    // Emptied, so that NFORCE = L after the open can only come from the file.
    m().NFORCE = 0;
    nextOpenFile = path;
    Form1->ToolButton2->click();
    ASSERT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(m().NFORCE, L);
    EXPECT_EQ(m().FORCE[L].COMB_NAME, "LAST");
    EXPECT_EQ(m().FORCE[L].MY, -3);
    EXPECT_EQ(m().POLY.NPOINT, 4);
}
