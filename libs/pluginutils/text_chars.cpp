/*
 * Measures and cuts UTF-8 text by characters rather than bytes. Both functions step with Skip,
 * which always advances at least one byte, so a loop over any input ends.
 */
#include "libs/pluginutils/text_chars.h"

#include "platform/runtime/text_encoding.h"

namespace text_chars {

namespace {

// Moves `at` past one character.
void Skip(std::string_view text, size_t& at) {
    const size_t before = at;
    // A failed decode, or one that does not move, steps a single byte, so a stray byte counts as
    // one character.
    if (!runtime::NextCodePoint(text, at) || at == before) at = before + 1;
}

}  // namespace

size_t CharCount(std::string_view text) {
    size_t count = 0;
    for (size_t at = 0; at < text.size(); ++count) Skip(text, at);
    return count;
}

std::string_view LeftChars(std::string_view text, size_t count) {
    size_t at = 0;
    for (size_t n = 0; n < count && at < text.size(); ++n) Skip(text, at);
    // The result shares the input's storage and ends on a character boundary. Asking for more
    // characters than exist returns the whole text.
    return text.substr(0, at);
}

}  // namespace text_chars
