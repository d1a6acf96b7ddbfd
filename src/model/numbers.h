// Rounding, number formatting and text-to-number conversion as the program uses them
// everywhere: screen texts follow the user's decimal separator, every file the program
// writes or reads carries FILE_DECIMAL_SEPARATOR.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>
#include <variant>

namespace zor {

// Nearest whole number, a half going to the even neighbour (2.5 -> 2, 3.5 -> 4).
long long Round(long double v);
// Toward zero.
long long Trunc(long double v);

// The farthest a drawn position may lie from a surface's origin, in device pixels.
inline constexpr long double PIXEL_LIMIT = 1.0e9L;
// A device pixel: Round, with a position beyond PIXEL_LIMIT (far off any surface) held
// at the limit, so that drawing a far-off point never fails.
long long RoundPixel(long double v);

// The user's regional number settings. The GUI sets the separator from the locale;
// tests set it directly.
struct NumberSettings {
    char decimalSeparator = '.';
};
NumberSettings& numberSettings();

// Sets the decimal separator for the lifetime of the object and restores it after.
class ScopedDecimalSeparator {
public:
    explicit ScopedDecimalSeparator(char sep) : old_(numberSettings().decimalSeparator) {
        numberSettings().decimalSeparator = sep;
    }
    ~ScopedDecimalSeparator() { numberSettings().decimalSeparator = old_; }
    ScopedDecimalSeparator(const ScopedDecimalSeparator&) = delete;
    ScopedDecimalSeparator& operator=(const ScopedDecimalSeparator&) = delete;

private:
    char old_;
};

// The decimal separator of every file the program writes and reads (model file, CSV files,
// curve text, DXF, workbook), whatever the user's regional settings: other programs read
// these files, and a comma would split a number into two fields.
inline constexpr char FILE_DECIMAL_SEPARATOR = '.';
// The decimal separator of the texts on the screen whose fields are separated by commas
// (the P-M curve text, the pointer's read-out, the triangulator's corner), whatever the
// user's regional settings: a decimal comma there could not be told from the comma
// between two fields. Other texts keep the user's separator.
inline constexpr char FIELD_DECIMAL_SEPARATOR = '.';

// The C library formats and reads numbers with '.' from here on (LC_NUMERIC "C"), whatever
// locale the process took from its environment; its other categories (characters, file
// names) stay as they are. The windows library sets every category from the environment
// when it starts, and libraries that write files (the workbook writer) format their
// numbers with the C library's printf. Call once at start, before any other thread runs.
void useCNumericLocale();

// One argument of Format.
using FormatArg = std::variant<long long, double, std::string>;
struct FmtArg {
    FormatArg v;
    FmtArg(int x) : v(static_cast<long long>(x)) {}
    FmtArg(long x) : v(static_cast<long long>(x)) {}
    FmtArg(long long x) : v(x) {}
    FmtArg(double x) : v(x) {}
    FmtArg(long double x) : v(static_cast<double>(x)) {}
    FmtArg(const char* x) : v(std::string(x)) {}
    FmtArg(const std::string& x) : v(x) {}
};

// Format patterns such as "%0.3F", "%D", "%S", "%-10s", "X=%0.2F,Y=%0.2F[mm]".
// Conversions d, s, f (either case) with optional '-', width and precision; "%%" is a
// percent sign. Reals use the given decimal separator (the user's by default).
std::string Format(const std::string& pattern, std::initializer_list<FmtArg> args);
std::string FormatWith(char decimalSeparator, const std::string& pattern, std::initializer_list<FmtArg> args);
// Format for a line of a file: reals with FILE_DECIMAL_SEPARATOR.
std::string FormatForFile(const std::string& pattern, std::initializer_list<FmtArg> args);

// Fixed-point text of v with the given number of decimals; halves of the decimal
// digits round away from zero, and a value that rounds to zero carries no sign.
std::string FormatFixed(double v, int decimals, char decimalSeparator);

// The shortest text that gives v to `significant` significant digits, in plain or in
// exponent form as is shorter ("2.5", "-1e-09", "1.23457e+17").
std::string FormatGeneral(double v, int significant, char decimalSeparator);

// A number as a message names it, with the user's decimal separator (or the one given):
// fixed with `decimals` decimals, as "%0.<decimals>F" writes it, while that form reads;
// from MESSAGE_FIXED_LIMIT up, and for a value other than 0 whose fixed form would be
// zeros alone, six significant digits in the general form ("1e+308", "-1e-300", "0.0004").
inline constexpr double MESSAGE_FIXED_LIMIT = 1e15;
std::string messageNumber(double v, int decimals, char decimalSeparator = numberSettings().decimalSeparator);

// An offending text as error messages quote it: its first QUOTE_LIMIT characters, then
// "..." when there are more (a file may hold a number of millions of digits). A character
// of several bytes is not cut in two. A quote mark put before it is a character ('"' +
// quoteLimited(t)): for a one-character string literal before a returned string, GCC 12 at
// -O3 wrongly warns of an overlapping copy (-Wrestrict).
inline constexpr std::size_t QUOTE_LIMIT = 100;
std::string quoteLimited(const std::string& text);

// Items named in a message, "a", "a and b", "a, b and c": the items given, then
// "and <n> more" for the rest of `total`, so that a message names a few of many.
std::string listLimited(const std::vector<std::string>& named, std::size_t total);

// The platform's conversion errors for a text, quoted as above.
std::string notAFloatMessage(const std::string& text);
std::string notAnIntegerMessage(const std::string& text);

// Text to number. Leading and trailing blanks are allowed; the text must otherwise be a
// whole number. Failures raise the platform's conversion errors
// "'%s' is not a valid floating point value" and "'%s' is not a valid integer value".
double StrToFloat(const std::string& text);
double StrToFloatWith(char decimalSeparator, const std::string& text);
bool TryStrToFloatWith(char decimalSeparator, const std::string& text, double& out);
// A number read from a file: with FILE_DECIMAL_SEPARATOR.
double StrToFloatFromFile(const std::string& text);
bool TryStrToFloatFromFile(const std::string& text, double& out);
int StrToInt(const std::string& text);
bool TryStrToInt(const std::string& text, int& out);

}  // namespace zor
