// The seeds of the section-runs fuzz target, replayed as the target runs them: among them
// the files that once crashed or stalled (a bar whose area overflows, a count that would
// negate -2147483648, a file cut short, finely divided circles, zig-zag outlines whose
// edges would take billions of nodes, step counts 0 and 1).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "analysis/parallel_runs.h"
#include "fuzz/section_runs.h"
#include "model/engine_message.h"

TEST(SectionRunsSeeds, EveryFileEndsInAResultOrAnErrorWithCountsWithinLists) {
    const std::filesystem::path dir = std::filesystem::path(ZOR_SOURCE_DIR) / "tests/fuzz/corpus/section_runs";
    int files = 0;
    zor::CapturedMessages boxes;  // the solver's "Singular matrix." and the like
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_TRUE(zor::fuzz::runSection(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()))
            << entry.path().filename();
        ++files;
    }
    EXPECT_GE(files, 30);
}
