#pragma once

#include <cstddef>
#include <string_view>

namespace runtime {

// How a number is read from the start of a text; Val and the String conversions differ only
// in these.
struct NumberRules {
    char decimal_mark = '.';
    char other_decimal_mark = '\0';  // a second accepted mark, '\0' for none
    bool blanks_inside = false;      // blanks between the characters of the number are skipped
};

struct ScannedNumber {
    size_t length = 0;  // characters read, leading blanks included
    bool found = false;
    double value = 0;
};

// Reads the number at the start of `text` (after blanks). Raises 6 when it is beyond the range
// of a Double or, in "&H"/"&O" form, beyond 32 bits.
ScannedNumber ScanNumber(std::string_view text, const NumberRules& rules);

bool IsNumberBlank(char c);

}  // namespace runtime
