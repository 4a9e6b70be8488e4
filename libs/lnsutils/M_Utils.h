#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace M_Utils {

// `text` with `separator` after every `group_size` characters ("0123456789ABCDEF", 2, ":" gives
// "01:23:45:67:89:AB:CD:EF"); a separator that would end the result is dropped when it is one
// character. A group size of 0 or below inserts nothing. Characters are UTF-8 sequences.
std::string InsertSeparators(std::string_view text, int16_t group_size, std::string_view separator);

}  // namespace M_Utils
