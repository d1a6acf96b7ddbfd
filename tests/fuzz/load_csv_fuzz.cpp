// libFuzzer target for the load-combination CSV import: any bytes, split into lines as a
// file is, must either import or stop with the platform's error leaving the combinations
// as they were; never crash or trip a sanitizer. What imports must export and import
// again to the same names and, to the export's three decimals, the same values.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "model/model.h"
#include "model/platform_error.h"
#include "model/text_file.h"
#include "reports/load_combinations.h"

namespace {

zor::Model withCombinations() {
    zor::Model m;
    zor::FormCreateDefaults(m);
    m.NFORCE = 2;
    zor::sizeSlots(m.FORCE, 2);
    m.FORCE[1] = {-10, 1, 2, "OLD1", 0.5};
    m.FORCE[2] = {20, -3, 4, "OLD2", 1.5};
    m.CRIT_COMB = 1;
    return m;
}

bool sameTable(const zor::Model& a, const zor::Model& b) {
    if (a.NFORCE != b.NFORCE || a.CRIT_COMB != b.CRIT_COMB || a.FORCE.size() != b.FORCE.size()) return false;
    for (int i = 1; i <= a.NFORCE; ++i) {
        const zor::TFORCE& x = a.FORCE[static_cast<std::size_t>(i)];
        const zor::TFORCE& y = b.FORCE[static_cast<std::size_t>(i)];
        if (x.COMB_NAME != y.COMB_NAME || x.P != y.P || x.MX != y.MX || x.MY != y.MY ||
            x.LOAD_FRACTION != y.LOAD_FRACTION) {
            return false;
        }
    }
    return true;
}

// Within the export's rounding: half a unit of the third decimal in N or N·mm.
bool near(double a, double b, double unit) { return std::fabs(a - b) <= 0.0005 * unit + 1e-15 * std::fabs(a); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto lines = zor::splitTextLines(std::string_view(reinterpret_cast<const char*>(data), size));
    const zor::Model before = withCombinations();
    zor::Model m = before;
    zor::CsvFields fields{};
    try {
        zor::LOAD_FORCE_CSV_FILE(m, lines, fields);
    } catch (const zor::PlatformError&) {
        if (!sameTable(m, before)) __builtin_trap();
        return 0;
    }
    if (m.NFORCE < 0 || m.FORCE.size() != static_cast<std::size_t>(m.NFORCE) + 1 || m.CRIT_COMB != 0) __builtin_trap();

    std::vector<std::string> saved;
    zor::SAVE_FORCE_CSV_FILE(m, saved);
    zor::Model back = before;
    zor::LOAD_FORCE_CSV_FILE(back, saved, fields);  // what the export wrote must import
    if (back.NFORCE != m.NFORCE) __builtin_trap();
    for (int i = 1; i <= m.NFORCE; ++i) {
        const zor::TFORCE& x = m.FORCE[static_cast<std::size_t>(i)];
        const zor::TFORCE& y = back.FORCE[static_cast<std::size_t>(i)];
        if (x.COMB_NAME != y.COMB_NAME || !near(x.P, y.P, 1e-3) || !near(x.MX, y.MX, 1e-6) || !near(x.MY, y.MY, 1e-6)) {
            __builtin_trap();
        }
    }
    return 0;
}
