#include "libs/lnsutils/M_Utils.h"

namespace M_Utils {
namespace {

// The length of the UTF-8 character starting at `at`; continuation bytes stay with their lead.
std::size_t CharacterLength(std::string_view text, std::size_t at) {
    std::size_t end = at + 1;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    return end - at;
}

std::size_t CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); at += CharacterLength(text, at)) ++count;
    return count;
}

}  // namespace

std::string InsertSeparators(std::string_view text, int16_t group_size, std::string_view separator) {
    std::string result;
    int32_t counter = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = CharacterLength(text, at);
        result.append(text.substr(at, length));
        at += length;
        if (++counter == group_size) {
            result.append(separator);
            counter = 0;
        }
    }
    // Only a one-character separator can equal the last character.
    if (!separator.empty() && CharacterCount(separator) == 1 && result.ends_with(separator)) {
        result.resize(result.size() - separator.size());
    }
    return result;
}

}  // namespace M_Utils
