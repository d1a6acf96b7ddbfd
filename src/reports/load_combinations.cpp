#include "reports/load_combinations.h"

#include <cmath>

#include "analysis/fibre_section.h"
#include "analysis/solver.h"
#include "model/numbers.h"
#include "model/platform_error.h"
#include "model/work_progress.h"

namespace zor {

namespace {

bool isBlankLine(const std::string& line) {
    for (char c : line) {
        if (static_cast<unsigned char>(c) > ' ') return false;
    }
    return true;
}

// Heads of the columns the import reads, by field number.
const char* const kHeads[] = {"", "No", "LoadComb", "P", "Mx", "My"};
constexpr int kFieldsRead = 5;

[[noreturn]] void fieldError(int line, int field, const std::string& what) {
    std::string where = "CSV line " + std::to_string(line) + ", field " + std::to_string(field);
    if (field <= kFieldsRead) where += std::string(" (") + kHeads[field] + ")";
    throw PlatformError(where + ": " + what);
}

long double number(const CsvFields& fields, int line, int field) {
    double v = 0.0;
    if (!TryStrToFloatFromFile(fields[static_cast<std::size_t>(field)], v)) {
        fieldError(line, field, notAFloatMessage(fields[static_cast<std::size_t>(field)]));
    }
    return v;
}

// Characters of a UTF-8 text: every byte but the continuation bytes of a character.
std::size_t characters(const std::string& text) {
    std::size_t n = 0;
    for (char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

const std::string& name(const CsvFields& fields, int line) {
    const std::string& text = fields[2];
    const std::size_t length = characters(text);
    if (length > MAX_COMB_NAME) {
        fieldError(line, 2, "the name has " + std::to_string(length) + " characters; a name holds at most " +
                                std::to_string(MAX_COMB_NAME));
    }
    return text;
}

}  // namespace

int getstr(CsvFields& CSV_STRS, const std::string& a) { return splitFields(CSV_STRS, a); }

void LOAD_FORCE_CSV_FILE(Model& m, const std::vector<std::string>& FORCE_DATA, CsvFields& CSV_STRS) {
    // Blank lines are no combinations, wherever they stand; errors name the file's lines.
    std::vector<std::size_t> filled;
    for (std::size_t k = 0; k < FORCE_DATA.size(); ++k) {
        if (!isBlankLine(FORCE_DATA[k])) filled.push_back(k);
    }
    if (filled.empty()) throw PlatformError("CSV line 1: the file is empty; it needs a header line");

    // Read into a new table so that a bad line leaves the combinations as they were.
    const long long lines = static_cast<long long>(filled.size()) - 1;  // the first is the header
    checkListCount(lines, "load combinations");
    const int n = static_cast<int>(lines);
    std::vector<TFORCE> table;
    sizeSlots(table, n);
    planWork(n);
    for (int i = 1; i <= n; ++i) {
        const std::size_t k = filled[static_cast<std::size_t>(i)];
        const int line = static_cast<int>(k) + 1;
        const int fields = getstr(CSV_STRS, FORCE_DATA[k]);
        if (fields > MAX_LINE_FIELDS) {
            fieldError(line, MAX_LINE_FIELDS + 1, "a line holds at most " + std::to_string(MAX_LINE_FIELDS) + " fields");
        }
        if (fields < kFieldsRead) fieldError(line, fields + 1, "missing");
        TFORCE& f = table[static_cast<std::size_t>(i)];
        f.COMB_NAME = name(CSV_STRS, line);
        f.P = toDouble(number(CSV_STRS, line, 3) * 0.001L);  // N -> kN
        f.MX = toDouble(number(CSV_STRS, line, 4) * 0.001L * 0.001L);  // N·mm -> kNm
        f.MY = toDouble(number(CSV_STRS, line, 5) * 0.001L * 0.001L);
        f.LOAD_FRACTION = 0.0;
        workDone();
    }
    m.FORCE = std::move(table);
    m.NFORCE = n;
    // The old critical number would point into the new table.
    m.CRIT_COMB = 0;
}

void SAVE_FORCE_CSV_FILE(const Model& m, std::vector<std::string>& FORCE_DATA) {
    FORCE_DATA.clear();
    FORCE_DATA.push_back("No,LoadComb,P,Mx,My,Load_Fraction,");
    for (int i = 1; i <= m.NFORCE; ++i) {
        const TFORCE& f = m.FORCE[static_cast<std::size_t>(i)];
        // Back to N and N·mm.
        FORCE_DATA.push_back(FormatForFile("%D,%S,%0.3F,%0.3F,%0.3F,%S,",
                                           {i, f.COMB_NAME, toDouble(f.P / 0.001L), toDouble(f.MX / 0.001L / 0.001L),
                                            toDouble(f.MY / 0.001L / 0.001L), loadFractionText(f, FILE_DECIMAL_SEPARATOR)}));
    }
}

bool hasNoLoad(const TFORCE& f) {
    return std::fabs(f.P) * 1e3 < NO_LOAD_LIMIT && std::fabs(f.MX) * 1e6 < NO_LOAD_LIMIT &&
           std::fabs(f.MY) * 1e6 < NO_LOAD_LIMIT;
}

std::string loadFractionText(const TFORCE& f, char decimalSeparator) {
    return hasNoLoad(f) ? NO_LOAD : FormatWith(decimalSeparator, "%0.3F", {f.LOAD_FRACTION});
}

int criticalCombination(const Model& m) {
    int critical = 0;
    double minimum = 0;
    for (int i = 1; i <= m.NFORCE; ++i) {
        const TFORCE& f = m.FORCE[static_cast<std::size_t>(i)];
        if (hasNoLoad(f)) continue;
        if (critical == 0 || f.LOAD_FRACTION < minimum) minimum = f.LOAD_FRACTION;
        if (f.LOAD_FRACTION == minimum) critical = i;  // ties go to the later combination
    }
    return critical;
}

void checkMember(Model& m) {
    if (m.NFORCE < 1) return;
    checkSectionCanRun(m);
    // The combinations without load are decided before any solve: the solver is given
    // the others alone, and `solved` holds their numbers.
    std::vector<LoadCase> loads;
    std::vector<int> solved;
    for (int i = 1; i <= m.NFORCE; ++i) {
        const TFORCE& f = m.FORCE[static_cast<std::size_t>(i)];
        if (hasNoLoad(f)) continue;
        loads.push_back({-f.P, f.MX, f.MY});  // stored compression negative, solved positive
        solved.push_back(i);
    }
    std::vector<double> fractions;
    // Every combination before `end` (a number) gets its fraction, or 0 without load.
    auto store = [&](int end) {
        std::size_t k = 0;
        for (int i = 1; i < end; ++i) {
            TFORCE& f = m.FORCE[static_cast<std::size_t>(i)];
            if (k < solved.size() && solved[k] == i) {
                f.LOAD_FRACTION = fractions[k++];
            } else {
                f.LOAD_FRACTION = 0.0;
            }
        }
    };
    // The fractions stop just before the combination the solver could not take.
    auto failedAt = [&] { return fractions.size() < solved.size() ? solved[fractions.size()] : m.NFORCE + 1; };
    try {
        CALC_LOAD_FRACTIONS(m, loads, fractions);
    } catch (const PlatformError& e) {
        const int failed = failedAt();
        store(failed);
        if (failed > m.NFORCE) throw;
        throw PlatformError("Load combination " + std::to_string(failed) + " \"" +
                            quoteLimited(m.FORCE[static_cast<std::size_t>(failed)].COMB_NAME) + "\": " + e.text());
    } catch (...) {
        store(failedAt());
        throw;
    }
    store(m.NFORCE + 1);
    m.CRIT_COMB = criticalCombination(m);
}

std::string noLoadNote(const Model& m) {
    constexpr std::size_t NAMED = 10;  // a table may hold thousands
    std::vector<std::string> named;
    std::size_t count = 0;
    for (int i = 1; i <= m.NFORCE; ++i) {
        const TFORCE& f = m.FORCE[static_cast<std::size_t>(i)];
        if (!hasNoLoad(f)) continue;
        if (++count <= NAMED) named.push_back(std::to_string(i) + " \"" + quoteLimited(f.COMB_NAME) + "\"");
    }
    if (count == 0) return {};
    const bool one = count == 1;
    return std::string(one ? "Load combination " : "Load combinations ") + listLimited(named, count) +
           (one ? " has no load: its axial force and moments are 0 or too small to check, so it has"
                : " have no load: their axial forces and moments are 0 or too small to check, so they have") +
           " no load fraction.";
}

}  // namespace zor
