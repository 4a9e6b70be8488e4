#pragma once

#include <string>
#include <string_view>

namespace lns {

// Names of the object server compare without regard to ASCII letter case.
bool EqualNoCase(std::string_view a, std::string_view b);
// The name with A-Z made a-z: equal for two names exactly when EqualNoCase is true.
std::string LowerAscii(std::string_view text);
// "1 byte", "2 bytes".
std::string ByteCount(size_t n);

}  // namespace lns
