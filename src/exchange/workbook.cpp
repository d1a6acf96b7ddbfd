#include "exchange/workbook.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <xlsxwriter.h>

#include "model/numbers.h"
#include "model/platform_error.h"

namespace zor {

namespace {

std::string lowered(const std::string& s) {
    std::string out = s;
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// Characters, not bytes, of a UTF-8 text.
std::size_t characterCount(const std::string& s) {
    std::size_t n = 0;
    for (char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

// What a workbook file accepts as a sheet name.
bool validSheetName(const std::string& name) {
    if (name.empty() || characterCount(name) > 31) return false;
    if (name.front() == '\'' || name.back() == '\'') return false;
    return name.find_first_of("[]:*?/\\") == std::string::npos;
}

const WorkbookCell EMPTY_CELL{};

}  // namespace

// ---- Worksheet -------------------------------------------------------------------------

void Worksheet::setName(const std::string& name) {
    const Worksheet* other = book_->findSheet(name);
    if (!validSheetName(name) || (other && other != this)) {
        throw PlatformError("The sheet name \"" + name + "\" is not valid or is taken by another sheet");
    }
    name_ = name;
}

void Worksheet::Activate() {
    for (std::size_t i = 0; i < book_->sheets_.size(); ++i) {
        if (book_->sheets_[i].get() == this) book_->active_ = i;
    }
}

const WorkbookCell& Worksheet::cell(int row, int col) const {
    if (row < 1 || row > rowCount()) return EMPTY_CELL;
    const auto& cells = rows_[static_cast<std::size_t>(row - 1)];
    if (col < 1 || col > static_cast<int>(cells.size())) return EMPTY_CELL;
    return cells[static_cast<std::size_t>(col - 1)];
}

int Worksheet::columnCount(int row) const {
    if (row < 1 || row > rowCount()) return 0;
    return static_cast<int>(rows_[static_cast<std::size_t>(row - 1)].size());
}

void Worksheet::set(int row, int col, WorkbookCell cell) {
    if (row < 1 || row > SHEET_MAX_ROWS || col < 1 || col > SHEET_MAX_COLUMNS) {
        throw PlatformError("The cell at row " + std::to_string(row) + ", column " + std::to_string(col) +
                            " lies outside the sheet \"" + name_ + "\"");
    }
    if (rowCount() < row) rows_.resize(static_cast<std::size_t>(row));
    auto& cells = rows_[static_cast<std::size_t>(row - 1)];
    if (static_cast<int>(cells.size()) < col) cells.resize(static_cast<std::size_t>(col));
    cells[static_cast<std::size_t>(col - 1)] = std::move(cell);
}

// ---- Workbook --------------------------------------------------------------------------

Workbook::Workbook() { sheets_.push_back(std::unique_ptr<Worksheet>(new Worksheet(this, "Sheet1"))); }

Worksheet& Workbook::addSheet() {
    std::string name;
    do {
        name = "Sheet" + std::to_string(++sheetsAdded_);
    } while (findSheet(name));
    auto sheet = std::unique_ptr<Worksheet>(new Worksheet(this, name));
    Worksheet& added = *sheet;
    sheets_.insert(sheets_.begin() + static_cast<std::ptrdiff_t>(active_), std::move(sheet));
    // the new sheet took the active sheet's place, so active_ now points at it
    return added;
}

const Worksheet* Workbook::findSheet(const std::string& name) const {
    const std::string key = lowered(name);
    for (const auto& s : sheets_) {
        if (lowered(s->Name()) == key) return s.get();
    }
    return nullptr;
}

Worksheet& Workbook::sheet(const std::string& name) {
    const Worksheet* found = findSheet(name);
    if (!found) throw PlatformError("The workbook has no sheet \"" + name + "\"");
    return const_cast<Worksheet&>(*found);
}

// ---- Spreadsheet -----------------------------------------------------------------------

void Spreadsheet::connect(char decimalSeparator) {
    connected_ = true;
    decimalSeparator_ = decimalSeparator;
}

void Spreadsheet::checkConnected() const {
    if (!connected_) throw PlatformError("The spreadsheet is not connected");
}

void Spreadsheet::setVisible(bool visible) {
    checkConnected();
    visible_ = visible;
}

Workbook& Spreadsheet::addWorkbook() {
    checkConnected();
    workbooks_.push_back(std::make_unique<Workbook>());
    active_ = workbooks_.back().get();
    return *active_;
}

Workbook& Spreadsheet::ActiveWorkbook() {
    checkConnected();
    if (!active_) throw PlatformError("The spreadsheet has no active workbook");
    return *active_;
}

void Spreadsheet::setCell(int row, int col, const std::string& text) {
    Worksheet& sheet = ActiveWorkbook().ActiveSheet();
    WorkbookCell cell;
    if (TryStrToFloatWith(decimalSeparator_, text, cell.number)) {
        cell.kind = WorkbookCell::Number;
    } else {
        cell.kind = WorkbookCell::Text;
        cell.text = text;
    }
    sheet.set(row, col, std::move(cell));
}

// ---- the .xlsx file --------------------------------------------------------------------

namespace {

[[noreturn]] void cannotCreate(const std::string& path, const std::string& reason) {
    throw PlatformError("Cannot create file \"" + path + "\". " + reason);
}

}  // namespace

void saveWorkbookXlsx(const Workbook& book, const std::string& path) {
    lxw_workbook* file = workbook_new(path.c_str());
    if (!file) cannotCreate(path, "The workbook could not be started");
    lxw_error error = LXW_NO_ERROR;
    for (const auto& sheet : book.sheets()) {
        lxw_worksheet* out = workbook_add_worksheet(file, sheet->Name().c_str());
        if (!out) {
            workbook_close(file);
            cannotCreate(path, "The sheet \"" + sheet->Name() + "\" could not be added");
        }
        if (sheet.get() == &book.ActiveSheet()) worksheet_activate(out);
        for (int r = 1; r <= sheet->rowCount() && error == LXW_NO_ERROR; ++r) {
            for (int c = 1; c <= sheet->columnCount(r) && error == LXW_NO_ERROR; ++c) {
                const WorkbookCell& cell = sheet->cell(r, c);
                const auto row = static_cast<lxw_row_t>(r - 1);
                const auto col = static_cast<lxw_col_t>(c - 1);
                if (cell.kind == WorkbookCell::Number) {
                    error = worksheet_write_number(out, row, col, cell.number, nullptr);
                } else if (cell.kind == WorkbookCell::Text) {
                    error = worksheet_write_string(out, row, col, cell.text.c_str(), nullptr);
                }
            }
        }
        if (error != LXW_NO_ERROR) break;
    }
    const lxw_error closed = workbook_close(file);
    if (error == LXW_NO_ERROR) error = closed;
    if (error != LXW_NO_ERROR) cannotCreate(path, lxw_strerror(error));
}

std::string freshWorkbookPath() {
    std::error_code ec;
    std::filesystem::path dir = std::filesystem::temp_directory_path(ec);
    if (ec) dir = "/tmp";
    std::string path = (dir / "zor-section-tables-XXXXXX.xlsx").string();
    const int fd = mkstemps(path.data(), 5);
    if (fd < 0) cannotCreate(path, std::strerror(errno));
    ::close(fd);
    return path;
}

}  // namespace zor
