/*
 * Builds the analysis window's curve texts as fixed-column lines. PadLeft right-aligns each field
 * in 12 characters, and curveValue reads one curve point. The two generators clear DATA, then fill
 * it with a header followed by one line per point.
 */
#include "reports/curve_text.h"

#include "model/numbers.h"

namespace zor {

std::string PadLeft(int width, const std::string& text) {
    const int blanks = width - static_cast<int>(text.size());
    // Example: width 12 and a 9-character text give 3 blanks; a 12- or 15-character text gives 0
    // or fewer and comes back unchanged.
    if (blanks <= 0) return text;
    return std::string(static_cast<std::size_t>(blanks), ' ') + text;
}

double curveValue(const std::vector<double>& values, int k) {
    // A negative k or one at or past the end reads 0, so every requested line is still written.
    if (k < 0 || static_cast<std::size_t>(k) >= values.size()) return 0.0;
    return values[static_cast<std::size_t>(k)];
}

void GEN_PM_CURVE_TEXT(const Model& m, std::vector<std::string>& DATA) {
    const char decimalSeparator = FIELD_DECIMAL_SEPARATOR;
    const int n = m.NPM;
    DATA.clear();
    DATA.push_back(PadLeft(12, "Axial_Force,") + PadLeft(12, "Moment_M,"));
    // With NPM = 3 this writes points 1 .. 8; slot 0 of PM_P and PM_M is never read.
    for (int k = 1; k <= 2 * n + 2; ++k) {
        DATA.push_back(PadLeft(12, FormatWith(decimalSeparator, "%0.3F,", {curveValue(m.PM_P, k)})) +
                       PadLeft(12, FormatWith(decimalSeparator, "%0.3F,", {curveValue(m.PM_M, k)})));
    }
}

void GEN_MM_CURVE_TEXT(const Model& m, std::vector<std::string>& DATA, char decimalSeparator) {
    const int n = m.NMM;
    DATA.clear();
    DATA.push_back(PadLeft(12, "Moment_Myy") + PadLeft(12, "Moment_Mzz"));
    for (int i = 0; i <= n; ++i) {
        DATA.push_back(PadLeft(12, FormatWith(decimalSeparator, "%0.3F", {curveValue(m.MM_X, i)})) +
                       PadLeft(12, FormatWith(decimalSeparator, "%0.3F", {curveValue(m.MM_Y, i)})));
    }
}

}  // namespace zor
