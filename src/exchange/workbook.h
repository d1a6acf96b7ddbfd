// A small spreadsheet program of our own that the tables window fills as it would fill a
// spreadsheet program through automation: connect, make visible, add a workbook, add and
// name a sheet, activate a sheet by name, set a cell. The workbooks are kept in memory
// while the command runs and are then written as .xlsx files (saveWorkbookXlsx).
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace zor {

// A cell as a typed entry leaves it: a number when the text is one, else the text.
struct WorkbookCell {
    enum Kind { Empty, Number, Text };
    Kind kind = Empty;
    double number = 0;
    std::string text;
};

// The largest sheet a workbook file can hold.
inline constexpr int SHEET_MAX_ROWS = 1048576;
inline constexpr int SHEET_MAX_COLUMNS = 16384;

class Workbook;

class Worksheet {
public:
    const std::string& Name() const { return name_; }
    // Names the sheet; a name that a workbook file cannot hold, or that another sheet of the
    // workbook has (letter case aside), raises the platform's error.
    void setName(const std::string& name);
    // Makes the sheet the workbook's active sheet.
    void Activate();

    // Rows and columns from 1, as the spreadsheet numbers them; cells never set are Empty.
    const WorkbookCell& cell(int row, int col) const;
    int rowCount() const { return static_cast<int>(rows_.size()); }
    int columnCount(int row) const;

private:
    friend class Workbook;
    friend class Spreadsheet;
    explicit Worksheet(Workbook* book, std::string name) : book_(book), name_(std::move(name)) {}
    void set(int row, int col, WorkbookCell cell);

    Workbook* book_;
    std::string name_;
    std::vector<std::vector<WorkbookCell>> rows_;
};

class Workbook {
public:
    // A new workbook holds one sheet, "Sheet1", which is active.
    Workbook();
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    // A sheet added without a position goes before the active sheet and becomes active,
    // named "Sheet<n>" with the next number not yet used.
    Worksheet& addSheet();
    Worksheet& ActiveSheet() { return *sheets_[active_]; }
    const Worksheet& ActiveSheet() const { return *sheets_[active_]; }
    // The sheet of that name (letter case aside); none raises the platform's error.
    Worksheet& sheet(const std::string& name);
    // In tab order.
    const std::vector<std::unique_ptr<Worksheet>>& sheets() const { return sheets_; }
    // The sheet of that name, or nullptr.
    const Worksheet* findSheet(const std::string& name) const;

private:
    friend class Worksheet;
    std::vector<std::unique_ptr<Worksheet>> sheets_;
    std::size_t active_ = 0;
    int sheetsAdded_ = 1;
};

// The spreadsheet program as the export talks to it.
class Spreadsheet {
public:
    // Starts the session. Texts set into cells are read as numbers with the given decimal
    // separator, as the spreadsheet reads what a user types under the user's number settings.
    void connect(char decimalSeparator);
    void setVisible(bool visible);
    // Adds a new workbook, which becomes the active workbook.
    Workbook& addWorkbook();
    // The active workbook; none raises the platform's error.
    Workbook& ActiveWorkbook();
    Worksheet& Worksheets(const std::string& name) { return ActiveWorkbook().sheet(name); }
    // Sets a cell of the active sheet of the active workbook (row and column from 1).
    void setCell(int row, int col, const std::string& text);
    const std::vector<std::unique_ptr<Workbook>>& workbooks() const { return workbooks_; }

private:
    void checkConnected() const;
    bool connected_ = false;
    bool visible_ = false;
    char decimalSeparator_ = '.';
    std::vector<std::unique_ptr<Workbook>> workbooks_;
    Workbook* active_ = nullptr;
};

// Writes the workbook as an .xlsx file: its sheets in tab order with their numbers and
// texts, the active sheet active. The file is written beside the path, checked whole and
// then moved there; a failure leaves the path as it was and raises "Cannot save "<path>":
// <reason>".
void saveWorkbookXlsx(const Workbook& book, const std::string& path);

// A new, empty file for a workbook in the user's temporary folder, under a name no other
// file has; returns its path.
std::string freshWorkbookPath();

}  // namespace zor
