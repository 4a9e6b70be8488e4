#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace forms::utf8 {

// Decodes UTF-8; false when the text is not well-formed (overlong forms, surrogates and values
// above U+10FFFF are refused).
bool Decode(std::string_view text, std::u32string& out);
std::u32string Decode(std::string_view text);  // malformed bytes become U+FFFD
std::string Encode(std::u32string_view text);
std::string Encode(char32_t code_point);
bool Valid(std::string_view text);
int32_t Length(std::string_view text);

}  // namespace forms::utf8
