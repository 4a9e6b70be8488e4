#include "framework/params/unit_placeholders.h"

#include <algorithm>

namespace unit_placeholders {

namespace {

constexpr std::string_view kNoBreakSpace = "\xC2\xA0";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The "%n" starting at `at` names one of the placeholders, and no longer number ("%30"). Past
// 1000 the digits are not read on: no placeholder is that high, and the number cannot overflow.
bool NamesUnit(std::string_view text, size_t at, std::initializer_list<int> placeholders) {
    if (at + 1 >= text.size() || text[at] != '%') return false;
    size_t end = at + 1;
    int number = 0;
    while (end < text.size() && IsDigit(text[end]) && number < 1000) number = number * 10 + (text[end++] - '0');
    if (end == at + 1) return false;
    return std::find(placeholders.begin(), placeholders.end(), number) != placeholders.end();
}

}  // namespace

std::string Bind(std::string_view text, std::initializer_list<int> placeholders, std::string_view unit) {
    std::string bound;
    bound.reserve(text.size() + 8);
    for (size_t at = 0; at < text.size(); ++at) {
        if (text[at] == ' ' && NamesUnit(text, at + 1, placeholders)) {
            if (!unit.empty()) bound += kNoBreakSpace;
            continue;
        }
        bound += text[at];
    }
    return bound;
}

}  // namespace unit_placeholders
