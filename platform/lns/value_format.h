#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lns {

// The value formats of properties and variables. A value of Dimension elements of
// ElementLength bytes reads as text:
//   "RAW"       every byte as a decimal number 0-255, single tabs between, nothing around;
//   "UNSIGNED"  every element as an unsigned big-endian number, single tabs between;
//   "SIGNED"    the same in two's complement;
//   "HEX"       every byte as two upper-case hex digits, no separator;
//   "TEXT"      the bytes as characters up to the first NUL (written padded with NULs);
//   "TYPED"     a variable's value as its standard type shows it (typed_format.h); where the
//               type is not at hand, as "RAW".
// Format names compare without regard to letter case.
enum class ValueFormat { Raw, Unsigned, Signed, Hex, Text, Typed };

// err::BadFormat for an unknown name.
ValueFormat ParseFormat(std::string_view name);
// Nothing for an unknown name.
std::optional<ValueFormat> FindFormat(std::string_view name);
std::string_view FormatName(ValueFormat format);
// Every format name, in the order above, one blank between: what a user may name.
std::string FormatNames();

std::string FormatBytes(std::span<const uint8_t> bytes, int32_t element_length, ValueFormat format);
// Parses text in a format into exactly `length` bytes (err::BadValue when it does not fit).
std::vector<uint8_t> ParseBytes(std::string_view text, int32_t element_length, int32_t length,
                                ValueFormat format);

// Text of stored bytes in a stored format name; "RAW" when the name is not a known format.
std::string FormatStored(const std::vector<uint8_t>& bytes, int32_t element_length,
                         std::string_view format);

// The "RAW" text: bytes as tab-separated decimal numbers.
std::string FormatRaw(std::span<const uint8_t> bytes);
// Strict: digits only, each number 0-255, single tabs, nothing before or after; an empty text
// is no bytes. err::BadValue otherwise.
std::vector<uint8_t> ParseRaw(std::string_view text);

}  // namespace lns
