#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

#include "model/platform_error.h"
#include "model/text_file.h"

using namespace zor;

namespace {

std::string tempPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("zor_text_file_" + std::to_string(::getpid()) + "_" + name)).string();
}

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(TextFile, LineEndingsAndByteOrderMark) {
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"", {}},
        {"\xEF\xBB\xBF", {}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\r\n\r\n", {"a", ""}},            // one blank line after the last line
        {"\xEF\xBB\xBFNo,P\n1,2\n", {"No,P", "1,2"}},
        {"x\xEF\xBB\xBF\n", {"x\xEF\xBB\xBF"}},  // a mark later in the file is text
        {"\n\r\n\r", {"", "", ""}},
    };
    const std::string path = tempPath("endings.txt");
    for (const Case& c : cases) {
        writeBytes(path, c.bytes);
        EXPECT_EQ(readTextLines(path), c.lines) << "bytes: " << c.bytes;
    }
    std::filesystem::remove(path);
}

TEST(TextFile, WritesEveryLineWithCrLf) {
    const std::string path = tempPath("written.txt");
    writeTextLines(path, {"head,", "", "1,a,"});
    EXPECT_EQ(readBytes(path), "head,\r\n\r\n1,a,\r\n");
    EXPECT_EQ(readTextLines(path), (std::vector<std::string>{"head,", "", "1,a,"}));
    std::filesystem::remove(path);
}

TEST(TextFile, MissingFileAndUnwritablePathRaiseThePlatformError) {
    const std::string missing = tempPath("does_not_exist.txt");
    std::filesystem::remove(missing);
    try {
        readTextLines(missing);
        FAIL() << "no error";
    } catch (const PlatformError& e) {
        EXPECT_EQ(e.text(), "Cannot open file \"" + missing + "\". No such file or directory");
    }
    const std::string bad = tempPath("no_such_dir") + "/x.txt";
    try {
        writeTextLines(bad, {"a"});
        FAIL() << "no error";
    } catch (const PlatformError& e) {
        EXPECT_EQ(e.text(), "Cannot create file \"" + bad + "\". No such file or directory");
    }
}
