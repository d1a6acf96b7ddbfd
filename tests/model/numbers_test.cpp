/*
 * Tests the number helpers: rounding, Format patterns with a decimal separator, the numbers
 * printed in messages, text-to-number conversion and the PlatformError texts for each failure. The
 * expected texts match the program's messages character for character, including how an offending
 * input is quoted. Tests that change the separator do so through ScopedDecimalSeparator, inside
 * one loop pass.
 */
#include <gtest/gtest.h>

#include <limits>

#include "model/numbers.h"
#include "model/platform_error.h"

using namespace zor;

TEST(Round, HalvesGoToEven) {
    // Exact halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. Values off the half
    // round normally. The 1e12 case shows that large long doubles still round to even.
    const struct { long double in; long long out; } cases[] = {
        {2.5L, 2}, {3.5L, 4}, {-2.5L, -2}, {-3.5L, -4}, {0.5L, 0}, {1.5L, 2},
        {2.4999L, 2}, {2.5001L, 3}, {-0.4L, 0}, {-0.6L, -1}, {1e12L + 0.5L, 1000000000000LL},
    };
    for (const auto& c : cases) EXPECT_EQ(Round(c.in), c.out) << static_cast<double>(c.in);
}

TEST(Round, TruncGoesTowardZero) {
    EXPECT_EQ(Trunc(2.9L), 2);
    EXPECT_EQ(Trunc(-2.9L), -2);
}

TEST(Round, NotANumberIsAnInvalidOperation) {
    try {
        Round(std::nanl(""));
        FAIL();
    } catch (const PlatformError& e) {
        EXPECT_STREQ(e.what(), "Invalid floating point operation");
    }
}

TEST(Format, PatternsOfTheProgram) {
    // Format rounds differently from Round: 0.125 is exact in binary and gives 0.13, and 12.5
    // gives 13. The double nearest 2.675 lies slightly below it, so "%0.2F" gives 2.67. A negative
    // value that rounds to zero prints without a sign.
    const struct { const char* pattern; double v; const char* out; } cases[] = {
        {"%0.3F", 1.23456, "1.235"},   {"%0.3F", -0.0001, "0.000"}, {"%0.0F", 0.0, "0"},
        {"%0.2F", 0.0, "0.00"},        {"%0.5F", -200.0, "-200.00000"}, {"%0.0F", 12.5, "13"},
        {"%0.2F", 0.125, "0.13"},      {"%0.1F", 1e6, "1000000.0"},  {"%0.3f", 2.675, "2.675"},
        {"%0.2F", 2.675, "2.67"},      {"%0.0F", 0.5, "1"},           {"%0.0F", -0.5, "-1"},
        {"%0.3F", 999.9996, "1000.000"}, {"%0.5F", 1e-7, "0.00000"},  {"%0.3F", 123456789.0, "123456789.000"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatWith('.', c.pattern, {c.v}), c.out) << c.pattern << " " << c.v;
}

// Messages print their numbers as the fixed patterns did while that form reads; a huge
// value or one that would show as zeros alone gets six significant digits instead.
TEST(Format, MessageNumbersReadAtEveryMagnitude) {
    // 123456789012345 at 0 decimals stays fixed while 1e15 does not. 0.0004 at 3 decimals would
    // read 0.000, so it switches to six significant digits. 0.0005 rounds to 0.001 and stays
    // fixed.
    const struct {
        double v;
        int decimals;
        char sep;
        const char* out;
    } cases[] = {
        {-1500.0, 3, '.', "-1500.000"},
        {1.23456, 3, ',', "1,235"},
        {0.0, 3, '.', "0.000"},
        {-0.0, 3, '.', "0.000"},
        {0.0005, 3, '.', "0.001"},  // rounds up to a digit: fixed, as before
        {123456789012345.0, 0, '.', "123456789012345"},
        {1e15, 3, '.', "1e+15"},
        {1e308, 3, '.', "1e+308"},
        {-1.2345678e20, 3, ',', "-1,23457e+20"},
        {-1e-300, 3, '.', "-1e-300"},
        {0.0004, 3, ',', "0,0004"},
        {2.5e-7, 0, '.', "2.5e-07"},
        {45.125, 2, '.', "45.13"},
    };
    for (const auto& c : cases) {
        ScopedDecimalSeparator sep(c.sep);
        EXPECT_EQ(messageNumber(c.v, c.decimals), c.out) << c.v;
    }
    // Infinity prints as "INF" rather than as digits.
    EXPECT_EQ(messageNumber(std::numeric_limits<double>::infinity(), 3), "INF");
}

TEST(Format, IntegersStringsWidthsAndSeparator) {
    EXPECT_EQ(Format("C%D", {20}), "C20");
    EXPECT_EQ(FormatWith('.', "PT,%D,%0.5F,%0.5F", {0, -200.0, 300.5}), "PT,0,-200.00000,300.50000");
    EXPECT_EQ(FormatWith(',', "X=%0.2F,Y=%0.2F[mm]", {13.0, -3.0}), "X=13,00,Y=-3,00[mm]");
    // %S and %s take strings. A width pads on the right with '-' and on the left without.
    EXPECT_EQ(Format("%S|%-5s|%5s|", {"ab", "cd", "ef"}), "ab|cd   |   ef|");
    EXPECT_EQ(Format("%d%%", {-7}), "-7%");
    // A double given to %d and too few arguments both throw instead of printing.
    EXPECT_THROW(Format("%d", {1.5}), PlatformError);
    EXPECT_THROW(Format("%d %d", {1}), PlatformError);
}

TEST(Convert, FloatsUnderTheDecimalSeparator) {
    EXPECT_DOUBLE_EQ(StrToFloatWith('.', "  -12.5 "), -12.5);
    EXPECT_DOUBLE_EQ(StrToFloatWith('.', "1e3"), 1000.0);
    EXPECT_DOUBLE_EQ(StrToFloatWith('.', ".5"), 0.5);
    EXPECT_DOUBLE_EQ(StrToFloatWith(',', "0,25"), 0.25);
    // An underflow quietly becomes 0.0, but an overflow such as "1e400" is refused below.
    EXPECT_DOUBLE_EQ(StrToFloatWith('.', "1e-400"), 0.0);
    // Surrounding spaces are allowed, but a space inside "1 2", a second separator, hexadecimal,
    // and the wrong separator for the call are not.
    for (const char* bad : {"", " ", "abc", "1.2.3", "1,5", "1e", "--1", "1e400", "0x10", "1 2"}) {
        try {
            StrToFloatWith('.', bad);
            FAIL() << bad;
        } catch (const PlatformError& e) {
            EXPECT_EQ(e.text(), std::string("'") + bad + "' is not a valid floating point value");
        }
    }
    EXPECT_THROW(StrToFloatWith(',', "0.25"), PlatformError);
}

TEST(Convert, Integers) {
    EXPECT_EQ(StrToInt("42"), 42);
    EXPECT_EQ(StrToInt(" -3"), -3);
    // "$" marks hexadecimal, so "$1F" is 31.
    EXPECT_EQ(StrToInt("$1F"), 31);
    EXPECT_EQ(StrToInt("-2147483648"), -2147483647 - 1);
    // A leading space is allowed, but a trailing one ("12 ") is not, and neither is anything above
    // 2147483647.
    for (const char* bad : {"", "3.0", "2147483648", "12 ", "x", "1e3"}) {
        try {
            StrToInt(bad);
            FAIL() << bad;
        } catch (const PlatformError& e) {
            EXPECT_EQ(e.text(), std::string("'") + bad + "' is not a valid integer value");
        }
    }
}

// A nonzero divided by zero and zero divided by zero raise different errors, and a long double
// product beyond the double range is refused as overflow when converted.
TEST(FloatingPointErrors, DivisionRules) {
    EXPECT_DOUBLE_EQ(fpDiv(1.0, 4.0), 0.25);
    try {
        fpDiv(1.0, 0.0);
        FAIL();
    } catch (const PlatformError& e) {
        EXPECT_STREQ(e.what(), "Floating point division by zero");
    }
    try {
        fpDiv(0.0, 0.0);
        FAIL();
    } catch (const PlatformError& e) {
        EXPECT_STREQ(e.what(), "Invalid floating point operation");
    }
    try {
        toDouble(1e300L * 1e300L);
        FAIL();
    } catch (const PlatformError& e) {
        EXPECT_STREQ(e.what(), "Floating point overflow");
    }
}

// The whole integer range converts, in decimal and in hexadecimal; a hexadecimal text
// gives the 32 bits it spells, so that a sign in front negates them as a 32-bit value.
TEST(Convert, IntegersAtTheEndsOfTheRange) {
    const struct {
        const char* text;
        int value;
    } cases[] = {
        {"2147483647", 2147483647},    {"+2147483647", 2147483647}, {"-2147483648", -2147483647 - 1},
        {"-$80000000", -2147483647 - 1}, {"$80000000", -2147483647 - 1}, {"$7FFFFFFF", 2147483647},
        {"-$7fffffff", -2147483647},   {"$FFFFFFFF", -1},           {"-$FFFFFFFF", 1},
        {"-0x80000000", -2147483647 - 1}, {"-0", 0},                {"-$0", 0},
    };
    // "-$FFFFFFFF" negates the 32-bit value -1 and gives 1, and "-0x80000000" shows that "0x"
    // works as a prefix too.
    for (const auto& c : cases) EXPECT_EQ(StrToInt(c.text), c.value) << c.text;
    for (const char* bad : {"-2147483649", "$100000000", "-$100000000", "4294967296", "-", "$", "0x"}) {
        int v = 0;
        // TryStrToInt reports failure through its result instead of throwing. A sign or prefix
        // with no digits after it fails too.
        EXPECT_FALSE(TryStrToInt(bad, v)) << bad;
    }
}

// An offending text is quoted up to its first hundred characters, then "...": a file may
// hold a number of millions of digits, and the message must stay readable. A character
// of more than one byte is never cut in two.
TEST(Convert, MessagesQuoteAtMostTheFirstHundredCharacters) {
    const std::string hundred(100, 'x');
    const struct {
        std::string text;
        std::string quoted;
    } cases[] = {
        {hundred, hundred},
        {hundred + "y", hundred + "..."},
        {std::string(10000000, '9') + "x", std::string(100, '9') + "..."},
        {std::string(99, 'a') + "\xC3\xA9" + "b", std::string(99, 'a') + "..."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(quoteLimited(c.text), c.quoted);
        try {
            StrToFloat(c.text);
            FAIL() << c.quoted;
        } catch (const PlatformError& e) {
            EXPECT_EQ(e.text(), "'" + c.quoted + "' is not a valid floating point value");
        }
        try {
            StrToInt(c.text);
            FAIL() << c.quoted;
        } catch (const PlatformError& e) {
            EXPECT_EQ(e.text(), "'" + c.quoted + "' is not a valid integer value");
        }
    }
}
