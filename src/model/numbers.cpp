/*
 * Converts between numbers and text: rounding reals to integers, fixed and general formatting with
 * a chosen decimal separator, a small printf-like formatter, and strict parsing of reals and
 * integers. Format and StrToFloat take the separator from numberSettings, while FormatForFile and
 * StrToFloatFromFile use FILE_DECIMAL_SEPARATOR. Formatting builds its digits with std::to_chars
 * and parsing converts normalized text under a private C locale, so neither depends on the C
 * library's current locale. Failures raise PlatformError with the messages built here.
 */
#include "model/numbers.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <locale.h>

#include "model/platform_error.h"

namespace zor {

// The 9.2e18 bound keeps the cast inside long long; NaN, infinities and larger magnitudes throw.
// Halves go to even: 2.5 gives 2, 3.5 gives 4.
long long Round(long double v) {
    if (std::isnan(v) || std::isinf(v) || std::fabs(v) > 9.2e18L) throw PlatformError(ERR_INVALID_OP);
    // The processor's own rounding, to nearest with halves to even (the program never
    // changes the rounding mode): the view rounds every screen coordinate through here.
    return static_cast<long long>(std::rint(v));
}

// Out-of-range values are clamped to ±PIXEL_LIMIT rather than refused, so an infinite coordinate
// still rounds; NaN is refused first because clamp cannot order it.
long long RoundPixel(long double v) {
    if (std::isnan(v)) throw PlatformError(ERR_INVALID_OP);
    return Round(std::clamp(v, -PIXEL_LIMIT, PIXEL_LIMIT));
}

// Same bounds as Round, but toward zero: -2.7 gives -2.
long long Trunc(long double v) {
    if (std::isnan(v) || std::isinf(v) || std::fabs(v) > 9.2e18L) throw PlatformError(ERR_INVALID_OP);
    return static_cast<long long>(std::trunc(v));
}

// One settings object per process, built on the first call.
NumberSettings& numberSettings() {
    static NumberSettings settings;
    return settings;
}

// Rounds half up on the 18-digit decimal form of v, not its binary value, and always writes
// exactly decimals digits after sep (negative decimals act as 0).
std::string FormatFixed(double v, int decimals, char sep) {
    if (std::isnan(v)) return "NAN";
    if (std::isinf(v)) return v < 0 ? "-INF" : "INF";
    if (decimals < 0) decimals = 0;
    bool negative = std::signbit(v);
    const double a = std::fabs(v);

    // The value as 18 significant decimal digits: a = 0.d1 d2 ... * 10^exp10.
    std::string digits;
    int exp10 = 0;
    if (a != 0.0) {
        // d.ddd...e+XX, with '.' whatever the C library's locale.
        char buf[64];
        // One leading digit plus 17 after the point gives 18 significant digits; one buffer byte
        // is kept for the NUL written next.
        const auto end = std::to_chars(buf, buf + sizeof buf - 1, a, std::chars_format::scientific, 17).ptr;
        *end = '\0';
        digits.push_back(buf[0]);
        const char* p = buf + 2;
        while (*p && *p != 'e') digits.push_back(*p++);
        // exp10 is the printed exponent plus one because the digits are read as 0.d1d2...:
        // 1.234e+02 gives exp10 3.
        exp10 = std::atoi(p + 1) + 1;
    }

    // Keep the digits up to the last decimal; a dropped half rounds up.
    const int keep = exp10 + decimals;
    // keep below zero means v is under a tenth of the last kept decimal and rounds to zero. With
    // keep 0 the first digit alone decides: 0.005 at 2 decimals has exp10 -2, rounds up to digits
    // "1" with exp10 -1, printing "0.01".
    if (keep < 0) {
        digits.clear();
    } else if (keep < static_cast<int>(digits.size())) {
        const bool up = digits[static_cast<std::size_t>(keep)] >= '5';
        digits.resize(static_cast<std::size_t>(keep));
        if (up) {
            int i = keep - 1;
            while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9') digits[static_cast<std::size_t>(i--)] = '0';
            if (i >= 0) {
                ++digits[static_cast<std::size_t>(i)];
            } else {
                // The carry ran past the first digit: 9.96 at 1 decimal turns "99" into "00", then
                // "100" with exp10 2, printing "10.0".
                digits.insert(digits.begin(), '1');
                ++exp10;
            }
        }
    }
    bool allZero = true;
    for (char c : digits) allZero = allZero && c == '0';
    // A value that rounds to zero prints unsigned: -0.001 at 2 decimals gives "0.00".
    if (allZero) negative = false;

    // Positions outside the kept digits read as '0', padding both the integer part and the
    // decimals.
    auto digitAt = [&](int i) -> char {
        return (i >= 0 && i < static_cast<int>(digits.size())) ? digits[static_cast<std::size_t>(i)] : '0';
    };
    std::string out;
    if (negative) out.push_back('-');
    if (exp10 <= 0) {
        out.push_back('0');
    } else {
        for (int i = 0; i < exp10; ++i) out.push_back(digitAt(i));
    }
    if (decimals > 0) {
        out.push_back(sep);
        for (int i = 0; i < decimals; ++i) out.push_back(digitAt(exp10 + i));
    }
    return out;
}

// Shortest of plain or exponent form with the given significant digits; only '.' is swapped for
// sep, and non-finite values take FormatFixed's NAN/INF spelling.
std::string FormatGeneral(double v, int significant, char sep) {
    if (!std::isfinite(v)) return FormatFixed(v, 0, sep);
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, v, std::chars_format::general, significant).ptr;
    std::string out(text, end);
    for (char& c : out)
        if (c == '.') c = sep;
    return out;
}

// Falls back to 6 significant digits when the fixed form would show no nonzero digit or v reaches
// MESSAGE_FIXED_LIMIT: 0.0001 at 2 decimals would read "0.00" and is shown as "0.0001".
std::string messageNumber(double v, int decimals, char sep) {
    std::string fixed = FormatFixed(v, decimals, sep);
    // Past 15 digits a Double's fixed digits say nothing, and 1e308 would take 309 of them.
    const bool reads = v == 0 || (std::fabs(v) < MESSAGE_FIXED_LIMIT && fixed.find_first_of("123456789") != std::string::npos);
    return reads || !std::isfinite(v) ? fixed : FormatGeneral(v, 6, sep);
}

namespace {

// The magnitude is negated in unsigned arithmetic so the lowest long long does not overflow;
// precision is a minimum digit count with the sign before the zeros: -5 at precision 3 gives
// "-005".
std::string formatInteger(long long v, int precision) {
    const unsigned long long magnitude = v < 0 ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
    std::string digits = std::to_string(magnitude);
    while (precision > 0 && static_cast<int>(digits.size()) < precision) digits.insert(digits.begin(), '0');
    return v < 0 ? "-" + digits : digits;
}

[[noreturn]] void formatError(const std::string& pattern) {
    throw PlatformError("Format '" + pattern + "' invalid or incompatible with argument");
}

}  // namespace

// Handles %% and %[-][width][.precision] followed by d, f or s in either case. d takes an integer;
// f a real or integer, 2 decimals by default; s a string cut to precision. Width pads with blanks
// on the left, or on the right after '-'. Arguments are taken in order and extras are ignored; a
// missing argument, a wrong type, an unknown letter or a pattern ending after '%' raises
// formatError.
std::string FormatWith(char sep, const std::string& pattern, std::initializer_list<FmtArg> args) {
    std::string out;
    auto arg = args.begin();
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c != '%') {
            out.push_back(c);
            continue;
        }
        ++i;
        if (i < pattern.size() && pattern[i] == '%') {
            out.push_back('%');
            continue;
        }
        bool left = false;
        if (i < pattern.size() && pattern[i] == '-') {
            left = true;
            ++i;
        }
        int width = 0;
        while (i < pattern.size() && pattern[i] >= '0' && pattern[i] <= '9') width = width * 10 + (pattern[i++] - '0');
        int precision = -1;
        if (i < pattern.size() && pattern[i] == '.') {
            ++i;
            precision = 0;
            while (i < pattern.size() && pattern[i] >= '0' && pattern[i] <= '9') precision = precision * 10 + (pattern[i++] - '0');
        }
        if (i >= pattern.size() || arg == args.end()) formatError(pattern);
        const char conv = static_cast<char>(pattern[i] | 0x20);
        std::string text;
        const FormatArg& a = (arg++)->v;
        switch (conv) {
            case 'd':
                if (!std::holds_alternative<long long>(a)) formatError(pattern);
                text = formatInteger(std::get<long long>(a), precision);
                break;
            case 'f':
                if (std::holds_alternative<double>(a)) {
                    text = FormatFixed(std::get<double>(a), precision < 0 ? 2 : precision, sep);
                } else if (std::holds_alternative<long long>(a)) {
                    text = FormatFixed(static_cast<double>(std::get<long long>(a)), precision < 0 ? 2 : precision, sep);
                } else {
                    formatError(pattern);
                }
                break;
            case 's':
                if (!std::holds_alternative<std::string>(a)) formatError(pattern);
                text = std::get<std::string>(a);
                if (precision >= 0 && static_cast<int>(text.size()) > precision) text.resize(static_cast<std::size_t>(precision));
                break;
            default:
                formatError(pattern);
        }
        if (static_cast<int>(text.size()) < width) {
            const std::string pad(static_cast<std::size_t>(width) - text.size(), ' ');
            text = left ? text + pad : pad + text;
        }
        out += text;
    }
    return out;
}

std::string Format(const std::string& pattern, std::initializer_list<FmtArg> args) {
    return FormatWith(numberSettings().decimalSeparator, pattern, args);
}

std::string FormatForFile(const std::string& pattern, std::initializer_list<FmtArg> args) {
    return FormatWith(FILE_DECIMAL_SEPARATOR, pattern, args);
}

// Changes the numeric locale of the whole process for every later locale-dependent C library call.
void useCNumericLocale() { std::setlocale(LC_NUMERIC, "C"); }

namespace {

// Created once and kept for the process, so strtod_l below always reads '.' as the radix whatever
// setlocale has set.
locale_t cLocale() {
    static locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return loc;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

// Accepts, after trimming blanks at both ends, an optional sign, digits with an optional sep and
// more digits (at least one digit in all), and an optional exponent with at least one digit; the
// text is rebuilt with '.' for strtod_l. With sep ',', " -1,5e3 " gives -1500 while "1.5", ".",
// "1e", "inf" and hex fail. out is left unchanged on failure.
bool TryStrToFloatWith(char sep, const std::string& text, double& out) {
    std::size_t i = 0, n = text.size();
    while (i < n && isBlank(text[i])) ++i;
    while (n > i && isBlank(text[n - 1])) --n;
    std::string norm;
    if (i < n && (text[i] == '+' || text[i] == '-')) norm.push_back(text[i++]);
    int mantissaDigits = 0;
    while (i < n && text[i] >= '0' && text[i] <= '9') {
        norm.push_back(text[i++]);
        ++mantissaDigits;
    }
    if (i < n && text[i] == sep) {
        norm.push_back('.');
        ++i;
        while (i < n && text[i] >= '0' && text[i] <= '9') {
            norm.push_back(text[i++]);
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0) return false;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        norm.push_back('e');
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) norm.push_back(text[i++]);
        int expDigits = 0;
        while (i < n && text[i] >= '0' && text[i] <= '9') {
            norm.push_back(text[i++]);
            ++expDigits;
        }
        if (expDigits == 0) return false;
    }
    if (i != n) return false;
    errno = 0;
    const double v = strtod_l(norm.c_str(), nullptr, cLocale());
    // Overflow such as "1e999" is refused; an underflowing value is still accepted.
    if (std::isinf(v)) return false;
    out = v;
    return true;
}

// Texts over QUOTE_LIMIT bytes are cut to at most that many and get "..."; the cut moves back past
// UTF-8 continuation bytes so no character is split.
std::string quoteLimited(const std::string& text) {
    if (text.size() <= QUOTE_LIMIT) return text;
    std::size_t cut = QUOTE_LIMIT;
    // Back off over continuation bytes to the start of the character that would be cut.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return text.substr(0, cut) + "...";
}

// Joins with ", " and " and " before the last name, counting the rest: ["A","B"] with total 5
// gives "A, B and 3 more", with total 2 "A and B".
std::string listLimited(const std::vector<std::string>& named, std::size_t total) {
    std::string list;
    const bool more = total > named.size();
    for (std::size_t i = 0; i < named.size(); ++i) {
        if (i > 0) list += i + 1 == named.size() && !more ? " and " : ", ";
        list += named[i];
    }
    if (more) list += " and " + std::to_string(total - named.size()) + " more";
    return list;
}

std::string notAFloatMessage(const std::string& text) {
    return '\'' + quoteLimited(text) + "' is not a valid floating point value";
}

std::string notAnIntegerMessage(const std::string& text) {
    return '\'' + quoteLimited(text) + "' is not a valid integer value";
}

double StrToFloatWith(char sep, const std::string& text) {
    double v = 0;
    if (!TryStrToFloatWith(sep, text, v)) throw PlatformError(notAFloatMessage(text));
    return v;
}

double StrToFloat(const std::string& text) { return StrToFloatWith(numberSettings().decimalSeparator, text); }

double StrToFloatFromFile(const std::string& text) { return StrToFloatWith(FILE_DECIMAL_SEPARATOR, text); }

bool TryStrToFloatFromFile(const std::string& text, double& out) {
    return TryStrToFloatWith(FILE_DECIMAL_SEPARATOR, text, out);
}

// Skips leading blanks but not trailing ones, so "12 " fails. Decimal text must lie in
// -2147483648..2147483647; hex, after '$' or "0x", is read as a 32-bit pattern up to FFFFFFFF, so
// "$FFFFFFFF" gives -1. A sign or prefix with no digits fails, and out is left unchanged.
bool TryStrToInt(const std::string& text, int& out) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && isBlank(text[i])) ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int base = 10;
    if (i < n && text[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < n && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    if (i >= n) return false;
    unsigned long long value = 0;
    for (; i < n; ++i) {
        const char c = text[i];
        int d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else return false;
        value = value * static_cast<unsigned>(base) + static_cast<unsigned>(d);
        // Stopping just past 2^32 keeps the next multiply by 16 far from overflowing; the exact
        // ranges are checked after the loop.
        if (value > 0x100000000ULL) return false;
    }
    if (base == 10) {
        if (negative ? value > 2147483648ULL : value > 2147483647ULL) return false;
        out = negative ? static_cast<int>(-static_cast<long long>(value)) : static_cast<int>(value);
    } else {
        // The 32 bits as spelt, negated as a 32-bit value: -$80000000 is itself.
        if (value > 0xFFFFFFFFULL) return false;
        const auto bits = static_cast<std::uint32_t>(value);
        out = static_cast<int>(negative ? 0U - bits : bits);
    }
    return true;
}

// The thrown message quotes the text, cut by quoteLimited.
int StrToInt(const std::string& text) {
    int v = 0;
    if (!TryStrToInt(text, v)) throw PlatformError(notAnIntegerMessage(text));
    return v;
}

}  // namespace zor
