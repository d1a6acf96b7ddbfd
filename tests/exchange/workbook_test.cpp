// The in-memory spreadsheet the workbook exports fill, and its .xlsx file.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "exchange/workbook.h"
#include "model/platform_error.h"
#include "support/file_size_limit.h"
#include "support/locale_scope.h"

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
        EXPECT_EQ(e.text(), "Cannot save \"/nonexistent-folder/book.xlsx\": No such file or directory");
    }
}

// A folder of its own, and a workbook of 20 000 rows whose sheet is about 1.3 MB of XML
// packed into about 0.2 MB.
class WorkbookFileWritten : public testing::Test {
protected:
    void SetUp() override {
        // A parameterised test's name holds a '/', which would make a folder within a folder.
        std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '_');
        folder = std::filesystem::temp_directory_path() / ("zor_workbook_" + std::to_string(::getpid()) + "_" + name);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        zor::Worksheet& sheet = app.addWorkbook().ActiveSheet();
        sheet.setName("Mehs_Information");
        for (int r = 1; r <= 20000; ++r) {
            app.setCell(r, 1, std::to_string(r));
            app.setCell(r, 2, std::to_string(r * 1.5));
        }
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
        return names;
    }
    std::string bytes(const std::filesystem::path& path) const {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::filesystem::path folder;
    zor::Spreadsheet app = connected();
};

struct FullDisk {
    const char* name;
    rlim_t limit;
};
void PrintTo(const FullDisk& d, std::ostream* os) { *os << d.name; }

class WorkbookOnAFullDisk : public WorkbookFileWritten, public testing::WithParamInterface<FullDisk> {};

// The disk fills up while the library writes its temporary copy of the sheet, or while it
// writes the package: no workbook is made, an earlier file stays, nothing is left beside it.
TEST_P(WorkbookOnAFullDisk, MakesNoWorkbook) {
    const std::filesystem::path path = folder / "tables.xlsx";
    std::ofstream(path, std::ios::binary) << "earlier";
    try {
        const zor::test::FileSizeLimit full(GetParam().limit);
        zor::saveWorkbookXlsx(app.ActiveWorkbook(), path.string());
        ADD_FAILURE() << "no error";
    } catch (const zor::PlatformError& e) {
        EXPECT_THAT(e.text(), testing::StartsWith("Cannot save \"" + path.string() + "\": "));
    }
    EXPECT_EQ(bytes(path), "earlier");
    EXPECT_EQ(entries(), std::vector<std::string>{"tables.xlsx"});

    zor::saveWorkbookXlsx(app.ActiveWorkbook(), path.string());  // room again
    EXPECT_GT(std::filesystem::file_size(path), 100000u);
    EXPECT_EQ(entries(), std::vector<std::string>{"tables.xlsx"});
}

INSTANTIATE_TEST_SUITE_P(WorkbookFile, WorkbookOnAFullDisk,
                         testing::Values(FullDisk{"SheetCutInTheTemporaryFile", 600000},
                                         FullDisk{"PackageCutShort", 50000}),
                         [](const auto& info) { return std::string(info.param.name); });

// The C library's numbers under a locale with a decimal comma, as the windows library sets
// them from the environment and as any library of the process could: the package comes out
// whole, but its cells hold "1,5" and its page margins "0,7", which no spreadsheet program
// reads. The check refuses such a file: no workbook is made and an earlier file stays.
TEST_F(WorkbookFileWritten, ANumberThatIsNoNumberMakesNoWorkbook) {
    struct Case {
        const char* cells;  // what the sheet holds
        const char* fault;  // the first text where a number belongs
    };
    for (const Case& c : {Case{"numbers", "1,5"}, Case{"texts", "0,7"}}) {
        for (const char* locale : zor::test::COMMA_LOCALES) {
            SCOPED_TRACE(std::string(c.cells) + " under " + locale);
            zor::Spreadsheet texts = connected();
            texts.addWorkbook().ActiveSheet().setName("Steel_Material");
            texts.setCell(1, 1, "NUM");
            zor::Spreadsheet& book = std::string(c.cells) == "numbers" ? app : texts;
            const std::filesystem::path path = folder / "tables.xlsx";
            std::ofstream(path, std::ios::binary) << "earlier";
            const std::string numbers = std::setlocale(LC_NUMERIC, nullptr);
            ASSERT_NE(std::setlocale(LC_NUMERIC, locale), nullptr) << "scripts/setup.sh --tests generates " << locale;
            try {
                zor::saveWorkbookXlsx(book.ActiveWorkbook(), path.string());
                ADD_FAILURE() << "no error";
            } catch (const zor::PlatformError& e) {
                EXPECT_EQ(e.text(), "Cannot save \"" + path.string() + "\": the workbook holds \"" + c.fault +
                                        "\" where a number belongs");
            }
            std::setlocale(LC_NUMERIC, numbers.c_str());
            EXPECT_EQ(bytes(path), "earlier");
            EXPECT_EQ(entries(), std::vector<std::string>{"tables.xlsx"});
        }
    }
}

// The library's temporary files are made in the program's temporary folder (TMPDIR), not
// in the system's default one.
TEST_F(WorkbookFileWritten, TheLibraryWorksInTheProgramsTemporaryFolder) {
    const std::filesystem::path tmp = folder / "tmp";
    std::filesystem::create_directory(tmp);
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, tmp.c_str(), IN_CREATE), 0);
    const char* before = std::getenv("TMPDIR");
    const std::string kept = before ? before : "";
    ::setenv("TMPDIR", tmp.c_str(), 1);
    zor::saveWorkbookXlsx(app.ActiveWorkbook(), (folder / "tables.xlsx").string());
    if (before) {
        ::setenv("TMPDIR", kept.c_str(), 1);
    } else {
        ::unsetenv("TMPDIR");
    }
    alignas(inotify_event) char events[4096];
    const ssize_t n = ::read(watch, events, sizeof events);
    ::close(watch);
    EXPECT_GT(n, 0) << "no file was made in the temporary folder";
    EXPECT_TRUE(std::filesystem::is_empty(tmp));  // and none was left there
}

}  // namespace
