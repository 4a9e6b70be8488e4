/*
 * Converts between UTF-8 text and code points. DecodeOne reads and checks one sequence. The strict
 * Decode stops at the first malformed sequence, while the lenient one puts U+FFFD in its place and
 * moves on one byte; Valid and Length are built on these two. Encode writes each code point in its
 * shortest form and replaces surrogates and values above U+10FFFF with U+FFFD.
 */
#include "platform/forms/utf8.h"

namespace forms::utf8 {
namespace {

// Decodes one code point at `pos`; returns its length, or 0 when malformed.
std::size_t DecodeOne(std::string_view text, std::size_t pos, char32_t& cp) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // Callers keep pos below the text's size, so the lead byte always exists; a byte below 0x80 is
    // ASCII and stands alone.
    const unsigned char lead = byte(pos);
    if (lead < 0x80) {
        cp = lead;
        return 1;
    }
    std::size_t length;
    char32_t min;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, cp = lead & 0x1F, min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, cp = lead & 0x0F, min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, cp = lead & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is malformed rather than read past the end.
    if (pos + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = byte(pos + i);
        if ((next & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (next & 0x3F);
    }
    // Refuses overlong forms: C0 80 decodes to 0, below the 0x80 minimum for two bytes. For C3 A9
    // the loop gives (0x03 << 6) | 0x29 = 0xE9, which passes.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return length;
}

}  // namespace

bool Decode(std::string_view text, std::u32string& out) {
    out.clear();
    for (std::size_t pos = 0; pos < text.size();) {
        char32_t cp = 0;
        const std::size_t length = DecodeOne(text, pos, cp);
        if (length == 0) return false;
        out.push_back(cp);
        pos += length;
    }
    return true;
}

std::u32string Decode(std::string_view text) {
    std::u32string out;
    for (std::size_t pos = 0; pos < text.size();) {
        char32_t cp = 0;
        const std::size_t length = DecodeOne(text, pos, cp);
        out.push_back(length == 0 ? U'\uFFFD' : cp);
        // Skipping a single byte after a bad one lets decoding pick up again at the next lead
        // byte.
        pos += length == 0 ? 1 : length;
    }
    return out;
}

std::string Encode(char32_t cp) {
    std::string out;
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        // U+20AC gives 0xE2, 0x82 and 0xAC.
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
    return out;
}

std::string Encode(std::u32string_view text) {
    std::string out;
    for (char32_t cp : text) out += Encode(cp);
    return out;
}

bool Valid(std::string_view text) {
    std::u32string ignored;
    return Decode(text, ignored);
}

// Counts the code points of the lenient decode, so each malformed byte counts as one.
int32_t Length(std::string_view text) { return static_cast<int32_t>(Decode(text).size()); }

}  // namespace forms::utf8
