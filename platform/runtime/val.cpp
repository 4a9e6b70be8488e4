/*
 * Reads numbers out of text with the shared scanner under two rule sets: Val takes a leading
 * number, allowing blanks inside, and gives 0 when there is none; ParseNumber also requires that
 * only blanks or carriage returns follow the number.
 */
#include "platform/runtime/convert.h"
#include "platform/runtime/number_scan.h"

namespace runtime {

double Val(std::string_view text) {
    NumberRules rules;
    rules.blanks_inside = true;
    ScannedNumber number = ScanNumber(text, rules);
    return number.found ? number.value : 0.0;
}

std::optional<double> ParseNumber(std::string_view text) {
    NumberRules rules;
    rules.decimal_mark = DecimalSeparator();
    rules.other_decimal_mark = '.';
    ScannedNumber number = ScanNumber(text, rules);
    if (!number.found) return std::nullopt;
    for (size_t i = number.length; i < text.size(); ++i) {
        if (!IsNumberBlank(text[i]) && text[i] != '\r') return std::nullopt;
    }
    return number.value;
}

}  // namespace runtime
