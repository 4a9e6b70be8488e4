#include "libs/lnsutils/M_Utils.h"

namespace M_Utils {

namespace {

// The length in bytes of the UTF-8 character that starts at `at`.
size_t CharLength(const std::string& text, size_t at) {
    size_t length = 1;
    while (at + length < text.size() && (static_cast<unsigned char>(text[at + length]) & 0xC0) == 0x80) {
        ++length;
    }
    return length;
}

}  // namespace

std::string InsertSeparators(const std::string& text, int16_t group_size, const std::string& separator) {
    std::string result;
    std::string last;
    int counter = 0;
    for (size_t at = 0; at < text.size();) {
        const size_t length = CharLength(text, at);
        last = text.substr(at, length);
        result += last;
        at += length;
        if (++counter == group_size) {
            result += separator;
            last = separator;
            counter = 0;
        }
    }
    // Only a one-character separator can be the last character.
    if (!result.empty() && last == separator && CharLength(separator, 0) == separator.size()) {
        result.resize(result.size() - separator.size());
    }
    return result;
}

}  // namespace M_Utils
