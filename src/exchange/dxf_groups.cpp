/*
 * Checks that a list of lines is an ASCII DXF drawing and walks its group code and value pairs.
 * checkedEof refuses an empty or binary file, one whose first group after comments is no SECTION,
 * one with a code line that does not read, one without an ENTITIES section and one not ending in a
 * 0/EOF group; it returns the EOF's code line. DxfGroups keeps that line as its end and yields the
 * groups in order through next(), and DxfGroupList records every group's code and line in one such
 * walk.
 */
#include "exchange/dxf_groups.h"

#include <charconv>

#include "model/numbers.h"
#include "model/platform_error.h"
#include "model/text_file.h"
#include "model/work_progress.h"

namespace zor {

namespace {

std::size_t slot(int i) { return static_cast<std::size_t>(i); }

// The group at code line i is (code, value), the value compared whole.
bool isGroup(const std::vector<std::string>& lines, int i, int code, std::string_view value) {
    // The value is compared whole, spaces included, while the code line is read trimmed; line i +
    // 1 must exist.
    return lines[slot(i) + 1] == value && isDxfCode(lines[slot(i)], code);
}

// The first group after any comments opens a SECTION, as every DXF drawing begins.
bool opensWithSection(const std::vector<std::string>& lines, int last) {
    // Comments are 999 groups, skipped a pair at a time.
    int i = 0;
    while (i < last && isDxfCode(lines[slot(i)], 999)) i += 2;
    return i < last && isGroup(lines, i, 0, "SECTION");
}

// Checks the drawing and returns the index of its EOF's code line.
int checkedEof(const std::vector<std::string>& lines) {
    // Trailing blank lines are ignored: last is the last line with any text.
    int last = static_cast<int>(lines.size()) - 1;
    while (last >= 0 && trimmedText(lines[slot(last)]).empty()) --last;
    if (last < 0) throw PlatformError("The DXF file is empty: it holds no drawing to import.");
    if (trimmedText(lines[0]) == "AutoCAD Binary DXF") {
        throw PlatformError(
            "The file is a binary DXF drawing, which cannot be imported: save the drawing as an ASCII DXF file "
            "and import that.");
    }
    if (!opensWithSection(lines, last)) {
        throw PlatformError(
            "The file is no ASCII DXF drawing: it does not begin with a SECTION. Save the drawing as an ASCII DXF "
            "file and import that.");
    }
    bool entities = false;
    bool section = false;  // the group before opened a SECTION
    // Steps over code lines only; one that does not read as an integer means codes and values have
    // slipped out of step.
    for (int i = 0; i <= last; i += 2) {
        if ((i & 0xFFFF) == 0) pollCancel();  // a large drawing takes a while
        int code = 0;
        if (!readDxfCode(lines[slot(i)], code)) {
            refuseDxfLine(i, '"' + quoteLimited(lines[slot(i)]) +
                                 "\" is no group code, so the file's codes and values do not pair up. Save the "
                                 "drawing again as an ASCII DXF file.");
        }
        // A code line that is the last line has no value after it to read.
        if (i == last) break;
        const std::string& value = lines[slot(i) + 1];
        // ENTITIES counts only as the 2 group straight after a 0/SECTION group: "0 SECTION 2
        // ENTITIES" sets it, a "2 ENTITIES" anywhere else does not.
        entities = entities || (section && code == 2 && value == "ENTITIES");
        section = code == 0 && value == "SECTION";
    }
    // The EOF must be the last text line, a value line, with a code 0 before it.
    if (isDxfCodeLine(last) || trimmedText(lines[slot(last)]) != "EOF" || !isDxfCode(lines[slot(last) - 1], 0)) {
        throw PlatformError(
            "The DXF file does not end with its EOF: it is cut short or damaged. Save the drawing again and "
            "import the whole file.");
    }
    if (!entities) throw PlatformError("The DXF file has no ENTITIES section: it holds no outlines or bars to import.");
    return last - 1;
}

}  // namespace

bool readDxfInteger(std::string_view text, long lo, long hi, int& v) {
    text = trimmedText(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    long n = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    // Refuses empty text, anything after the digits and values outside lo .. hi: " +70 " reads as
    // 70, "70a" fails.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty() || n < lo || n > hi) return false;
    v = static_cast<int>(n);
    return true;
}

// Group codes are read within the 16-bit signed range.
bool readDxfCode(std::string_view line, int& code) { return readDxfInteger(line, -32768, 32767, code); }

bool isDxfCode(std::string_view line, int code) {
    int c = 0;
    return readDxfCode(line, c) && c == code;
}

void checkDxfDrawing(const std::vector<std::string>& lines) { checkedEof(lines); }

void refuseDxfLine(int line, const std::string& why) {
    throw PlatformError("Line " + std::to_string(line + 1) + " of the DXF file: " + why);
}

// end_ comes from checkedEof, so a drawing that fails the checks raises here, before any walk.
DxfGroups::DxfGroups(const std::vector<std::string>& lines) : lines_(lines), end_(checkedEof(lines)) {}

DxfGroupList::DxfGroupList(const std::vector<std::string>& lines) : lines_(lines) {
    DxfGroups walk(lines);
    while (walk.next()) {
        // Polls once every 65536 groups, the first time before any group is stored.
        if ((groups_.size() & 0xFFFF) == 0) pollCancel();  // a large drawing takes a while
        groups_.push_back({walk.code, walk.line});
    }
}

bool DxfGroups::next() {
    const int at = line < 0 ? 0 : line + 2;
    if (at > end_) return false;
    line = at;
    // The result is not checked, since checkedEof has read every code line up to end_.
    readDxfCode(lines_[slot(at)], code);
    value = lines_[slot(at) + 1];
    return true;
}

}  // namespace zor
