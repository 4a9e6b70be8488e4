#pragma once

#include <cstddef>
#include <string_view>

// Character counts of UTF-8 texts: a character is a code point; a byte that starts no valid
// sequence counts as one character, so every text has a length.
namespace text_chars {

size_t CharCount(std::string_view text);
// The first `count` characters.
std::string_view LeftChars(std::string_view text, size_t count);

}  // namespace text_chars
