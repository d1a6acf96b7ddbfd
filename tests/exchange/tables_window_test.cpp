// The "Export Data" window on a small meshed column: the topic tree, the tables in the
// grid, the CSV file and the workbook exports.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "analysis/curves.h"
#include "app/string_grid.h"
#include "exchange/model_tables.h"
#include "exchange/small_column.h"
#include "exchange/ui/tables_window.h"
#include "model/numbers.h"
#include "reports/ui/analysis_window.h"
#include "support/file_size_limit.h"
#include "support/gui_fixture.h"
#include "support/locale_scope.h"
#include "support/python_script.h"

using zor::test::GuiTest;

namespace {

// Every test starts on the small column: the fixture builds it into the model, opens the window
// through the ShowTable1 action and, on teardown, deletes each document the exports opened.
class TablesWindowTest : public GuiTest {
protected:
    // The column must be built before ShowTable1 fires, because the window opens over the model as
    // it then stands. The ASSERT ends the test before its body if the window did not show.
    void SetUp() override {
        GuiTest::SetUp();
        zor::test::makeSmallColumn(m());
        Form1->ShowTable1->trigger();
        ASSERT_TRUE(Form14->isVisible());
    }
    void TearDown() override {
        // Files are removed before the base teardown runs, so workbooks from one test never reach
        // the next test's checks on the temporary folder.
        for (const QString& path : openedDocuments) QFile::remove(path);
        GuiTest::TearDown();
    }

    zor::ui::StringGrid* grid() { return Form14->StringGrid1; }
    QTreeWidget* tree() { return Form14->TreeView1; }

    // Clicks the centre of the node's visible rectangle, so selection goes through the tree's own
    // mouse handling as a user's click would. A node that is not shown fails here rather than
    // clicking empty space; the ASSERT returns only from this helper.
    void clickNode(int index, Qt::MouseButton button = Qt::LeftButton) {
        const QRect r = tree()->visualItemRect(Form14->node(index));
        ASSERT_FALSE(r.isEmpty()) << "node " << index << " not shown";
        QTest::mouseClick(tree()->viewport(), button, {}, r.center());
    }

    zor::TableRows shown() { return Form14->gridRows(); }

    // The table of a node as the engine builds it, on a copy of the model.
    zor::TableRows tableOf(int node) {
        // Works on a copy so the engine run leaves the fixture's model as it was. 45 and 1000
        // match the texts the tests put into Form3->Edit1 and Form3->Edit2, so the window's curve
        // tables compare equal only if it read those inputs.
        zor::Model copy = m();
        return zor::SHOW_TABLE(copy, node, 45, 1000);
    }

    // The single row of three blank cells that nodes without a table, and failed builds, leave in
    // the grid. The CSV export writes it as " , , ,\r\n".
    static zor::TableRows cleared() { return {{" ", " ", " "}}; }

    // The cells of a workbook sheet as texts (numbers in the shortest form).
    static zor::TableRows sheetCells(const zor::Worksheet& sheet) {
        // Rows and columns are 1-based, and each row is read up to its own column count. Number
        // cells go through std::to_string, for example -4500 gives "-4500.000000", so they match
        // asSheet's conversion of the same value.
        zor::TableRows rows;
        for (int r = 1; r <= sheet.rowCount(); ++r) {
            std::vector<std::string> row;
            for (int c = 1; c <= sheet.columnCount(r); ++c) {
                const zor::WorkbookCell& cell = sheet.cell(r, c);
                row.push_back(cell.kind == zor::WorkbookCell::Number ? std::to_string(cell.number) : cell.text);
            }
            rows.push_back(row);
        }
        return rows;
    }
    // A table as the sheet should hold it: number texts read as numbers.
    static zor::TableRows asSheet(const zor::TableRows& table) {
        // Each cell that parses as a number under the current decimal separator is rewritten by
        // the same std::to_string, so "100.000" and "100,000" both become "100.000000". Texts such
        // as "NUM" or " " stay as they are, as Text cells do.
        zor::TableRows rows = table;
        for (auto& row : rows) {
            for (std::string& cell : row) {
                double v = 0;
                if (zor::TryStrToFloatWith(zor::numberSettings().decimalSeparator, cell, v)) cell = std::to_string(v);
            }
        }
        return rows;
    }
    std::vector<std::string> sheetNames() {
        std::vector<std::string> names;
        for (const auto& s : Form14->myxlBook->sheets()) names.push_back(s->Name());
        return names;
    }

    static QByteArray fileBytes(const QString& path) {
        QFile f(path);
        // An EXPECT and not an ASSERT: a file that will not open yields an empty array, so the
        // comparison after the call fails with the path shown.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        return f.readAll();
    }
};

// The sheet order the all-tables export leaves, with the workbook's starting Sheet1 last. Names
// are kept exactly as spelled, because the tests look sheets up by them.
const std::vector<std::string> kSheetOrder = {"Mx_My_Curve",        "P_Ma_Curve",       "P_My_Curve",     "P_Mx_Curve",
                                              "Loading",            "Steel_Material",   "Concrete_Material",
                                              "Mehs_Information",   "Rebars_Information", "Steel_Section",
                                              "Concrete_Section",   "Sheet1"};

}  // namespace

TEST_F(TablesWindowTest, Components) {
    EXPECT_EQ(Form14->windowTitle(), QStringLiteral("Export Data"));
    EXPECT_EQ(Form14->font().family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(find<QLabel>(Form14, "Label1")->text(), QStringLiteral("Model Information"));
    auto* label2 = find<QLabel>(Form14, "Label2");
    EXPECT_EQ(label2->text(), QStringLiteral("Information"));
    EXPECT_TRUE(label2->font().bold());
    EXPECT_EQ(label2->font().pixelSize(), 16);
    const std::pair<const char*, const char*> buttons[] = {{"Button2", "Show Table"},
                                                           {"Button4", "Export CSV File"},
                                                           {"Button1", "Export All Tables to Excel"},
                                                           {"Button5", "Export Selected Table to Excel"},
                                                           {"Button3", "Close"}};
    for (const auto& [name, caption] : buttons) EXPECT_EQ(find<QPushButton>(Form14, name)->text(), QString::fromLatin1(caption));

    auto* stringGrid = find<zor::ui::StringGrid>(Form14, "StringGrid1");
    EXPECT_EQ(stringGrid->horizontalHeader()->defaultSectionSize(), 80);
    EXPECT_EQ(stringGrid->verticalHeader()->defaultSectionSize(), 18);
    EXPECT_EQ(stringGrid->editTriggers(), QAbstractItemView::NoEditTriggers);
    // the form's empty grid until a node is clicked
    EXPECT_EQ(stringGrid->ColCount(), 5);
    EXPECT_EQ(stringGrid->RowCount(), 5);

    auto* menu = find<QMenuBar>(Form14, "MainMenu1");
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("Export"));
    const QList<QAction*> items = find<QMenu>(Form14, "Export1")->actions();
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0]->text(), QStringLiteral("Export to All Table to Excel"));
    EXPECT_TRUE(items[1]->isSeparator());
    EXPECT_EQ(items[2]->text(), QStringLiteral("Export Selected Item to Excel"));
    // the menu items have no action
    items[0]->trigger();
    items[2]->trigger();
    EXPECT_TRUE(openedDocuments.isEmpty());
    EXPECT_EQ(label2->text(), QStringLiteral("Information"));
}

TEST_F(TablesWindowTest, TreeNodesByAbsoluteIndex) {
    const char* texts[] = {"Section Model", "Concrete Section Information", "Steel Section Information", "Rebars Properties",
                           "Mesh Information", "Material", "Concrete", "Steel", "Loading", "Analysis Result",
                           "P-Mx Curve", "P-My Curve", "P-M(ang)Curve", "Mx-My Curve"};
    // -1 marks a top-level item. The four of them sit at indexes 0, 5, 8 and 9, which is why the
    // top-level count is 4.
    const int parents[] = {-1, 0, 0, 0, 0, -1, 5, 5, -1, -1, 9, 9, 9, 9};
    EXPECT_EQ(tree()->topLevelItemCount(), 4);
    // depth-first, parents before their children
    int index = 0;
    // The iterator's depth-first order defines each node's absolute index, and node(index) must
    // return that very item.
    for (QTreeWidgetItemIterator it(tree()); *it; ++it, ++index) {
        // Stops before texts and parents are read past their 14 entries if the tree holds more
        // items.
        ASSERT_LT(index, 14);
        EXPECT_EQ((*it)->text(0), QString::fromLatin1(texts[index]));
        EXPECT_EQ(*it, Form14->node(index));
        EXPECT_EQ((*it)->parent(), parents[index] < 0 ? nullptr : Form14->node(parents[index]));
        EXPECT_FALSE((*it)->flags() & Qt::ItemIsEditable);
    }
    EXPECT_EQ(index, 14);
}

TEST_F(TablesWindowTest, ClickShowsTheNodeTable) {
    clickNode(3);
    EXPECT_EQ(Form14->selectedIndex(), 3);
    EXPECT_EQ(Form14->Label2->text(), QStringLiteral("Rebars Properties"));
    EXPECT_EQ(shown(), tableOf(3));
    // One fixed column and no fixed rows, so the head row scrolls with the data.
    EXPECT_EQ(grid()->FixedCols(), 1);
    EXPECT_EQ(grid()->FixedRows(), 0);  // the heads scroll with the table
    clickNode(8);
    EXPECT_EQ(shown(), tableOf(8));
    clickNode(2);  // no steel outline
    // The section was made with no steel outline, so the steel table holds only its head row.
    EXPECT_EQ(shown(), (zor::TableRows{{"NUM", "X", "Y"}}));
    // messages collects the error texts the window reports; it stays empty when every build
    // succeeds.
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
}

TEST_F(TablesWindowTest, NodesWithoutATableLeaveTheClearedGrid) {
    // Each round first shows the bar table, so a stale grid would be caught. Nodes 0, 5 and 9
    // (Section Model, Material, Analysis Result) have no table. The label still takes their text
    // while the grid goes back to cleared().
    for (int node : {0, 5, 9}) {
        clickNode(3);
        clickNode(node);
        EXPECT_EQ(Form14->Label2->text(), Form14->node(node)->text(0));
        EXPECT_EQ(shown(), cleared()) << node;
    }
}

TEST_F(TablesWindowTest, CurveTablesUseTheAnalysisWindowInputs) {
    Form3->Edit1->setText(QStringLiteral("45"));
    clickNode(12);
    // 63 rows are a head row plus 62 points numbered "1" to "62". Further down, the Mx-My table's
    // 26 rows are a head row plus points "0" to "24".
    ASSERT_EQ(grid()->RowCount(), 63);
    EXPECT_EQ(grid()->Cell(0, 1), QStringLiteral("1"));
    EXPECT_EQ(grid()->Cell(0, 62), QStringLiteral("62"));
    EXPECT_EQ(shown(), tableOf(12));
    clickNode(13);
    ASSERT_EQ(grid()->RowCount(), 26);
    EXPECT_EQ(grid()->Cell(0, 1), QStringLiteral("0"));
    EXPECT_EQ(grid()->Cell(0, 25), QStringLiteral("24"));
    EXPECT_EQ(shown(), tableOf(13));
    EXPECT_TRUE(Form3->Memo1->toPlainText().isEmpty());  // the analysis window shows nothing new
}

TEST_F(TablesWindowTest, ALetterInAnAnalysisInputStopsEveryTable) {
    // The analysis inputs are parsed before any table is built. So even the bar table, which runs
    // no curve, is left cleared, although the label has already changed.
    Form3->Edit2->setText(QStringLiteral("1000x"));
    clickNode(3);
    EXPECT_THAT(messages, testing::ElementsAre(QStringLiteral("'1000x' is not a valid floating point value")));
    EXPECT_EQ(Form14->Label2->text(), QStringLiteral("Rebars Properties"));
    EXPECT_EQ(shown(), cleared());

    Form3->Edit2->setText(QStringLiteral("1000"));
    Form3->Edit1->setText(QStringLiteral("4 5"));
    Form14->Button2->click();
    // Show Table takes the same path as a click. value(1) gives an empty string if there is no
    // second message, so the check fails instead of reading past the list.
    EXPECT_EQ(messages.value(1), QStringLiteral("'4 5' is not a valid floating point value"));
    EXPECT_EQ(shown(), cleared());
}

TEST_F(TablesWindowTest, ShowTableRebuildsTheSelectedTable) {
    clickNode(1);
    // Cell takes column then row: column 1 is X, and row 4 holds the fourth outline point, PT[3],
    // which is at X = 0 on this rectangle. The grid keeps "0.000" until Show Table rebuilds the
    // table from the model.
    m().POLY.PT[3].X = 12.5;
    EXPECT_EQ(grid()->Cell(1, 4), QStringLiteral("0.000"));
    Form14->Button2->click();
    EXPECT_EQ(grid()->Cell(1, 4), QStringLiteral("12.500"));
}

TEST_F(TablesWindowTest, NothingHappensBeforeANodeIsSelected) {
    // A click near the bottom-left of the viewport, below every item, selects no node. With
    // selectedIndex -1, Show Table and the selected export do nothing.
    QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {}, QPoint(5, tree()->viewport()->height() - 5));
    Form14->Button2->click();
    Form14->Button5->click();
    EXPECT_EQ(Form14->selectedIndex(), -1);
    EXPECT_EQ(Form14->Label2->text(), QStringLiteral("Information"));
    EXPECT_EQ(grid()->RowCount(), 5);
    EXPECT_TRUE(openedDocuments.isEmpty());
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(TablesWindowTest, RightClickSelectsWithoutShowing) {
    // A right click moves the selection but builds no table and leaves the label alone. Show Table
    // then builds the Concrete table for the selected node.
    clickNode(6, Qt::RightButton);
    EXPECT_EQ(Form14->selectedIndex(), 6);
    EXPECT_EQ(Form14->Label2->text(), QStringLiteral("Information"));
    Form14->Button2->click();
    EXPECT_EQ(shown(), tableOf(6));
}

TEST_F(TablesWindowTest, CloseHides) {
    Form14->Button3->click();
    EXPECT_FALSE(Form14->isVisible());
}

// ---- CSV -------------------------------------------------------------------------------

TEST_F(TablesWindowTest, CsvFileOfTheBarTable) {
    QTemporaryDir dir;
    // nextSaveFile is the name the save dialog hands back, and fileFilters records the filter it
    // was asked with.
    nextSaveFile = dir.filePath(QStringLiteral("bars.csv"));
    clickNode(3);
    Form14->Button4->click();
    EXPECT_THAT(fileFilters, testing::ElementsAre(QStringLiteral("CSV File|*.csv")));
    // Every row ends in a comma and then CRLF. Coordinates have three decimals and diameters two,
    // as in the grid under a '.' separator.
    EXPECT_EQ(fileBytes(nextSaveFile),
              QByteArray("NUM,X,Y,Dia,\r\n1,100.000,50.000,25.00,\r\n2,300.000,50.000,25.00,\r\n"
                         "3,300.000,550.000,32.00,\r\n4,100.000,550.000,16.00,\r\n"));
}

// The grid shows "100,000" under a comma separator; the file keeps its columns.
TEST_F(TablesWindowTest, CsvFileKeepsItsColumnsUnderACommaSeparator) {
    // The comma separator holds only for this test's scope. The grid shows "100,000", but the file
    // still writes "100.000" so that commas separate columns only.
    zor::ScopedDecimalSeparator comma(',');
    QTemporaryDir dir;
    nextSaveFile = dir.filePath(QStringLiteral("bars.csv"));
    clickNode(3);
    EXPECT_EQ(grid()->Cell(1, 1), QStringLiteral("100,000"));
    Form14->Button4->click();
    EXPECT_TRUE(fileBytes(nextSaveFile).startsWith("NUM,X,Y,Dia,\r\n1,100.000,50.000,25.00,\r\n"));
}

TEST_F(TablesWindowTest, CsvFileOfTheClearedGridAndCancel) {
    QTemporaryDir dir;
    clickNode(0);
    // nextSaveFile is still empty here, which the window treats as a cancelled dialog. Only the
    // second click, with a name set, writes the three blank cells.
    Form14->Button4->click();  // cancelled: nothing written
    nextSaveFile = dir.filePath(QStringLiteral("cleared.csv"));
    EXPECT_FALSE(QFile::exists(nextSaveFile));
    Form14->Button4->click();
    EXPECT_EQ(fileBytes(nextSaveFile), QByteArray(" , , ,\r\n"));
}

TEST_F(TablesWindowTest, CsvFileThatCannotBeWritten) {
    // The folder does not exist, so the file cannot be opened. The message quotes the path and
    // then the system's reason, which the test leaves open.
    nextSaveFile = QStringLiteral("/nonexistent-folder/t.csv");
    clickNode(3);
    Form14->Button4->click();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Cannot save \"/nonexistent-folder/t.csv\": ")));
}

// ---- workbooks -------------------------------------------------------------------------

TEST_F(TablesWindowTest, AllTablesExport) {
    // No node is clicked first: the all-tables export builds every table by itself.
    Form14->Button1->click();
    ASSERT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
    ASSERT_NE(Form14->myxlBook, nullptr);
    EXPECT_EQ(sheetNames(), kSheetOrder);
    EXPECT_EQ(Form14->myxlBook->ActiveSheet().Name(), "Concrete_Section");
    EXPECT_EQ(Form14->myxlSheet11, nullptr);
    // Node 0 is skipped by the loop's start. Nodes with no sheet name, the parent nodes without a
    // table, are skipped by the null check.
    for (int node = 1; node < zor::TABLE_NODE_COUNT; ++node) {
        const char* name = zor::tableSheetName(node);
        if (!name) continue;
        EXPECT_EQ(sheetCells(*Form14->myxlBook->findSheet(name)), asSheet(tableOf(node))) << name;
    }
    EXPECT_EQ(Form14->myxlBook->findSheet("Sheet1")->rowCount(), 0);
    // left as a user's clicks would leave it: the first table shown, the 0-degree curve computed last
    EXPECT_EQ(Form14->selectedIndex(), 1);
    EXPECT_EQ(Form14->Label2->text(), QStringLiteral("Concrete Section Information"));
    EXPECT_EQ(shown(), tableOf(1));
    zor::Model mx = m();
    // The 0-degree P-M run on a copy must give the model's PM_P, which shows that this run was the
    // last curve computed.
    zor::RUN_PM_CURVE_ANALYSIS(mx, 0);
    EXPECT_EQ(m().PM_P, mx.PM_P);
    ASSERT_EQ(openedDocuments.size(), 1);
    EXPECT_TRUE(openedDocuments[0].endsWith(QStringLiteral(".xlsx")));
    // "PK" is the zip signature every .xlsx package begins with.
    EXPECT_TRUE(fileBytes(openedDocuments[0]).startsWith("PK"));
}

// An independent reader (openpyxl) confirms the file's sheets, their order and every cell
// against the tables the grid shows, also under locales whose decimal separator is a comma
// (the grid shows "100,000", the sheet holds the number).
class TablesUnderALocale : public TablesWindowTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(TablesUnderALocale, AllTablesFileReadByAnotherProgram) {
    // The locale holds for the test's scope, so the grid texts gathered below are written with its
    // decimal separator.
    const zor::test::ScopedLocale locale(GetParam());
    Form14->Button1->click();
    ASSERT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(openedDocuments.size(), 1);
    QJsonArray sheets;
    for (const std::string& name : kSheetOrder) {
        int node = -1;
        // tableSheetName can be null, so it is checked before comparing. Sheets with no node, such
        // as Sheet1, keep an empty row list.
        for (int i = 0; i < zor::TABLE_NODE_COUNT; ++i) {
            if (zor::tableSheetName(i) && name == zor::tableSheetName(i)) node = i;
        }
        QJsonArray rows;
        if (node >= 0) {
            // The expected cells are taken from what the grid shows after a click, not from the
            // engine. The file is thus checked against the user's view of each table.
            clickNode(node);
            for (const auto& row : shown()) {
                QJsonArray cells;
                for (const std::string& cell : row) cells.append(QString::fromStdString(cell));
                rows.append(cells);
            }
        }
        sheets.append(QJsonObject{{QStringLiteral("name"), QString::fromStdString(name)}, {QStringLiteral("rows"), rows}});
    }
    QTemporaryDir dir;
    const QString expected = dir.filePath(QStringLiteral("expected.json"));
    QFile out(expected);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // The expected file records the active sheet, the grid's decimal separator and each sheet's
    // rows, for the script to read beside the workbook.
    out.write(QJsonDocument(QJsonObject{{QStringLiteral("active"), QStringLiteral("Concrete_Section")},
                                        {QStringLiteral("decimal"), QString(QChar(zor::numberSettings().decimalSeparator))},
                                        {QStringLiteral("sheets"), sheets}})
                  .toJson());
    out.close();

    QByteArray report;
    EXPECT_TRUE(zor::test::runPythonScript(QStringLiteral("exchange/check_workbook.py"), {openedDocuments[0], expected},
                                           report));
}

// "C" and the first two comma locales. Test names come from localeTestName, since raw locale names
// may hold characters a test name cannot.
INSTANTIATE_TEST_SUITE_P(Locales, TablesUnderALocale,
                         ::testing::Values("C", zor::test::COMMA_LOCALES[0], zor::test::COMMA_LOCALES[1]),
                         [](const auto& info) { return zor::test::localeTestName(info.param); });

TEST_F(TablesWindowTest, SelectedLoadingExport) {
    clickNode(8);
    Form14->Button5->click();
    ASSERT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(sheetNames(), (std::vector<std::string>{"Loading", "Sheet1"}));
    const zor::Worksheet& sheet = *Form14->myxlBook->findSheet("Loading");
    EXPECT_EQ(&Form14->myxlBook->ActiveSheet(), &sheet);
    EXPECT_EQ(sheetCells(sheet), asSheet(tableOf(8)));
    EXPECT_EQ(sheet.cell(1, 2).text, "LoadComb");
    // FORCE[0] is an empty entry and NFORCE is 3, so ULS1 is in row 2 and ULS2 in row 3. Its axial
    // force, -4500, is stored as a number, not as text.
    EXPECT_EQ(sheet.cell(3, 2).text, "ULS2");  // combination 2 in row 3
    EXPECT_EQ(sheet.cell(3, 3).number, -4500.0);
    EXPECT_EQ(openedDocuments.size(), 1);
}

// The grid goes out as it stands, whatever node it was built for.
TEST_F(TablesWindowTest, SelectedExportCopiesTheGridAsShown) {
    // The sheet is named after the selected node, Steel (7). Its cells are node 3's bar table,
    // because the right click did not rebuild the grid.
    clickNode(3);
    clickNode(7, Qt::RightButton);
    Form14->Button5->click();
    EXPECT_EQ(sheetNames(), (std::vector<std::string>{"Steel_Material", "Sheet1"}));
    EXPECT_EQ(sheetCells(*Form14->myxlBook->findSheet("Steel_Material")), asSheet(tableOf(3)));
}

TEST_F(TablesWindowTest, SelectedMaterialExportGivesSheet1Alone) {
    // Material has no sheet name, so only the empty Sheet1 remains. The workbook is still saved
    // and opened, with no message.
    clickNode(5);
    Form14->Button5->click();
    EXPECT_EQ(sheetNames(), (std::vector<std::string>{"Sheet1"}));
    EXPECT_EQ(Form14->myxlBook->findSheet("Sheet1")->rowCount(), 0);
    EXPECT_EQ(openedDocuments.size(), 1);
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(TablesWindowTest, EveryExportMakesAFileOfItsOwn) {
    // Two exports of the same node open two distinct files, and both stay on disk.
    clickNode(8);
    Form14->Button5->click();
    Form14->Button5->click();
    ASSERT_EQ(openedDocuments.size(), 2);
    EXPECT_NE(openedDocuments[0], openedDocuments[1]);
    EXPECT_TRUE(QFile::exists(openedDocuments[0]));
    EXPECT_TRUE(QFile::exists(openedDocuments[1]));
}

// Without a spreadsheet application the user learns where the workbook is, its path whole
// on a line of its own, and may save it under a name of their choosing.
TEST_F(TablesWindowTest, WithoutASpreadsheetApplicationTheWorkbookCanBeSavedWhereTheUserChooses) {
    QTemporaryDir dir;
    // With documentsOpen false, opening the workbook fails as it would with no spreadsheet
    // application. answers supplies the reply to each yes/no question, in order.
    documentsOpen = false;
    clickNode(8);
    answers = {true};
    // The name has no extension. The copy is saved as loads.xlsx and matches the temporary
    // workbook byte for byte.
    nextSaveFile = dir.filePath(QStringLiteral("loads"));  // ".xlsx" is added
    Form14->Button5->click();
    ASSERT_EQ(openedDocuments.size(), 1);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(questions.size(), 1);
    // The question splits into exactly three lines, with the workbook's path alone on the middle
    // one.
    EXPECT_EQ(questions[0].split(QLatin1Char('\n')),
              (QStringList{QStringLiteral("No application opened the workbook, which is saved as"), openedDocuments[0],
                           QStringLiteral("Save it under a name of your choice?")}));
    EXPECT_EQ(fileFilters.last(), QStringLiteral("Excel Workbook|*.xlsx"));
    EXPECT_EQ(fileBytes(dir.filePath(QStringLiteral("loads.xlsx"))), fileBytes(openedDocuments[0]));

    // "No": nothing more is asked or saved.
    answers = {false};
    Form14->Button5->click();
    EXPECT_EQ(questions.size(), 2);
    EXPECT_EQ(fileFilters.size(), 1);  // no dialog
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("loads.xlsx")});
}

// The disk is full when the workbook is written: the user is told, nothing is opened and
// nothing is left in the temporary folder.
TEST_F(TablesWindowTest, AWorkbookNotWrittenWholeIsNotOpened) {
    QTemporaryDir tmp;
    const QByteArray before = qgetenv("TMPDIR");
    // TMPDIR points at an empty folder, so any file left behind shows up. isNull tells an unset
    // variable from an empty one, so the old state is restored either way.
    qputenv("TMPDIR", tmp.path().toLocal8Bit());
    clickNode(8);
    {
        // The size limit lasts only for the inner block, so the checks after it can read files
        // normally. At 0, every write fails with "File too large".
        const zor::test::FileSizeLimit full(0);
        Form14->Button5->click();
    }
    before.isNull() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", before);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Cannot save \"%1/zor-section-tables-").arg(tmp.path())))
        << messages[0].toStdString();
    EXPECT_TRUE(messages[0].endsWith(QStringLiteral(".xlsx\": File too large"))) << messages[0].toStdString();
    EXPECT_TRUE(openedDocuments.isEmpty());
    // Hidden files are listed too, so a partly written hidden file would also fail the check.
    EXPECT_TRUE(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// A P-M step count of 1 stops the P-M runs; the Myy-Mzz table, rebuilt first, is in its
// sheet, the sheets after it stay empty, and the workbook is still opened.
TEST_F(TablesWindowTest, AFailureInTheSecondPassStopsTheExportWithTheSheetsSoFar) {
    // With one P-M step the Myy-Mzz table is still rebuilt, with 26 rows, before the P-M runs
    // fail. Every sheet after it is created but left empty.
    m().NPM = 1;
    Form14->Button1->click();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(sheetNames(), kSheetOrder);
    EXPECT_EQ(Form14->myxlBook->findSheet("Mx_My_Curve")->rowCount(), 26);
    for (const std::string& name : kSheetOrder) {
        if (name != "Mx_My_Curve") {
            EXPECT_EQ(Form14->myxlBook->findSheet(name)->rowCount(), 0) << name;
        }
    }
    // The selection stays on P-M(ang), the node whose run failed, and the grid is cleared. The
    // workbook is still opened with the sheets made so far.
    EXPECT_EQ(Form14->selectedIndex(), 12);
    EXPECT_EQ(shown(), cleared());
    ASSERT_EQ(openedDocuments.size(), 1);
    EXPECT_TRUE(QFile::exists(openedDocuments[0]));
}

// An axial force beyond the squash load is refused by the Myy-Mzz run: the table shows
// nothing, and the all-tables export, which rebuilds that table first, stops with its
// sheets made but none filled.
TEST_F(TablesWindowTest, ARefusedMyyMzzRunLeavesTheGridClearedAndStopsTheExport) {
    // Edit2 at "1e9" is an axial force the Myy-Mzz run refuses. Clicking that node reports it and
    // leaves the grid cleared.
    Form3->Edit2->setText(QStringLiteral("1e9"));
    clickNode(13);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("outside what the section carries"))) << messages[0].toStdString();
    EXPECT_EQ(shown(), cleared());

    clickNode(3);  // the tables that do not run the curve are shown
    EXPECT_EQ(shown(), tableOf(3));
    // The all-tables export rebuilds the Myy-Mzz table first and meets the same refusal. This adds
    // a second message, leaves every sheet empty and the selection on node 13, and still opens the
    // workbook.
    Form14->Button1->click();
    EXPECT_EQ(messages.size(), 2);
    EXPECT_EQ(sheetNames(), kSheetOrder);
    for (const std::string& name : kSheetOrder) EXPECT_EQ(Form14->myxlBook->findSheet(name)->rowCount(), 0) << name;
    EXPECT_EQ(Form14->selectedIndex(), 13);
    EXPECT_EQ(openedDocuments.size(), 1);
}
