/*
 * Tests the number and date conversions: Val reading a leading number, CInt/CLng/CByte and Round
 * with halves to even, Format with numeric and date patterns, the SingleText and DoubleText forms,
 * ParseNumber of whole texts, refused separators and DateSerial day counts. Cases that depend on
 * the decimal separator run with '.' and then under WithSeparator with ','. Errors are compared by
 * number through ErrorOf: 5 for invalid calls or patterns, 6 for overflow.
 */
#include "platform/runtime/convert.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/on_exit.h"
#include "platform/testing/error_of.h"

namespace {

using testing_support::ErrorOf;

// Runs a check with another decimal separator and puts "." back afterwards.
void WithSeparator(char separator, const std::function<void()>& check) {
    // The restore is created before the change, so '.' comes back even when check throws, and
    // later tests keep the default separator.
    runtime::OnExit restore([] { runtime::SetDecimalSeparator('.'); });
    runtime::SetDecimalSeparator(separator);
    check();
}

TEST(Val, ReadsTheLeadingNumber) {
    struct Case {
        const char* text;
        double expected;
    };
    // Blanks inside a number are skipped ("1 2 3" is 123), only the first '.' counts, and "D" is
    // an exponent like "E". "&H" values of up to four digits are signed 16 bits ("&HFFFF" is -1),
    // longer ones are 32 bits ("&H10000" is 65536). A bare "&" means octal, so "&18" stops at the
    // 8 and gives 1. An empty or broken tail reads as 0.
    const std::vector<Case> cases = {
        {"12abc", 12},
        {"", 0},
        {"&h1F", 31},
        {" -1.5e1x", -15},
        {"abc", 0},
        {"1 2 3", 123},
        {"\t- 4", -4},
        {".5", 0.5},
        {"1.2.3", 1.2},
        {"1e", 1},
        {"12 dogs", 12},
        {"1D2", 100},
        {"-", 0},
        {"+7", 7},
        {"1,5", 1},
        {"&HFFFF", -1},
        {"&H8000", -32768},
        {"&H10000", 65536},
        {"&HFFFFFFFF", -1},
        {"&o17", 15},
        {"&17", 15},
        {"&18", 1},
        {"&H", 0},
        {"&Hx", 0},
        {"1e-400", 0},
        {"-0", 0},
        {"0.000000000000000000001e21", 1},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(runtime::Val(test.text), test.expected) << '"' << test.text << '"';
        // Every zero result is also checked for its sign, so "-0" and "1e-400" must not give -0.
        if (test.expected == 0) {
            EXPECT_FALSE(std::signbit(runtime::Val(test.text))) << "-0 from " << test.text;
        }
    }
    // Val reads "." only, whatever the user's separator.
    WithSeparator(',', [] {
        EXPECT_EQ(runtime::Val("1,5"), 1);
        EXPECT_EQ(runtime::Val("1.5"), 1.5);
    });
}

TEST(Val, NumbersBeyondTheirRangeRaiseOverflow) {
    // Each text is past the range of a Double or, in "&H"/"&O" form, past 32 bits: "&O77777777777"
    // needs 33 bits.
    for (const char* text : {"1e400", "-1e309", "&H100000000", "&O77777777777"}) {
        EXPECT_EQ(ErrorOf([&] { runtime::Val(text); }), 6) << text;
    }
    std::string huge_exponent = "1e" + std::string(40, '9');
    EXPECT_EQ(ErrorOf([&] { runtime::Val(huge_exponent); }), 6);
    // A huge negative exponent only underflows to 0; it is not an overflow.
    EXPECT_EQ(runtime::Val("1e-" + std::string(40, '9')), 0);
}

TEST(Conversions, RoundHalvesToEvenAndRaiseOverflowOutsideTheType) {
    enum Target { Int, Lng, Byt };
    struct Case {
        Target target;
        double value;
        double expected;  // ignored when error is set
        int32_t error;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Halves go to the even integer, and the range check comes after rounding. So -32768.5 rounds
    // to -32768 and fits, while 32767.5 rounds to 32768 and raises 6. For a Byte, -0.5 rounds to 0
    // and fits, but -0.6 rounds to -1 and raises.
    const std::vector<Case> cases = {
        {Int, 2.5, 2, 0},
        {Int, 3.5, 4, 0},
        {Int, -2.5, -2, 0},
        {Int, -3.5, -4, 0},
        {Int, 2.4999, 2, 0},
        {Int, 32767.4, 32767, 0},
        {Int, -32768.5, -32768, 0},
        {Int, 40000, 0, 6},
        {Int, 32767.5, 0, 6},
        {Int, nan, 0, 6},
        {Lng, 2147483646.5, 2147483646, 0},
        {Lng, -2147483648.5, -2147483648.0, 0},
        {Lng, 2147483647.5, 0, 6},
        {Lng, 1e300, 0, 6},
        {Byt, 254.5, 254, 0},
        {Byt, 255.5, 0, 6},
        {Byt, -0.5, 0, 0},
        {Byt, -0.6, 0, 6},
    };
    for (const Case& test : cases) {
        double got = 0;
        int32_t error = ErrorOf([&] {
            switch (test.target) {
                case Int:
                    got = runtime::CInt(test.value);
                    break;
                case Lng:
                    got = runtime::CLng(test.value);
                    break;
                case Byt:
                    got = runtime::CByte(test.value);
                    break;
            }
        });
        EXPECT_EQ(error, test.error) << test.target << " " << test.value;
        if (test.error == 0) {
            EXPECT_EQ(got, test.expected) << test.target << " " << test.value;
        }
    }
}

TEST(Conversions, RoundKeepsDigitsWithHalvesToEven) {
    struct Case {
        double value;
        int digits;
        double expected;
    };
    // Round with digits also sends halves to even: 0.125 to 2 digits scales to 12.5, rounds to 12
    // and gives 0.12, while 0.375 goes through 37.5 to 38. Above 22 digits the value comes back
    // unchanged.
    const std::vector<Case> cases = {
        {2.5, 0, 2}, {-1.5, 0, -2},     {0.125, 2, 0.12}, {0.375, 2, 0.38},
        {0.5, 0, 0}, {1e300, 2, 1e300}, {-0.4, 0, 0},     {7.0, 25, 7.0},
    };
    for (const Case& test : cases) {
        EXPECT_DOUBLE_EQ(runtime::Round(test.value, test.digits), test.expected)
            << test.value << " to " << test.digits;
    }
    EXPECT_EQ(ErrorOf([] { runtime::Round(1.5, -1); }), 5);
}

TEST(Format, NumbersWithPatterns) {
    struct Case {
        std::function<std::string()> format;
        const char* expected_dot;
        const char* expected_comma;
    };
    // Format, unlike Round, sends halves away from zero (60.5 to 61, 0.125 to 0.13), and a
    // negative that rounds to zero loses its sign.
    const std::vector<Case> cases = {
        {[] { return runtime::Format(-273.17f, "0.00"); }, "-273.17", "-273,17"},
        {[] { return runtime::Format(60.5, "0"); }, "61", "61"},
        {[] { return runtime::Format(-60.5, "0"); }, "-61", "-61"},
        {[] { return runtime::Format(0.125, "0.00"); }, "0.13", "0,13"},
        // 1.005 is stored just below; at the 15 digits a Double has, it is the half.
        {[] { return runtime::Format(1.005, "0.00"); }, "1.01", "1,01"},
        {[] { return runtime::Format(9.995, "0.00"); }, "10.00", "10,00"},
        {[] { return runtime::Format(6.6f, "0.0"); }, "6.6", "6,6"},
        {[] { return runtime::Format(-10.0f, "0.000"); }, "-10.000", "-10,000"},
        {[] { return runtime::Format(7, "#0"); }, "7", "7"},
        {[] { return runtime::Format(0.4, "#0"); }, "0", "0"},
        {[] { return runtime::Format(5, "00"); }, "05", "05"},
        {[] { return runtime::Format(-0.004, "0.00"); }, "0.00", "0,00"},
        {[] { return runtime::Format(1e20, "0"); }, "100000000000000000000",
         "100000000000000000000"},
        {[] { return runtime::Format(1234567.891, "0.000"); }, "1234567.891", "1234567,891"},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(cases[i].format(), cases[i].expected_dot) << "case " << i;
        WithSeparator(
            ',', [&] { EXPECT_EQ(cases[i].format(), cases[i].expected_comma) << "case " << i; });
    }
}

TEST(Format, UnsupportedPatternsAndValuesRaise) {
    // Grouping, '#' after the mark, a percent sign, a literal sign and an empty pattern each raise
    // 5; infinity and NaN raise 6.
    for (const char* pattern : {"", "abc", "0,00", "#.#", "0.0#", "0.00 %", "-0"}) {
        EXPECT_EQ(ErrorOf([&] { runtime::Format(1.5, pattern); }), 5) << '"' << pattern << '"';
    }
    EXPECT_EQ(ErrorOf([] { runtime::Format(std::numeric_limits<double>::infinity(), "0"); }), 6);
    EXPECT_EQ(ErrorOf([] { runtime::Format(std::numeric_limits<float>::quiet_NaN(), "0"); }), 6);
}

TEST(Format, DatesWithPatterns) {
    const runtime::DateTime when{2026, 3, 7, 9, 5, 3, 250};
    struct Case {
        const char* pattern;
        const char* expected;
    };
    // In date patterns "mm" means minutes after "hh" and the month elsewhere, so "[mm]" gives
    // "[03]". Letters may be upper case, and other characters are copied.
    const std::vector<Case> cases = {
        {"dd.mm.yy hh:nn:ss", "07.03.26 09:05:03"},
        {"hh:mm:ss", "09:05:03"},
        {"dd.mm.yyyy", "07.03.2026"},
        {"d.m.yyyy h:n:s", "7.3.2026 9:5:3"},
        {"HH:MM", "09:05"},
        {"[mm]", "[03]"},
    };
    for (const Case& test : cases)
        EXPECT_EQ(runtime::Format(when, test.pattern), test.expected) << test.pattern;
    // Letter runs of a length with no meaning, such as three "d"s or "y"s or four "m"s, raise 5.
    for (const char* pattern : {"ddd", "yyy", "y", "mmmm"}) {
        EXPECT_EQ(ErrorOf([&] { runtime::Format(when, pattern); }), 5) << pattern;
    }
}

TEST(NumberTexts, ShortestFormWithTheSeparator) {
    struct Case {
        std::function<std::string()> text;
        const char* expected_dot;
        const char* expected_comma;
    };
    // Single shows at most 7 significant digits and Double 15, so 0.1 + 0.2 reads 0.3 and 16777215
    // becomes 1.677722E+07. The E form also takes over at 1E+15 and for 0.00001f, while 0.0001f
    // stays plain.
    const std::vector<Case> cases = {
        {[] { return runtime::SingleText(6.6f); }, "6.6", "6,6"},
        {[] { return runtime::SingleText(1.5f); }, "1.5", "1,5"},
        {[] { return runtime::SingleText(2.0f); }, "2", "2"},
        {[] { return runtime::SingleText(-0.0f); }, "0", "0"},
        {[] { return runtime::SingleText(1.0f / 3); }, "0.3333333", "0,3333333"},
        {[] { return runtime::SingleText(1234567.0f); }, "1234567", "1234567"},
        {[] { return runtime::SingleText(16777215.0f); }, "1.677722E+07", "1,677722E+07"},
        {[] { return runtime::SingleText(0.0001f); }, "0.0001", "0,0001"},
        {[] { return runtime::SingleText(0.00001f); }, "1E-05", "1E-05"},
        {[] { return runtime::SingleText(-327.67f); }, "-327.67", "-327,67"},
        {[] { return runtime::DoubleText(1.0 / 3); }, "0.333333333333333", "0,333333333333333"},
        {[] { return runtime::DoubleText(0.1 + 0.2); }, "0.3", "0,3"},
        {[] { return runtime::DoubleText(123456789012345.0); }, "123456789012345",
         "123456789012345"},
        {[] { return runtime::DoubleText(1e15); }, "1E+15", "1E+15"},
        {[] { return runtime::DoubleText(-2.5e-300); }, "-2.5E-300", "-2,5E-300"},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(cases[i].text(), cases[i].expected_dot) << "case " << i;
        WithSeparator(',',
                      [&] { EXPECT_EQ(cases[i].text(), cases[i].expected_comma) << "case " << i; });
    }
}

TEST(NumberTexts, ParseNumberReadsWholeTextsWithEitherMark) {
    struct Case {
        char separator;
        const char* text;
        std::optional<double> expected;
    };
    // ParseNumber takes the current separator and also '.', and allows blanks only around the
    // whole number. An empty, blank or partly numeric text gives nullopt rather than 0.
    const std::vector<Case> cases = {
        {'.', "1.5", 1.5},          {',', "1,5", 1.5},
        {',', "1.5", 1.5},          {'.', "1,5", std::nullopt},
        {'.', " 12 ", 12},          {'.', "", std::nullopt},
        {'.', "  ", std::nullopt},  {'.', "12abc", std::nullopt},
        {'.', "&HFF", 255},         {'.', "- 1", std::nullopt},
        {'.', "-1e3", -1000},       {',', "1,5,0", std::nullopt},
        {'.', "1 2", std::nullopt},
    };
    for (const Case& test : cases) {
        WithSeparator(test.separator, [&] {
            EXPECT_EQ(runtime::ParseNumber(test.text), test.expected)
                << test.separator << " " << test.text;
        });
    }
    EXPECT_EQ(ErrorOf([] { runtime::ParseNumber("1e999"); }), 6);
}

TEST(NumberTexts, SeparatorsThatWouldBreakNumbersAreRefused) {
    // Digits, exponent letters, signs, '&', a blank and control characters could all be part of a
    // number or its surroundings. After each refusal the separator must still be '.'.
    for (char bad : {'1', 'e', 'E', '-', '+', '&', ' ', '\0', '\n'}) {
        EXPECT_EQ(ErrorOf([&] { runtime::SetDecimalSeparator(bad); }), 5) << int(bad);
        EXPECT_EQ(runtime::DecimalSeparator(), '.');
    }
}

TEST(Dates, DayCountFromTheBaseDay) {
    struct Case {
        runtime::DateTime date;
        double expected;
    };
    // Day 0 is 30 December 1899, and the hours form a fraction of a day. Before the base day the
    // fraction adds to the negative count, so 29 December at 06:00 is -1.25, not -0.75.
    const std::vector<Case> cases = {
        {{1899, 12, 30}, 0},          {{1900, 1, 1}, 2},          {{2000, 1, 1, 12}, 36526.5},
        {{2024, 2, 29, 6}, 45351.25}, {{1899, 12, 29, 6}, -1.25},
    };
    for (const Case& test : cases) EXPECT_DOUBLE_EQ(runtime::DateSerial(test.date), test.expected);
}

}  // namespace
