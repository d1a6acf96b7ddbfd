// Text files read and written as lists of lines, as the program's files are kept.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace zor {

// The lines of a text file. CR LF, LF and CR each end a line; a line break at the very
// end adds no empty line; a UTF-8 byte-order mark at the start is skipped. The bytes of
// each line are kept as they are. A file that cannot be opened raises the platform's
// error "Cannot open file "<path>". <reason>". Anything that is not an ordinary file is
// refused so before a byte of it is read: "Cannot open file "/dev/zero". It is a device,
// not a file" (or a named pipe, a folder, a socket).
std::vector<std::string> readTextLines(const std::string& path);

// The lines of a file's bytes, split as readTextLines splits them.
std::vector<std::string> splitTextLines(std::string_view text);

// Writes the lines, each followed by CR LF (the last one too), without a byte-order
// mark, through writeFileBytes.
void writeTextLines(const std::string& path, const std::vector<std::string>& lines);

// The program's one way of saving a file: the bytes go to a temporary file beside the
// target (same folder, so the rename stays on one file system), every write and the close
// are checked, the file is flushed to the disk and then renamed over the target. On any
// failure the earlier file is untouched, the temporary file is removed and the platform's
// error names the file and the reason: "Cannot save "<path>": No space left on device".
// A file that the user may not write, or that has no write bit at all, is not replaced
// ("... the file is read-only"); a link is saved through to its file, and one that leads
// to no file is refused and left as it is.
void writeFileBytes(const std::string& path, std::string_view bytes);

// The most bytes a file name may have in a folder (255 where the folder does not say).
std::size_t longestFileName(const std::string& folder);

// The temporary file that writeFileBytes works with, for a file that another writer fills
// (the printer's PDF, the workbook): create it, let the writer write its path, check the
// result, then commit. Until committed, destroying it removes the temporary file.
class FileReplacement {
public:
    // Creates an empty temporary file beside the target, or raises "Cannot save ...".
    explicit FileReplacement(const std::string& target);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    const std::string& target() const { return target_; }
    // The temporary file.
    const std::string& path() const { return path_; }
    // Appends to the temporary file; a short or failed write raises "Cannot save ...".
    void write(std::string_view bytes);
    // Flushes the temporary file to the disk, closes it, gives it the permissions of the
    // file it replaces (or of a new file) and renames it over the target.
    void commit();
    // Raises "Cannot save "<target>": <reason>" (the temporary file goes when this does).
    [[noreturn]] void fail(const std::string& reason) const;

private:
    void refuseReadOnly() const;

    std::string target_;  // as the user named it, for the messages
    std::string real_;    // the file renamed over: a link's target, not the link
    std::string path_;
    int fd_ = -1;
    bool committed_ = false;
};

// The text without its leading and trailing blanks and control characters (code 32 or
// below), as the program trims every line and field it reads.
std::string_view trimmedText(std::string_view text);

// The fields of one comma-separated line, field k in slot k (slot 0 unused).
inline constexpr int MAX_LINE_FIELDS = 50;
using LineFields = std::array<std::string, MAX_LINE_FIELDS + 1>;

// Splits a line at every comma (no quoting, no escape) into fields[1..], each trimmed of
// blanks and control characters at both ends. A line of n fields writes slots 1 .. n only;
// the other slots keep what earlier lines left there. Returns n, which may exceed
// MAX_LINE_FIELDS (only the first MAX_LINE_FIELDS fields are stored then). An empty line
// has one empty field; a line ending with a comma has an empty last field.
int splitFields(LineFields& fields, const std::string& line);

}  // namespace zor
