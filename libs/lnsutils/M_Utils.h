#pragma once

#include <cstdint>
#include <string>

namespace M_Utils {

// `text` with `separator` after every `group_size` characters, the last one dropped when it
// ends the text: ("0123456789ABCDEF", 2, ":") gives "01:23:45:67:89:AB:CD:EF". A group size of 0
// or below inserts nothing; a separator of more than one character is never dropped at the end.
std::string InsertSeparators(const std::string& text, int16_t group_size, const std::string& separator);

}  // namespace M_Utils
