// The in-memory spreadsheet the workbook exports fill, and its .xlsx file.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "exchange/workbook.h"
#include "model/platform_error.h"

namespace {

std::vector<std::string> sheetNames(const zor::Workbook& book) {
    std::vector<std::string> names;
    for (const auto& s : book.sheets()) names.push_back(s->Name());
    return names;
}

zor::Spreadsheet connected(char separator = '.') {
    zor::Spreadsheet app;
    app.connect(separator);
    app.setVisible(true);
    return app;
}

TEST(Workbook, StartsWithSheet1Active) {
    zor::Workbook book;
    EXPECT_THAT(sheetNames(book), testing::ElementsAre("Sheet1"));
    EXPECT_EQ(book.ActiveSheet().Name(), "Sheet1");
    EXPECT_EQ(book.ActiveSheet().rowCount(), 0);
}

// As a spreadsheet program places a sheet added without a position: before the active
// sheet, and the new one becomes active.
TEST(Workbook, AddedSheetGoesBeforeTheActiveOneAndBecomesActive) {
    zor::Workbook book;
    book.addSheet().setName("A");
    book.addSheet().setName("B");
    EXPECT_THAT(sheetNames(book), testing::ElementsAre("B", "A", "Sheet1"));
    EXPECT_EQ(book.ActiveSheet().Name(), "B");
    book.sheet("Sheet1").Activate();
    EXPECT_EQ(book.addSheet().Name(), "Sheet4");
    EXPECT_THAT(sheetNames(book), testing::ElementsAre("B", "A", "Sheet4", "Sheet1"));
    EXPECT_EQ(book.ActiveSheet().Name(), "Sheet4");
}

TEST(Workbook, RefusesNamesAFileCannotHoldOrThatAreTaken) {
    zor::Workbook book;
    zor::Worksheet& sheet = book.addSheet();
    for (const char* bad : {"", "sheet1", "a/b", "x[1]", "'quoted'", "abcdefghijklmnopqrstuvwxyz123456"}) {
        EXPECT_THROW(sheet.setName(bad), zor::PlatformError) << bad;
    }
    sheet.setName("abcdefghijklmnopqrstuvwxyz12345");  // 31 characters
    sheet.setName("ABCDEFGHIJKLMNOPQRSTUVWXYZ12345");  // its own name in other letters
    EXPECT_EQ(book.sheet("abcdefghijklmnopqrstuvwxyz12345").Name(), "ABCDEFGHIJKLMNOPQRSTUVWXYZ12345");
    EXPECT_THROW(book.sheet("Nowhere"), zor::PlatformError);
}

TEST(Spreadsheet, CellsGoToTheActiveSheetAsTypedEntries) {
    zor::Spreadsheet app = connected();
    zor::Workbook& book = app.addWorkbook();
    book.addSheet().setName("Data");
    app.Worksheets("Sheet1").Activate();
    app.setCell(1, 1, "NUM");
    app.setCell(2, 1, "1");
    app.setCell(2, 2, "-2000.500");
    app.setCell(2, 3, " ");
    app.setCell(3, 4, "1,5");
    const zor::Worksheet& sheet1 = *book.findSheet("Sheet1");
    EXPECT_EQ(sheet1.cell(1, 1).kind, zor::WorkbookCell::Text);
    EXPECT_EQ(sheet1.cell(1, 1).text, "NUM");
    EXPECT_EQ(sheet1.cell(2, 1).kind, zor::WorkbookCell::Number);
    EXPECT_EQ(sheet1.cell(2, 1).number, 1.0);
    EXPECT_EQ(sheet1.cell(2, 2).number, -2000.5);
    EXPECT_EQ(sheet1.cell(2, 3).kind, zor::WorkbookCell::Text);
    EXPECT_EQ(sheet1.cell(3, 4).kind, zor::WorkbookCell::Text);  // not a number with '.' as separator
    EXPECT_EQ(sheet1.cell(3, 3).kind, zor::WorkbookCell::Empty);
    EXPECT_EQ(book.findSheet("Data")->rowCount(), 0);
    EXPECT_THROW(app.setCell(0, 1, "x"), zor::PlatformError);
    EXPECT_THROW(app.setCell(1, zor::SHEET_MAX_COLUMNS + 1, "x"), zor::PlatformError);
}

TEST(Spreadsheet, ReadsNumbersWithTheUserDecimalSeparator) {
    zor::Spreadsheet app = connected(',');
    zor::Workbook& book = app.addWorkbook();
    app.setCell(1, 1, "100,250");
    app.setCell(1, 2, "100.250");
    EXPECT_EQ(book.ActiveSheet().cell(1, 1).number, 100.25);
    EXPECT_EQ(book.ActiveSheet().cell(1, 2).kind, zor::WorkbookCell::Text);
}

TEST(Spreadsheet, EveryWorkbookIsNewAndActive) {
    zor::Spreadsheet app = connected();
    zor::Workbook& first = app.addWorkbook();
    zor::Workbook& second = app.addWorkbook();
    EXPECT_NE(&first, &second);
    EXPECT_EQ(&app.ActiveWorkbook(), &second);
    EXPECT_EQ(app.workbooks().size(), 2u);
}

TEST(Spreadsheet, NeedsAConnectionAndAWorkbook) {
    zor::Spreadsheet app;
    EXPECT_THROW(app.addWorkbook(), zor::PlatformError);
    app.connect('.');
    EXPECT_THROW(app.ActiveWorkbook(), zor::PlatformError);
    EXPECT_THROW(app.setCell(1, 1, "x"), zor::PlatformError);
}

// ---- the file --------------------------------------------------------------------------

TEST(WorkbookFile, FreshPathsAreNewFilesInTheTemporaryFolder) {
    const std::string a = zor::freshWorkbookPath();
    const std::string b = zor::freshWorkbookPath();
    EXPECT_NE(a, b);
    EXPECT_EQ(std::filesystem::path(a).extension(), ".xlsx");
    EXPECT_EQ(std::filesystem::path(a).parent_path(), std::filesystem::temp_directory_path());
    EXPECT_TRUE(std::filesystem::exists(a));
    std::filesystem::remove(a);
    std::filesystem::remove(b);
}

TEST(WorkbookFile, IsAZipPackage) {
    zor::Spreadsheet app = connected();
    app.addWorkbook();
    app.setCell(1, 1, "NUM");
    app.setCell(2, 1, "1");
    const std::string path = zor::freshWorkbookPath();
    zor::saveWorkbookXlsx(app.ActiveWorkbook(), path);
    std::ifstream in(path, std::ios::binary);
    char magic[2] = {};
    in.read(magic, 2);
    EXPECT_EQ(std::string(magic, 2), "PK");
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
    std::filesystem::remove(path);
}

TEST(WorkbookFile, AFileThatCannotBeWrittenNamesItsPath) {
    zor::Workbook book;
    try {
        zor::saveWorkbookXlsx(book, "/nonexistent-folder/book.xlsx");
        FAIL() << "no error";
    } catch (const zor::PlatformError& e) {
        EXPECT_THAT(e.text(), testing::StartsWith("Cannot create file \"/nonexistent-folder/book.xlsx\". "));
    }
}

}  // namespace
