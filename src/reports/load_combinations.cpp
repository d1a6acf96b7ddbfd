#include "reports/load_combinations.h"

#include "analysis/fibre_section.h"
#include "analysis/solver.h"
#include "model/numbers.h"
#include "model/platform_error.h"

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

// The file's numbers are written with a point: a comma would be a field separator.
long double number(const CsvFields& fields, int line, int field) {
    double v = 0.0;
    if (!TryStrToFloatWith('.', fields[static_cast<std::size_t>(field)], v)) {
        fieldError(line, field, notAFloatMessage(fields[static_cast<std::size_t>(field)]));
    }
    return v;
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
    for (int i = 1; i <= n; ++i) {
        const std::size_t k = filled[static_cast<std::size_t>(i)];
        const int line = static_cast<int>(k) + 1;
        const int fields = getstr(CSV_STRS, FORCE_DATA[k]);
        if (fields > MAX_LINE_FIELDS) {
            fieldError(line, MAX_LINE_FIELDS + 1, "a line holds at most " + std::to_string(MAX_LINE_FIELDS) + " fields");
        }
        if (fields < kFieldsRead) fieldError(line, fields + 1, "missing");
        TFORCE& f = table[static_cast<std::size_t>(i)];
        f.COMB_NAME = CSV_STRS[2];
        f.P = toDouble(number(CSV_STRS, line, 3) * 0.001L);  // N -> kN
        f.MX = toDouble(number(CSV_STRS, line, 4) * 0.001L * 0.001L);  // N·mm -> kNm
        f.MY = toDouble(number(CSV_STRS, line, 5) * 0.001L * 0.001L);
        f.LOAD_FRACTION = 0.0;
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
        // Back to N and N·mm, written with a point whatever the user's separator.
        FORCE_DATA.push_back(FormatWith('.', "%D,%S,%0.3F,%0.3F,%0.3F,%0.3F,",
                                        {i, f.COMB_NAME, toDouble(f.P / 0.001L), toDouble(f.MX / 0.001L / 0.001L),
                                         toDouble(f.MY / 0.001L / 0.001L), f.LOAD_FRACTION}));
    }
}

int criticalCombination(const Model& m) {
    if (m.NFORCE < 1) return 0;
    double minimum = m.FORCE[1].LOAD_FRACTION;
    int critical = 1;
    for (int i = 1; i <= m.NFORCE; ++i) {
        const double lf = m.FORCE[static_cast<std::size_t>(i)].LOAD_FRACTION;
        if (lf < minimum) minimum = lf;
        if (lf == minimum) critical = i;  // ties go to the later combination
    }
    return critical;
}

void checkMember(Model& m) {
    if (m.NFORCE < 1) return;
    checkSectionCanRun(m);
    std::vector<LoadCase> loads;
    loads.reserve(static_cast<std::size_t>(m.NFORCE));
    for (int i = 1; i <= m.NFORCE; ++i) {
        const TFORCE& f = m.FORCE[static_cast<std::size_t>(i)];
        loads.push_back({-f.P, f.MX, f.MY});  // stored compression negative, solved positive
    }
    std::vector<double> fractions;
    auto store = [&] {
        for (std::size_t k = 0; k < fractions.size() && k < loads.size(); ++k) m.FORCE[k + 1].LOAD_FRACTION = fractions[k];
    };
    try {
        CALC_LOAD_FRACTIONS(m, loads, fractions);
    } catch (const PlatformError& e) {
        store();
        // The fractions stop just before the combination the solver could not take.
        const std::size_t failed = fractions.size() + 1;
        if (failed > loads.size()) throw;
        throw PlatformError("Load combination " + std::to_string(failed) + " \"" +
                            quoteLimited(m.FORCE[failed].COMB_NAME) + "\": " + e.text());
    } catch (...) {
        store();
        throw;
    }
    store();
    m.CRIT_COMB = criticalCombination(m);
}

}  // namespace zor
