#include "exchange/workbook.h"

#include <unistd.h>

#include <xlsxwriter.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "model/numbers.h"
#include "model/platform_error.h"
#include "model/text_file.h"
#include "model/work_progress.h"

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

// The program's temporary folder, as the windows library finds it: TMPDIR, else /tmp.
std::string temporaryFolder() {
    const char* dir = std::getenv("TMPDIR");
    return dir && *dir ? std::string(dir) : std::string("/tmp");
}

std::uint32_t u16(const std::string& b, std::size_t at) {
    return static_cast<unsigned char>(b[at]) | static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8;
}
std::uint32_t u32(const std::string& b, std::size_t at) { return u16(b, at) | u16(b, at + 2) << 16; }

// Whether an XML part, of which the first and the last bytes are given, ends with the
// end of the element it begins with.
bool wholeXml(const std::string& head, std::string tail) {
    std::size_t p = 0;
    for (;;) {  // past the declaration, comments and blanks before the root element
        p = head.find('<', p);
        if (p == std::string::npos || p + 1 >= head.size()) return false;
        if (head[p + 1] != '?' && head[p + 1] != '!') break;
        p = head.find('>', p);
        if (p == std::string::npos) return false;
    }
    const std::size_t end = head.find_first_of(" \t\r\n/>", p + 1);
    if (end == std::string::npos) return false;
    const std::string root = head.substr(p + 1, end - p - 1);
    while (!tail.empty() && static_cast<unsigned char>(tail.back()) <= ' ') tail.pop_back();
    const std::string closing = "</" + root + ">";
    return tail.size() >= closing.size() && tail.compare(tail.size() - closing.size(), closing.size(), closing) == 0;
}

// The numbers of a worksheet part as its bytes come: the value of every cell (<v>: a number,
// or the index of a shared text) and the sheet's sizes and margins. The library formats
// them with the C library's printf, which under a locale with a decimal comma writes
// "-368,627" and left="0,7": no spreadsheet program reads such a file.
class SheetNumbers {
public:
    void take(const char* bytes, std::size_t n) {
        for (std::size_t i = 0; i < n && !fault_; ++i) {
            const char c = bytes[i];
            if (c == '<') {
                if (inValue_) check(value_);
                inTag_ = true;
                inValue_ = false;
                tag_.clear();
            } else if (inTag_ && c == '>') {
                inTag_ = false;
                endTag();
            } else if (inTag_) {
                if (tag_.size() < MAX_TAG) tag_.push_back(c);
            } else if (inValue_) {
                if (value_.size() > MAX_NUMBER) fault_ = value_ + "...";
                value_.push_back(c);
            }
        }
    }
    // The first text that stands where a number belongs; none when every number is one.
    const std::optional<std::string>& fault() const { return fault_; }

private:
    static constexpr std::size_t MAX_TAG = 4096;   // longer tags are none of those checked
    static constexpr std::size_t MAX_NUMBER = 64;  // the library's numbers are at most 24 long

    void check(const std::string& text) {
        double v = 0;
        if (!fault_ && !TryStrToFloatFromFile(text, v)) fault_ = text;
    }

    void endTag() {
        const std::size_t nameEnd = std::min(tag_.find_first_of(" \t\r\n/"), tag_.size());
        const std::string name = tag_.substr(0, nameEnd);
        if (name == "v" && !tag_.ends_with('/')) {
            inValue_ = true;
            value_.clear();
            return;
        }
        // Elements and the attributes of theirs that hold numbers; nullptr: every attribute.
        static const std::pair<const char*, const char*> numeric[] = {
            {"pageMargins", nullptr}, {"sheetFormatPr", "defaultRowHeight"}, {"col", "width"}, {"row", "ht"}};
        for (const auto& [element, attribute] : numeric) {
            if (name != element) continue;
            // name="value" pairs, the values quoted with " or '.
            std::size_t at = nameEnd;
            while (!fault_) {
                const std::size_t eq = tag_.find('=', at);
                if (eq == std::string::npos || eq + 1 >= tag_.size()) break;
                const char quote = tag_[eq + 1];
                const std::size_t close = tag_.find(quote, eq + 2);
                if ((quote != '"' && quote != '\'') || close == std::string::npos) break;
                const std::size_t keyStart = tag_.find_last_of(" \t\r\n", eq) + 1;
                const std::string key = tag_.substr(keyStart, eq - keyStart);
                if (!attribute || key == attribute) check(tag_.substr(eq + 2, close - eq - 2));
                at = close + 1;
            }
        }
    }

    std::string tag_, value_;
    std::optional<std::string> fault_;
    bool inTag_ = false, inValue_ = false;
};

// libxlsxwriter writes each part to a temporary file first and does not notice when that
// write falls short: the package is then sound but holds a part cut off. A workbook file is
// whole when every part inflates to the size and checksum its directory records and every
// XML part ends its root element; its sheets must hold numbers where numbers belong.
// Returns what is wrong with the file, or nothing.
std::string workbookFault(const std::string& path) {
    const std::string cutOff = "the workbook file could not be written completely";
    std::ifstream in(path, std::ios::binary);
    const std::string zip((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad() || zip.size() < 22) return cutOff;
    std::size_t eocd = zip.size() - 22;
    while (u32(zip, eocd) != 0x06054b50) {
        if (eocd == 0 || zip.size() - eocd > 22 + 0xFFFF) return cutOff;
        --eocd;
    }
    const std::uint32_t entries = u16(zip, eocd + 10);
    std::size_t at = u32(zip, eocd + 16);
    if (entries == 0) return cutOff;
    for (std::uint32_t e = 0; e < entries; ++e) {
        if (at + 46 > eocd || u32(zip, at) != 0x02014b50) return cutOff;
        const std::uint32_t method = u16(zip, at + 10), crc = u32(zip, at + 16);
        const std::size_t packed = u32(zip, at + 20), size = u32(zip, at + 24);
        const std::size_t nameLength = u16(zip, at + 28), local = u32(zip, at + 42);
        if (at + 46 + nameLength > eocd) return cutOff;
        const std::string name = zip.substr(at + 46, nameLength);
        at += 46 + nameLength + u16(zip, at + 30) + u16(zip, at + 32);
        if (local + 30 > zip.size() || u32(zip, local) != 0x04034b50) return cutOff;
        const std::size_t data = local + 30 + u16(zip, local + 26) + u16(zip, local + 28);
        if (data + packed > zip.size() || (method != 0 && method != 8)) return cutOff;

        const bool sheet = name.starts_with("xl/worksheets/") && name.ends_with(".xml");
        SheetNumbers numbers;
        std::string head, tail;
        std::size_t inflated = 0;
        uLong sum = crc32(0, nullptr, 0);
        const auto take = [&](const unsigned char* bytes, std::size_t n) {
            sum = crc32(sum, bytes, static_cast<uInt>(n));
            if (sheet) numbers.take(reinterpret_cast<const char*>(bytes), n);
            inflated += n;
            if (head.size() < 512) head.append(reinterpret_cast<const char*>(bytes), std::min(n, 512 - head.size()));
            tail.append(reinterpret_cast<const char*>(bytes), n);
            if (tail.size() > 512) tail.erase(0, tail.size() - 512);
        };
        const auto* packedBytes = reinterpret_cast<const unsigned char*>(zip.data() + data);
        if (method == 0) {
            take(packedBytes, packed);
        } else {
            z_stream z{};
            if (inflateInit2(&z, -MAX_WBITS) != Z_OK) return cutOff;
            z.next_in = const_cast<unsigned char*>(packedBytes);
            z.avail_in = static_cast<uInt>(packed);
            unsigned char out[1 << 15];
            int status = Z_OK;
            while (status == Z_OK) {
                z.next_out = out;
                z.avail_out = sizeof out;
                status = inflate(&z, Z_NO_FLUSH);
                take(out, sizeof out - z.avail_out);
            }
            inflateEnd(&z);
            if (status != Z_STREAM_END) return cutOff;
        }
        if (inflated != size || sum != crc) return cutOff;
        const bool xml = name.ends_with(".xml") || name.ends_with(".rels");
        if (xml && !wholeXml(head, tail)) return cutOff;
        if (numbers.fault()) return "the workbook holds \"" + quoteLimited(*numbers.fault()) + "\" where a number belongs";
    }
    return {};
}

}  // namespace

namespace {

// Zipping a large workbook up takes seconds and cannot be interrupted. Work that the user
// may cancel leaves it to a thread of its own and waits: on a cancel the closing goes on
// by itself and removes the file it writes, while the work stops at once.
lxw_error closeWorkbook(lxw_workbook* file, const std::string& path, int& fileError) {
    auto closeHere = [&] {
        errno = 0;
        const lxw_error closed = workbook_close(file);
        fileError = errno;
        return closed;
    };
    if (!currentWork()) return closeHere();
    struct Closing {
        std::mutex lock;
        std::condition_variable ended;
        bool finished = false, abandoned = false;
        lxw_error result = LXW_NO_ERROR;
        int fileError = 0;
    };
    const auto closing = std::make_shared<Closing>();
    try {
        std::thread([closing, file, path] {
            errno = 0;
            const lxw_error result = workbook_close(file);
            const int error = errno;
            const std::lock_guard hold(closing->lock);
            closing->result = result;
            closing->fileError = error;
            closing->finished = true;
            if (closing->abandoned) std::remove(path.c_str());
            closing->ended.notify_all();
        }).detach();
    } catch (const std::system_error&) {
        return closeHere();  // no thread to spare
    }
    std::unique_lock hold(closing->lock);
    while (!closing->ended.wait_for(hold, std::chrono::milliseconds(20), [&] { return closing->finished; })) {
        try {
            pollCancel();
        } catch (...) {
            closing->abandoned = true;
            throw;
        }
    }
    fileError = closing->fileError;
    return closing->result;
}

}  // namespace

void saveWorkbookXlsx(const Workbook& book, const std::string& path) {
    FileReplacement part(path);
    // The library's own temporary files go to the program's temporary folder, not to the
    // system's default one.
    std::string tmpdir = temporaryFolder();
    lxw_workbook_options options{};
    options.tmpdir = tmpdir.data();
    lxw_workbook* file = workbook_new_opt(part.path().c_str(), &options);
    if (!file) part.fail("the workbook could not be started");
    lxw_error error = LXW_NO_ERROR;
    for (const auto& sheet : book.sheets()) {
        lxw_worksheet* out = workbook_add_worksheet(file, sheet->Name().c_str());
        if (!out) {
            workbook_close(file);
            part.fail("the sheet \"" + sheet->Name() + "\" could not be added");
        }
        if (sheet.get() == &book.ActiveSheet()) worksheet_activate(out);
        for (int r = 1; r <= sheet->rowCount() && error == LXW_NO_ERROR; ++r) {
            if ((r & 0xFFF) == 0) {
                try {
                    pollCancel();
                } catch (...) {
                    lxw_workbook_free(file);
                    throw;
                }
            }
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
    int fileError = 0;
    const lxw_error closed = closeWorkbook(file, part.path(), fileError);
    if (error == LXW_NO_ERROR) error = closed;
    if (error != LXW_NO_ERROR) {
        // A file the library could not write says why in the system's words ("No space
        // left on device"), not in the zip library's.
        const bool fileFault = error >= LXW_ERROR_CREATING_XLSX_FILE && error <= LXW_ERROR_ZIP_CLOSE;
        part.fail(fileFault && fileError != 0 ? std::strerror(fileError) : lxw_strerror(error));
    }
    if (const std::string fault = workbookFault(part.path()); !fault.empty()) part.fail(fault);
    part.commit();
}

std::string freshWorkbookPath() {
    std::string path = (std::filesystem::path(temporaryFolder()) / "zor-section-tables-XXXXXX.xlsx").string();
    const int fd = mkstemps(path.data(), 5);
    if (fd < 0) throw PlatformError("Cannot save \"" + path + "\": " + std::strerror(errno));
    ::close(fd);
    return path;
}

}  // namespace zor
