#include "model/text_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "model/platform_error.h"

namespace zor {

namespace {

std::string reason() { return errno != 0 ? std::strerror(errno) : "I/O error"; }

std::string trimmed(const std::string& s, std::size_t from, std::size_t to) {
    return std::string(trimmedText(std::string_view(s).substr(from, to - from)));
}

}  // namespace

std::string_view trimmedText(std::string_view text) {
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
    return text;
}

std::vector<std::string> readTextLines(const std::string& path) {
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) throw PlatformError("Cannot open file \"" + path + "\". " + reason());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw PlatformError("Cannot open file \"" + path + "\". " + reason());
    return splitTextLines(text);
}

std::vector<std::string> splitTextLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t i = text.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
    std::string line;
    bool open = false;  // a line has begun and not yet ended
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(std::move(line));
            line.clear();
            open = false;
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            line.push_back(c);
            open = true;
        }
    }
    if (open) lines.push_back(std::move(line));
    return lines;
}

void writeTextLines(const std::string& path, const std::vector<std::string>& lines) {
    errno = 0;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw PlatformError("Cannot create file \"" + path + "\". " + reason());
    for (const std::string& line : lines) {
        out << line << "\r\n";
    }
    out.close();
    if (!out) throw PlatformError("Stream write error");
}

int splitFields(LineFields& fields, const std::string& line) {
    int k = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= line.size(); ++i) {
        if (i < line.size() && line[i] != ',') continue;
        ++k;
        if (k <= MAX_LINE_FIELDS) fields[static_cast<std::size_t>(k)] = trimmed(line, start, i);
        start = i + 1;
    }
    return k;
}

}  // namespace zor
