#pragma once

#include <string_view>

namespace lns {

// Names of the object server compare without regard to ASCII letter case.
bool EqualNoCase(std::string_view a, std::string_view b);

}  // namespace lns
