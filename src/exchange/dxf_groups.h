// The group codes and values of an ASCII DXF drawing, as the DXF import and the CAD
// drawing window both read them: one set of rules, so that a file one of them refuses
// the other refuses with the same words.
//
// A drawing is a list of (group code, value) pairs: the codes stand on the even lines,
// counted from 0, and each value on the line after its code. A code is a whole number
// from -32768 to 32767 (readDxfInteger); a value is its whole line, as it stands.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zor {

constexpr bool isDxfCodeLine(int i) { return i % 2 == 0; }

// A whole number from lo to hi, with an optional sign, blanks and control characters
// around it allowed; false, with v untouched, when the text is none.
bool readDxfInteger(std::string_view text, long lo, long hi, int& v);
// The group code a line holds; false when it holds none.
bool readDxfCode(std::string_view line, int& code);
// Whether the line holds this group code.
bool isDxfCode(std::string_view line, int code);

// Refuses, with the platform's error, a file that neither reader takes, before anything
// is read from it:
// - "The DXF file is empty: ..." when it holds nothing but blank lines;
// - "The file is a binary DXF drawing, ..." for a binary drawing;
// - "The file is no ASCII DXF drawing: ..." when its first group (after any comments,
//   code 999) does not open a SECTION;
// - "Line n of the DXF file: "..." is no group code, ..." where codes and values do not
//   pair up;
// - "The DXF file does not end with its EOF: ..." for a file cut short (which would
//   otherwise lose what stood after the cut without a word) or with more after its EOF
//   than blank lines;
// - "The DXF file has no ENTITIES section: ..." for a drawing without outlines or bars.
// A long file polls the calling work's Cancel.
void checkDxfDrawing(const std::vector<std::string>& lines);

// The line of a refusal that concerns one place of a drawing: "Line n of the DXF file: "
// and why, n counted from 1 for line index `line`.
[[noreturn]] void refuseDxfLine(int line, const std::string& why);

// The groups of a drawing that checkDxfDrawing has accepted, in file order, up to and
// with its EOF:
//     DxfGroups groups(lines);
//     while (groups.next()) use(groups.code, groups.value);
class DxfGroups {
public:
    // Checks the drawing (checkDxfDrawing) first; the lines must outlive the groups.
    explicit DxfGroups(const std::vector<std::string>& lines);

    // Steps to the next group; false after the EOF.
    bool next();

    int code = 0;
    std::string_view value;
    int line = -1;  // the index of the code's line

private:
    const std::vector<std::string>& lines_;
    int end_ = 0;  // the index of the EOF's line
};

// The groups of a drawing, walked once with DxfGroups (so checked first) and kept for a
// reader that looks back and ahead: group g's code, the index of its code line, and its
// value, the whole next line. The lines must outlive the list.
class DxfGroupList {
public:
    explicit DxfGroupList(const std::vector<std::string>& lines);

    int count() const { return static_cast<int>(groups_.size()); }
    int code(int g) const { return groups_[static_cast<std::size_t>(g)].code; }
    int line(int g) const { return groups_[static_cast<std::size_t>(g)].line; }
    const std::string& value(int g) const { return lines_[static_cast<std::size_t>(line(g)) + 1]; }
    // The number of lines of the file, blank lines after the EOF included.
    std::size_t lineCount() const { return lines_.size(); }

private:
    struct Group {
        int code;
        int line;
    };
    const std::vector<std::string>& lines_;
    std::vector<Group> groups_;
};

}  // namespace zor
