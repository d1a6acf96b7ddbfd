#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include <unistd.h>

#include "model/platform_error.h"
#include "model/text_file.h"
#include "support/file_size_limit.h"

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
        EXPECT_EQ(e.text(), "Cannot save \"" + bad + "\": No such file or directory");
    }
}

namespace {

// A folder of its own for each test, so that a temporary file left behind shows.
class SavingTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = tempPath(::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directory(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string file(const std::string& name) const { return folder + "/" + name; }
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::filesystem::perms perms(const std::string& path) const {
        return std::filesystem::status(path).permissions() & std::filesystem::perms::mask;
    }

    std::string folder;
};

// Lines enough to pass any small limit: 100 lines of 20 characters.
std::vector<std::string> manyLines() { return std::vector<std::string>(100, std::string(20, 'x')); }

}  // namespace

// The disk fills up part-way: the earlier file stays as it was, no temporary file is left,
// and the message says which file and why.
TEST_F(SavingTest, AFailedWriteLeavesTheEarlierFileAndNoTemporary) {
    const std::string path = file("model.sec");
    writeBytes(path, "earlier\r\n");
    for (const rlim_t limit : {rlim_t{0}, rlim_t{100}, rlim_t{2000}}) {
        try {
            const zor::test::FileSizeLimit full(limit);
            writeTextLines(path, manyLines());
            ADD_FAILURE() << "no error at a limit of " << limit;
        } catch (const PlatformError& e) {
            EXPECT_EQ(e.text(), "Cannot save \"" + path + "\": File too large") << limit;
        }
        EXPECT_EQ(readBytes(path), "earlier\r\n") << limit;
        EXPECT_EQ(entries(), std::vector<std::string>{"model.sec"}) << limit;
    }
    writeTextLines(path, manyLines());  // room again: saved whole
    EXPECT_EQ(readTextLines(path), manyLines());
    EXPECT_EQ(entries(), std::vector<std::string>{"model.sec"});
}

// The saved file keeps the permissions of the file it replaces; a new file gets those any
// new file gets.
TEST_F(SavingTest, KeepsThePermissionsOfTheFileItReplaces) {
    const std::string kept = file("kept.csv");
    writeBytes(kept, "a");
    std::filesystem::permissions(kept, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                           std::filesystem::perms::group_read);
    writeFileBytes(kept, "b");
    EXPECT_EQ(readBytes(kept), "b");
    EXPECT_EQ(perms(kept), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                               std::filesystem::perms::group_read);

    const mode_t mask = ::umask(022);
    writeFileBytes(file("new.csv"), "c");
    ::umask(mask);
    EXPECT_EQ(perms(file("new.csv")), std::filesystem::perms(0644));
}

// Saving over a link writes the file it points to; the link stays.
TEST_F(SavingTest, SavingOverALinkKeepsTheLink) {
    writeBytes(file("real.dxf"), "earlier");
    std::filesystem::create_symlink("real.dxf", file("link.dxf"));
    writeTextLines(file("link.dxf"), {"0", "EOF"});
    EXPECT_TRUE(std::filesystem::is_symlink(file("link.dxf")));
    EXPECT_EQ(readBytes(file("real.dxf")), "0\r\nEOF\r\n");
    EXPECT_EQ(entries(), (std::vector<std::string>{"link.dxf", "real.dxf"}));
}

// A file another writer fills: nothing reaches the target until it is committed.
TEST_F(SavingTest, AReplacementReachesTheTargetOnlyWhenCommitted) {
    const std::string path = file("report.pdf");
    writeBytes(path, "earlier");
    {
        FileReplacement part(path);
        writeBytes(part.path(), "half a report");
        EXPECT_EQ(std::filesystem::path(part.path()).parent_path(), std::filesystem::path(folder));
        try {
            part.fail("the PDF is not complete");
        } catch (const PlatformError& e) {
            EXPECT_EQ(e.text(), "Cannot save \"" + path + "\": the PDF is not complete");
        }
    }
    EXPECT_EQ(readBytes(path), "earlier");
    EXPECT_EQ(entries(), std::vector<std::string>{"report.pdf"});
    {
        FileReplacement part(path);
        writeBytes(part.path(), "whole report");
        part.commit();
    }
    EXPECT_EQ(readBytes(path), "whole report");
    EXPECT_EQ(entries(), std::vector<std::string>{"report.pdf"});
}

// Targets the save must not replace: a write-protected file (refused by its write bits,
// which holds for root too), the same behind a link, a link to no file and a loop of links.
// The message says why, and the target, its link and the folder stay as they were.
TEST_F(SavingTest, RefusesAReadOnlyFileAndALinkToNoFile) {
    namespace fs = std::filesystem;
    struct Case {
        const char* target;
        std::function<void(const std::string& in)> make;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"model.sec", [](const std::string& in) {
             writeBytes((in + "/model.sec"), "earlier");
             fs::permissions((in + "/model.sec"), fs::perms(0444));
         }, "the file is read-only"},
        {"model.sec", [](const std::string& in) {
             writeBytes((in + "/model.sec"), "earlier");
             fs::permissions((in + "/model.sec"), fs::perms(0400));
         }, "the file is read-only"},
        {"link.sec", [](const std::string& in) {
             writeBytes((in + "/model.sec"), "earlier");
             fs::permissions((in + "/model.sec"), fs::perms(0444));
             fs::create_symlink("model.sec", (in + "/link.sec"));
         }, "the file is read-only"},
        {"link.sec", [](const std::string& in) { fs::create_symlink("gone.sec", (in + "/link.sec")); },
         "the link points to \"gone.sec\", which does not exist"},
        {"loop.sec", [](const std::string& in) {
             fs::create_symlink("back.sec", (in + "/loop.sec"));
             fs::create_symlink("loop.sec", (in + "/back.sec"));
         }, "Too many levels of symbolic links"},
    };
    for (const Case& c : cases) {
        fs::remove_all(folder);
        fs::create_directory(folder);
        c.make(folder);
        const std::vector<std::string> before = entries();
        const std::string path = file(c.target);
        const bool link = fs::is_symlink(path);
        const fs::path linkTo = link ? fs::read_symlink(path) : fs::path();
        const std::string bytes = readBytes(path);
        for (const bool lines : {true, false}) {
            try {
                if (lines) {
                    writeTextLines(path, {"new"});
                } else {
                    FileReplacement part(path);  // as the PDF and the workbook are saved
                    part.commit();
                }
                ADD_FAILURE() << c.target << ": saved";
            } catch (const PlatformError& e) {
                EXPECT_EQ(e.text(), "Cannot save \"" + path + "\": " + c.reason);
            }
            EXPECT_EQ(entries(), before) << c.reason;
            EXPECT_EQ(fs::is_symlink(path), link) << c.reason;
            if (link) {
                EXPECT_EQ(fs::read_symlink(path), linkTo) << c.reason;
            }
            EXPECT_EQ(readBytes(path), bytes) << c.reason;
        }
    }
}

// A file made read-only while its replacement is written is not replaced either.
TEST_F(SavingTest, AFileMadeReadOnlyMeanwhileIsKept) {
    const std::string path = file("report.pdf");
    writeBytes(path, "earlier");
    FileReplacement part(path);
    part.write("new");
    std::filesystem::permissions(path, std::filesystem::perms(0444));
    EXPECT_THROW(part.commit(), PlatformError);
    EXPECT_EQ(readBytes(path), "earlier");
}

// A name as long as the folder allows saves (its temporary name is shortened, not longer),
// also one of characters of two bytes; one byte more is refused by the system.
TEST_F(SavingTest, ANameAsLongAsTheFolderAllowsSaves) {
    std::string twoByteName;
    while (twoByteName.size() < 250) twoByteName += "\xC3\xA9";  // é
    twoByteName += ".sec";
    ASSERT_EQ(twoByteName.size(), 254u);
    struct Case {
        std::string name;
        bool saves;
    };
    const std::vector<Case> cases = {
        {std::string(251, 'a') + ".sec", true},
        {twoByteName, true},
        {"x" + twoByteName, true},
        {std::string(252, 'a') + ".sec", false},
    };
    for (const Case& c : cases) {
        const std::string path = file(c.name);
        try {
            writeTextLines(path, {"a"});
            EXPECT_TRUE(c.saves) << c.name.size();
            EXPECT_EQ(readBytes(path), "a\r\n");
            EXPECT_EQ(entries(), std::vector<std::string>{c.name});
        } catch (const PlatformError& e) {
            EXPECT_FALSE(c.saves) << c.name.size() << ": " << e.text();
            EXPECT_EQ(e.text(), "Cannot save \"" + path + "\": File name too long");
            EXPECT_TRUE(entries().empty());
        }
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
}
