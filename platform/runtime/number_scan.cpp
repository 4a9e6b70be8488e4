#include "platform/runtime/number_scan.h"

#include <charconv>
#include <cstdint>
#include <string>

#include "platform/runtime/errors.h"

namespace runtime {

namespace {

// Exponents are kept below this so that their text stays short; any number that needs a larger
// one is far outside the range of a Double either way.
constexpr int64_t kExponentLimit = 1'000'000;

class Cursor {
  public:
    Cursor(std::string_view text, const NumberRules& rules) : text_(text), rules_(rules) {}

    size_t pos() const { return pos_; }
    void set_pos(size_t pos) { pos_ = pos; }
    bool AtEnd() const { return pos_ >= text_.size(); }
    char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }
    void Next() { ++pos_; }

    void SkipBlanks() {
        while (!AtEnd() && IsNumberBlank(text_[pos_])) ++pos_;
    }
    // Between the characters of a number, where only Val allows blanks.
    void SkipInnerBlanks() {
        if (rules_.blanks_inside) SkipBlanks();
    }

  private:
    std::string_view text_;
    const NumberRules& rules_;
    size_t pos_ = 0;
};

int DigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 99;
}

bool IsDecimalDigit(char c) {
    return c >= '0' && c <= '9';
}

// "&H1F", "&O17" or "&17": the bits of a 16-bit or 32-bit integer, read as signed.
ScannedNumber ScanRadix(Cursor& in) {
    in.Next();  // '&'
    int radix = 8;
    char marker = in.Peek();
    if (marker == 'h' || marker == 'H') {
        radix = 16;
        in.Next();
    } else if (marker == 'o' || marker == 'O') {
        in.Next();
    }
    uint64_t bits = 0;
    bool any = false;
    for (;;) {
        in.SkipInnerBlanks();
        int digit = DigitValue(in.Peek());
        if (digit >= radix) break;
        bits = bits * static_cast<uint64_t>(radix) + static_cast<uint64_t>(digit);
        if (bits > 0xFFFF'FFFFu) Raise(err::Overflow);
        any = true;
        in.Next();
    }
    ScannedNumber result;
    result.found = any;
    if (bits <= 0xFFFF) {
        result.value = static_cast<int16_t>(static_cast<uint16_t>(bits));
    } else {
        result.value = static_cast<int32_t>(static_cast<uint32_t>(bits));
    }
    return result;
}

bool IsDecimalMark(char c, const NumberRules& rules) {
    return c != '\0' && (c == rules.decimal_mark || c == rules.other_decimal_mark);
}

// The exponent after "E" or "D", or nothing (and the cursor left before the letter) when no
// digit follows it.
int64_t ScanExponent(Cursor& in) {
    size_t before = in.pos();
    char letter = in.Peek();
    if (letter != 'e' && letter != 'E' && letter != 'd' && letter != 'D') return 0;
    in.Next();
    in.SkipInnerBlanks();
    bool negative = false;
    if (in.Peek() == '+' || in.Peek() == '-') {
        negative = in.Peek() == '-';
        in.Next();
        in.SkipInnerBlanks();
    }
    if (!IsDecimalDigit(in.Peek())) {
        in.set_pos(before);
        return 0;
    }
    int64_t exponent = 0;
    while (IsDecimalDigit(in.Peek())) {
        if (exponent < kExponentLimit) exponent = exponent * 10 + (in.Peek() - '0');
        in.Next();
        in.SkipInnerBlanks();
    }
    return negative ? -exponent : exponent;
}

// The value of sign, digits and exponent; 0 on underflow, 6 beyond the range of a Double.
double DecimalValue(bool negative, const std::string& whole, const std::string& fraction,
                    int64_t exponent) {
    std::string text = whole + "." + fraction + "e" + std::to_string(exponent);
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    (void)end;
    if (error == std::errc::result_out_of_range) {
        std::string digits = whole + fraction;
        size_t first = digits.find_first_not_of('0');
        if (first == std::string::npos) return 0;
        // Position of the leading digit relative to the decimal point decides over or under.
        int64_t magnitude =
            static_cast<int64_t>(whole.size()) - static_cast<int64_t>(first) + exponent;
        if (magnitude > 0) Raise(err::Overflow);
        return 0;
    }
    if (error != std::errc()) return 0;
    return negative ? -value : value;
}

ScannedNumber ScanDecimal(Cursor& in, const NumberRules& rules) {
    bool negative = false;
    if (in.Peek() == '+' || in.Peek() == '-') {
        negative = in.Peek() == '-';
        in.Next();
        in.SkipInnerBlanks();
    }
    std::string whole, fraction;
    bool in_fraction = false;
    for (;;) {
        char c = in.Peek();
        if (IsDecimalDigit(c)) {
            (in_fraction ? fraction : whole).push_back(c);
        } else if (!in_fraction && IsDecimalMark(c, rules)) {
            in_fraction = true;
        } else {
            break;
        }
        in.Next();
        in.SkipInnerBlanks();
    }
    ScannedNumber result;
    if (whole.empty() && fraction.empty()) return result;
    int64_t exponent = ScanExponent(in);
    result.found = true;
    if (whole.empty()) whole = "0";
    result.value = DecimalValue(negative, whole, fraction, exponent) + 0.0;
    return result;
}

}  // namespace

bool IsNumberBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}

ScannedNumber ScanNumber(std::string_view text, const NumberRules& rules) {
    Cursor in(text, rules);
    in.SkipBlanks();
    ScannedNumber result = in.Peek() == '&' ? ScanRadix(in) : ScanDecimal(in, rules);
    result.length = result.found ? in.pos() : 0;
    return result;
}

}  // namespace runtime
