#pragma once

#include <string>
#include <string_view>

namespace runtime {

// Letter case of UTF-8 text: ASCII letters and the accented letters of Latin-1 (Ä/ä, Ö/ö, Ü/ü,
// É/é, ...). Other characters, ß and invalid bytes included, stay as they are, so the byte
// length never changes.
std::string UCase(std::string_view text);
std::string LCase(std::string_view text);

// Equal when compared without regard to letter case (the rule of keys and names).
bool SameText(std::string_view a, std::string_view b);

}  // namespace runtime
