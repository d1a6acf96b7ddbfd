// libFuzzer target for the model-file reader: any bytes, split into lines as a file is,
// must either load or stop with the platform's error; never crash, hang or trip a
// sanitizer. A file that reads must also write back and read again to the same text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/model.h"
#include "model/model_file.h"
#include "model/platform_error.h"
#include "model/text_file.h"

namespace {

// The model as the open command meets it: start-up values, then cleared.
const zor::Model& opened() {
    static const zor::Model m = [] {
        zor::Model s;
        zor::FormCreateDefaults(s);
        zor::CLEAR_MODEL(s);
        return s;
    }();
    return m;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto lines = zor::splitTextLines(std::string_view(reinterpret_cast<const char*>(data), size));

    zor::Model loaded = opened();
    try {
        zor::LOAD_ZOR_SEC_DATA(loaded, lines, 1271, 800);
    } catch (const zor::PlatformError&) {
    }

    zor::Model first = opened();
    try {
        zor::readSecBlocks(first, lines);
    } catch (const zor::PlatformError&) {
        return 0;
    }
    // Writing out a count near the limit is slow under the sanitizers and shows nothing new.
    const long entries = long{first.POLY.NPOINT} + first.STEELPOLY.NPOINT + first.REBARPOLY.NPOINT + first.NBAR +
                         first.NCONCMAT + first.NSTEELMAT + first.NFORCE;
    if (entries > 5000) return 0;
    std::vector<std::string> saved, resaved;
    zor::SAVE_ZOR_SEC_DATA(first, saved);
    zor::Model second = opened();
    zor::readSecBlocks(second, saved);  // what the writer wrote must read
    zor::SAVE_ZOR_SEC_DATA(second, resaved);
    if (saved != resaved) __builtin_trap();
    return 0;
}
