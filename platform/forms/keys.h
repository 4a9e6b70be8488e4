#pragma once

#include <string_view>

namespace forms {

// Keys of the model's collections (tabs, list items, tools) match without regard to letter case,
// by the same rule as every other key of the programs.
bool SameKey(std::string_view a, std::string_view b);

}  // namespace forms
