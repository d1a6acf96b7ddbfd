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
// error "Cannot open file "<path>". <reason>".
std::vector<std::string> readTextLines(const std::string& path);

// The lines of a file's bytes, split as readTextLines splits them.
std::vector<std::string> splitTextLines(std::string_view text);

// Writes the lines, each followed by CR LF (the last one too), without a byte-order
// mark. A file that cannot be created raises "Cannot create file "<path>". <reason>".
void writeTextLines(const std::string& path, const std::vector<std::string>& lines);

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
