#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace runtime {

// Text is UTF-8 inside the programs. Files written by earlier versions are Windows-1252, so a
// file's bytes are taken as UTF-8 when they are valid UTF-8 and as Windows-1252 otherwise.

inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view bytes);

// The bytes without a leading UTF-8 byte-order mark.
std::string_view StripUtf8Bom(std::string_view bytes);

// Every byte to its code point as UTF-8. The five codes the code page leaves undefined (0x81,
// 0x8D, 0x8F, 0x90, 0x9D) become the C1 control of the same number, so that encoding the
// result again gives back the original bytes.
std::string DecodeWindows1252(std::string_view bytes);

// UTF-8 to Windows-1252; nothing when the text is not valid UTF-8 or holds a character the code
// page cannot show.
std::optional<std::string> EncodeWindows1252(std::string_view utf8);

// The code point of the UTF-8 sequence at bytes[at], with `at` moved past it. A byte that starts
// no well-formed sequence (by IsValidUtf8's rule) is passed alone and gives nothing.
std::optional<char32_t> NextCodePoint(std::string_view bytes, size_t& at);

// A file's bytes as UTF-8 text: a byte-order mark dropped, valid UTF-8 kept as it is, anything
// else read as Windows-1252.
std::string DecodeText(std::string_view bytes);

}  // namespace runtime
