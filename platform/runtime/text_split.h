#pragma once

#include <string_view>
#include <vector>

namespace runtime {

// The pieces of `text` between the occurrences of `separator`, in order: one more piece than
// there are separators, so empty pieces (a leading, doubled or trailing separator) are kept and
// the empty text is one empty piece. An empty separator never splits. The pieces point into text.
std::vector<std::string_view> SplitText(std::string_view text, std::string_view separator);

}  // namespace runtime
