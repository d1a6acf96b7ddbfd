// Text files read and written as lists of lines, as the program's files are kept.
#pragma once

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

}  // namespace zor
