/*
 * Writes numbers as text: Format through a digit pattern, and SingleText and DoubleText in the
 * general form. Each value is first cut to a Decimal of 7 or 15 significant digits by ToDecimal.
 * Format then parses the pattern, rounds that Decimal half away from zero to the pattern's
 * decimals and lays out its digits with DigitAt. GeneralText trims trailing zeros and picks the
 * fixed or the exponent form. The separator comes from DecimalSeparator on each call.
 */
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/runtime/convert.h"
#include "platform/runtime/errors.h"

namespace runtime {

namespace {

constexpr int kSingleDigits = 7;
constexpr int kDoubleDigits = 15;

// A finite number as its significant decimal digits: value = 0.digits x 10^point, sign aside.
// Rounding to a fixed count of digits first is what keeps a Single's 6.6 from showing the
// binary tail of 6.599999904...
struct Decimal {
    bool negative = false;
    std::string digits;  // no leading zero unless the value is zero
    int point = 0;
};

Decimal ToDecimal(double value, int significant) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                std::chars_format::scientific, significant - 1);
    // A precision of significant - 1 after the point gives that many digits in all: 1234.5 with 15
    // gives "1.23450000000000e+03", so digits "123450000000000" and point 4.
    std::string text(buffer, result.ptr);  // "d.ddddde+XX"
    size_t e = text.find('e');
    Decimal decimal;
    decimal.negative = std::signbit(value);
    for (size_t i = 0; i < e; ++i) {
        if (text[i] != '.') decimal.digits.push_back(text[i]);
    }
    decimal.point = std::atoi(text.c_str() + e + 1) + 1;
    return decimal;
}

bool IsZero(const Decimal& decimal) {
    return decimal.digits.find_first_not_of('0') == std::string::npos;
}

// Keeps `decimals` places after the point, a half (on the decimal digits) going away from zero.
void RoundAwayFromZero(Decimal& decimal, int decimals) {
    // keep is how many digits stay: 1234.5 (point 4) to 0 decimals keeps 4, and the fifth digit
    // '5' rounds "1234" up to "1235".
    int keep = decimal.point + decimals;
    if (keep >= static_cast<int>(decimal.digits.size())) return;
    // Every digit lies more than one place past the last kept place, so the value is below half of
    // it: 0.0004 to 2 decimals (point -3, keep -1) is 0.
    if (keep < 0) {
        decimal.digits = "0";
        decimal.point = 1;
        return;
    }
    bool up = decimal.digits[static_cast<size_t>(keep)] >= '5';
    decimal.digits.resize(static_cast<size_t>(keep));
    if (up) {
        int i = keep - 1;
        // The carry turns trailing 9s into 0s; when it runs off the front, a 1 goes before them
        // and the point moves: 9.995 to 2 decimals becomes "1000" with point 2, that is 10.00.
        for (; i >= 0 && decimal.digits[static_cast<size_t>(i)] == '9'; --i) {
            decimal.digits[static_cast<size_t>(i)] = '0';
        }
        if (i >= 0) {
            ++decimal.digits[static_cast<size_t>(i)];
        } else {
            decimal.digits.insert(decimal.digits.begin(), '1');
            ++decimal.point;
        }
    }
    if (decimal.digits.empty()) {
        decimal.digits = "0";
        decimal.point = 1;
    }
}

// Digit `place` places left of the point (negative: right of it); '0' outside the digits.
char DigitAt(const Decimal& decimal, int place) {
    // Place 0 is the units digit: for "1235" with point 4, place 0 is index 3 ('5') and place 3 is
    // index 0 ('1').
    int index = decimal.point - 1 - place;
    if (index < 0 || index >= static_cast<int>(decimal.digits.size())) return '0';
    return decimal.digits[static_cast<size_t>(index)];
}

// Digit places of a pattern such as "#0.00".
struct NumberPattern {
    int whole_minimum = 0;  // the "0"s before the point
    int decimals = 0;
};

NumberPattern ParsePattern(std::string_view pattern) {
    NumberPattern parsed;
    size_t i = 0;
    bool any = false;
    for (; i < pattern.size() && (pattern[i] == '#' || pattern[i] == '0'); ++i) {
        if (pattern[i] == '0') ++parsed.whole_minimum;
        any = true;
    }
    if (i < pattern.size() && pattern[i] == '.') {
        for (++i; i < pattern.size() && pattern[i] == '0'; ++i) ++parsed.decimals;
    }
    // Raises 5 when no digit place comes before the point or anything is left over: ".00" and
    // "0.0#" are refused, while "##0" and "0." pass.
    if (!any || i != pattern.size())
        Raise(err::InvalidCall, "Unsupported number format \"" + std::string(pattern) + "\"");
    return parsed;
}

std::string FormatDecimal(Decimal decimal, std::string_view pattern) {
    NumberPattern parsed = ParsePattern(pattern);
    RoundAwayFromZero(decimal, parsed.decimals);
    std::string text;
    // The sign is tested after rounding, and signbit makes -0.0 negative: -0.4 with "#0" rounds to
    // digits "0", point 1, and is written "0", its units zero shown because the pattern requires
    // one whole place.
    if (decimal.negative && !IsZero(decimal)) text.push_back('-');
    int whole_places = std::max(decimal.point, parsed.whole_minimum);
    bool leading = true;
    for (int place = whole_places - 1; place >= 0; --place) {
        char digit = DigitAt(decimal, place);
        // Leading zeros show only where the pattern has a "0" for them.
        if (leading && digit == '0' && place >= parsed.whole_minimum) continue;
        leading = false;
        text.push_back(digit);
    }
    if (parsed.decimals > 0) {
        text.push_back(DecimalSeparator());
        for (int place = -1; place >= -parsed.decimals; --place)
            text.push_back(DigitAt(decimal, place));
    }
    return text;
}

void RequireFinite(double value) {
    if (!std::isfinite(value)) Raise(err::Overflow);
}

// The general text: fixed unless the exponent is below -4 or reaches the digit count.
std::string GeneralText(double value, int significant) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    if (value == 0) return "0";
    Decimal decimal = ToDecimal(value, significant);
    // value is not zero here, so the leading digit is nonzero and last is never npos.
    size_t last = decimal.digits.find_last_not_of('0');
    decimal.digits.resize(last + 1);
    int exponent = decimal.point - 1;
    std::string text = decimal.negative ? "-" : "";
    // 15000000 as a Single has digits "15" and exponent 7, which reaches 7 and gives "1.5E+07";
    // 0.00012 has exponent -4 and stays fixed.
    if (exponent < -4 || exponent >= significant) {
        text.push_back(decimal.digits[0]);
        if (decimal.digits.size() > 1) {
            text.push_back(DecimalSeparator());
            text.append(decimal.digits, 1);
        }
        text += exponent < 0 ? "E-" : "E+";
        std::string power = std::to_string(std::abs(exponent));
        if (power.size() < 2) power.insert(0, "0");
        return text + power;
    }
    // 0.00012 has digits "12" and point -3, giving "0." then "000" then "12".
    if (decimal.point <= 0) {
        text += "0";
        text.push_back(DecimalSeparator());
        text.append(static_cast<size_t>(-decimal.point), '0');
        return text + decimal.digits;
    }
    auto whole = static_cast<size_t>(decimal.point);
    // Digits that end before the point are padded with zeros: 1500 (digits "15", point 4) gives
    // "1500".
    if (decimal.digits.size() <= whole) {
        return text + decimal.digits + std::string(whole - decimal.digits.size(), '0');
    }
    text.append(decimal.digits, 0, whole);
    text.push_back(DecimalSeparator());
    return text + decimal.digits.substr(whole);
}

}  // namespace

std::string Format(double value, std::string_view pattern) {
    RequireFinite(value);
    return FormatDecimal(ToDecimal(value, kDoubleDigits), pattern);
}

std::string Format(float value, std::string_view pattern) {
    RequireFinite(value);
    return FormatDecimal(ToDecimal(value, kSingleDigits), pattern);
}

std::string Format(int32_t value, std::string_view pattern) {
    // Every int32_t is exact as a double, and its at most 10 digits fit in 15.
    return Format(static_cast<double>(value), pattern);
}

std::string SingleText(float value) {
    return GeneralText(value, kSingleDigits);
}

std::string DoubleText(double value) {
    return GeneralText(value, kDoubleDigits);
}

}  // namespace runtime
