/*
 * Implements the tokenizer's text operations on top of runtime::SplitText: pieces by index,
 * placeholder filling, number-text normalising, and conversion between numbers or texts and
 * tab-separated decimal byte texts. The helpers do the shared checks: CheckByteCount bounds each
 * byte count, ByteOf parses and range-checks one token, and AppendLatin1 writes a byte as its code
 * point in UTF-8. Bad byte input is reported through runtime::RaiseAbout with an error number.
 */
#include "libs/utilities/StringTokenizer.h"

#include <charconv>

#include "platform/automation/class_table.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/text_encoding.h"
#include "platform/runtime/text_split.h"

namespace {

constexpr std::string_view kByteSeparator = "\t";
constexpr int16_t kMaxNumberBytes = 4;

std::string_view Trim(std::string_view text) {
    // Only spaces and tabs are trimmed; an all-blank text gives the empty view.
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

void CheckByteCount(int16_t byte_count, int16_t low, int16_t high) {
    if (byte_count < low || byte_count > high) {
        runtime::RaiseAbout(runtime::err::InvalidCall, "byte count " + std::to_string(byte_count) +
                                                           " is outside " + std::to_string(low) +
                                                           " to " + std::to_string(high));
    }
}

// One token of a byte text: empty counts as 0, otherwise a decimal number 0 to 255.
uint8_t ByteOf(std::string_view token) {
    token = Trim(token);
    if (token.empty()) return 0;
    unsigned value = 0;
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
    // A full parse up to 255 returns. A parse that fails or stops early, such as "-1" or "12a",
    // raises TypeMismatch. A number too large for unsigned, and any full parse above 255, fall
    // through to the Overflow raise.
    if (error == std::errc() && end == token.data() + token.size()) {
        if (value <= 255) return static_cast<uint8_t>(value);
    } else if (error != std::errc::result_out_of_range) {
        runtime::RaiseAbout(runtime::err::TypeMismatch,
                            "\"" + std::string(token) + "\" is not a byte value");
    }
    runtime::RaiseAbout(runtime::err::Overflow,
                        std::string(token) + " is not a byte value from 0 to 255");
}

void AppendLatin1(std::string& text, uint8_t code) {
    // Example: 0xE9 becomes 0xC3 0xA9, the UTF-8 form of U+00E9; codes below 0x80 stay one byte.
    if (code < 0x80) {
        text += static_cast<char>(code);
    } else {
        text += static_cast<char>(0xC0 | (code >> 6));
        text += static_cast<char>(0x80 | (code & 0x3F));
    }
}

}  // namespace

std::string StringTokenizer::GetToken(std::string_view text, int16_t n,
                                      std::string_view separator) const {
    const auto pieces = runtime::SplitText(text, separator);
    // n counts from 1; the cast comes only after n < 1 is ruled out, so a negative n cannot wrap
    // to a huge index.
    if (n < 1 || static_cast<size_t>(n) > pieces.size()) return {};
    return std::string(pieces[static_cast<size_t>(n) - 1]);
}

std::string StringTokenizer::GetTokenFromEnd(std::string_view text, int16_t n,
                                             std::string_view separator) const {
    const auto pieces = runtime::SplitText(text, separator);
    if (n < 1 || static_cast<size_t>(n) > pieces.size()) return {};
    // Example: "a;b;c" with n = 1 takes pieces[2], "c"; n = 3 takes "a".
    return std::string(pieces[pieces.size() - static_cast<size_t>(n)]);
}

std::string StringTokenizer::FillPlaceholders(std::string_view text,
                                              const std::vector<runtime::Variant>& values) const {
    std::string filled;
    filled.reserve(text.size());
    size_t at = 0;
    while (at < text.size()) {
        if (text[at] != '%') {
            filled += text[at++];
            continue;
        }
        // The longest run of digits after "%" that still names one of the values.
        size_t best_length = 0;
        size_t best_number = 0;
        size_t number = 0;
        // Each longer digit prefix that still names a value becomes the best. With 12 values,
        // "%123" takes %12 and leaves "3" as text. Stopping once number exceeds values.size()
        // keeps number small, so a long digit run cannot overflow.
        for (size_t end = at + 1; end < text.size() && text[end] >= '0' && text[end] <= '9'; ++end) {
            number = number * 10 + static_cast<size_t>(text[end] - '0');
            // A leading zero names no value.
            if (number == 0 || number > values.size()) break;
            best_length = end - at;
            best_number = number;
        }
        // Without a usable number, only the "%" is copied and scanning goes on at the next
        // character, so "%%1" gives "%" followed by the first value.
        if (best_length == 0) {
            filled += text[at++];
            continue;
        }
        filled += values[best_number - 1].ToString();
        // Skips the "%" and the best_length digits used; later digits are copied as text.
        at += best_length + 1;
    }
    return filled;
}

std::string StringTokenizer::NormalizeNumberText(std::string_view text) const {
    std::string normal(Trim(text));
    const char user = runtime::DecimalSeparator();
    for (char& c : normal) {
        // Commas always become "." as well as the user's separator, so a grouping comma in "1,234"
        // also turns into "1.234".
        if (c == ',' || c == user) c = '.';
    }
    return normal;
}

int64_t StringTokenizer::RawBytesToNumber(std::string_view byte_text, int16_t byte_count) const {
    CheckByteCount(byte_count, 1, kMaxNumberBytes);
    const auto tokens = runtime::SplitText(byte_text, kByteSeparator);
    int64_t number = 0;
    for (size_t i = 0; i < static_cast<size_t>(byte_count); ++i) {
        // Example: "1\t2" with byte_count 2 gives 1*256+2 = 258; with byte_count 3 the missing
        // third byte counts as 0, giving 66048.
        number = number * 256 + (i < tokens.size() ? ByteOf(tokens[i]) : 0);
    }
    return number;
}

std::string StringTokenizer::FormatRawBytes(int64_t value, int16_t byte_count, bool is_signed) const {
    CheckByteCount(byte_count, 1, kMaxNumberBytes);
    // byte_count is at most 4, so span is at most 2^32 and fits in int64_t. Example: 2 bytes give
    // span 65536, and with is_signed the accepted range is -32768 to 65535.
    const int64_t span = int64_t{1} << (8 * byte_count);
    const int64_t lowest = is_signed ? -(span / 2) : 0;
    if (value < lowest || value >= span) {
        runtime::RaiseAbout(runtime::err::Overflow, std::to_string(value) + " does not fit in " +
                                                        std::to_string(byte_count) + " bytes");
    }
    // A negative value is shifted by span into two's complement: -1 in 2 bytes becomes 65535,
    // written "255\t255".
    const auto bits = static_cast<uint64_t>(value < 0 ? value + span : value);
    std::string text;
    for (int i = byte_count - 1; i >= 0; --i) {
        text += std::to_string((bits >> (8 * i)) & 0xFF);
        if (i > 0) text += kByteSeparator;
    }
    return text;
}

std::string StringTokenizer::RawBytesToText(std::string_view byte_text) const {
    std::string text;
    if (byte_text.empty()) return text;
    for (const auto token : runtime::SplitText(byte_text, kByteSeparator)) {
        AppendLatin1(text, ByteOf(token));
    }
    return text;
}

std::string StringTokenizer::TextToRawBytes(std::string_view text, int16_t byte_count,
                                            int16_t fill) const {
    // A count of 0 means no limit: the loop below runs to the end of text and the fill loop adds
    // nothing.
    CheckByteCount(byte_count, 0, INT16_MAX);
    if (fill < 0 || fill > 255) {
        runtime::RaiseAbout(runtime::err::Overflow,
                            "fill byte " + std::to_string(fill) + " is outside 0 to 255");
    }
    std::string bytes;
    int count = 0;
    // count counts characters, not UTF-8 bytes, so a cut at byte_count falls between characters.
    for (size_t at = 0; at < text.size() && (byte_count == 0 || count < byte_count); ++count) {
        const auto code = runtime::NextCodePoint(text, at);
        if (count > 0) bytes += kByteSeparator;
        bytes += std::to_string(code && *code <= 0xFF ? static_cast<unsigned>(*code) : 63u);
    }
    // Example: "AB" with byte_count 4 and fill 32 gives "65\t66\t32\t32".
    for (; count < byte_count; ++count) {
        if (count > 0) bytes += kByteSeparator;
        bytes += std::to_string(fill);
    }
    return bytes;
}

void RegisterStringTokenizerClass() {
    automation::RegisterClass(kStringTokenizerProgId, kStringTokenizerClassId,
                              [] { return std::make_shared<StringTokenizer>(); });
}
