#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/object.h"
#include "platform/runtime/variant.h"

// The string utility every program and library keeps one of: pieces of texts split at a
// separator, placeholder filling, the number text a user typed, and the "RAW" byte texts of
// configuration properties (decimal bytes 0 to 255 separated by one tab, byte 1 first).
//
// Characters and bytes: texts are UTF-8, and a character's code is its Unicode code point. Byte
// values 0 to 255 are the code points U+0000 to U+00FF, so those characters map one to one;
// a character above U+00FF, or a byte that is not valid UTF-8, becomes 63 ("?") in a byte text.
//
// Outside input never crashes: a bad byte text, count or number raises runtime::AutomationError
// (5 for a count outside its range, 6 for a number that does not fit, 13 for a token that is not
// a decimal number); the piece operations have a documented result for every input.
class StringTokenizer : public runtime::Object {
public:
    // The piece number `n` (from 1) of `text` split at `separator`, untrimmed. A text without
    // the separator is its own piece 1; past the last piece, for n below 1 and for the empty
    // text the result is the empty text. An empty separator never splits.
    std::string GetToken(std::string_view text, int16_t n, std::string_view separator) const;

    // The same, counted from the last piece (1 is the text after the last separator).
    std::string GetTokenFromEnd(std::string_view text, int16_t n, std::string_view separator) const;

    // "%1", "%2", ... replaced by the texts of values[0], values[1], ... Digits after "%" are read as the
    // longest number that names a value, so with ten or more values "%10" is the tenth value,
    // and with fewer it is "%1" followed by "0". A placeholder without a value stays as it is;
    // the values themselves are not searched for placeholders.
    std::string FillPlaceholders(std::string_view text, const std::vector<runtime::Variant>& values) const;

    // A typed number made readable with "." as the decimal point: blanks and tabs trimmed at
    // both ends, and every "," and every decimal separator of the user's number settings
    // turned into ".".
    std::string NormalizeNumberText(std::string_view text) const;

    // The unsigned number of the first `byte_count` (1 to 4) bytes of a byte text, byte 1 most
    // significant. Missing or empty tokens count as 0; further tokens are not read.
    int64_t RawBytesToNumber(std::string_view byte_text, int16_t byte_count) const;

    // `value` as `byte_count` (1 to 4) bytes, most significant first. The value must lie in
    // 0 .. 2^(8n) - 1; with `is_signed` a negative value down to -2^(8n-1) is written in two's
    // complement. Anything else raises 6, so that no wrapped value reaches a device.
    std::string FormatRawBytes(int64_t value, int16_t byte_count, bool is_signed = false) const;

    // The text whose character codes are the bytes of the byte text ("" for the empty text).
    std::string RawBytesToText(std::string_view byte_text) const;

    // The character codes of `text` as a byte text of exactly `byte_count` bytes: a longer text
    // is cut, a shorter one is filled up with `fill`. A count of 0 takes every character.
    std::string TextToRawBytes(std::string_view text, int16_t byte_count, int16_t fill = 0) const;
};

// The names StringTokenizer is created by through the automation class table.
inline constexpr std::string_view kStringTokenizerProgId = "TorvaUtilities.StringTokenizer";
inline constexpr std::string_view kStringTokenizerClassId = "{868E18F9-C160-4A70-AB41-F76485819670}";

// Enters StringTokenizer in the automation class table; may be called any number of times.
void RegisterStringTokenizerClass();
