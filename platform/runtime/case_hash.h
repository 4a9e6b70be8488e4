#pragma once

#include <cstddef>
#include <string_view>

namespace runtime {

// A hash of the text in small letters (see LCase), made without a copy of the text: texts that
// SameText finds equal hash alike, so a table keyed by names can find one however it is written.
size_t CaseFoldedHash(std::string_view text);

}  // namespace runtime
