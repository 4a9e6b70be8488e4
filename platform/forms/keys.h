#pragma once

#include <string_view>

namespace forms {

// Keys of the model's collections (tabs, list items, tools) match without regard to ASCII case.
bool SameKey(std::string_view a, std::string_view b);

}  // namespace forms
