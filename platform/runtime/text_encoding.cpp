/*
 * Tells valid UTF-8 from other bytes and converts between UTF-8 and Windows-1252. SequenceLength
 * is the one check of a well-formed sequence: IsValidUtf8, EncodeWindows1252 and NextCodePoint
 * step through text by it, and CodePointAt decodes only what it accepted. Decoding maps bytes
 * 0x80..0x9F through the table and takes every other byte as its own code point, which AppendUtf8
 * writes out.
 */
#include "platform/runtime/text_encoding.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace runtime {
namespace {

// Code points of the bytes 0x80..0x9F; the rest of the page equals Latin-1.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Length of the well-formed sequence at bytes[i], or 0 when there is none.
size_t SequenceLength(std::string_view bytes, size_t i) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    if (lead < 0x80) return 1;
    size_t length = 0;
    unsigned char low = 0x80;   // allowed range of the second byte; narrowed to refuse
    unsigned char high = 0xBF;  // overlong forms, surrogates and code points above U+10FFFF
    // Leads 0xC0 and 0xC1 could only begin overlong two-byte forms, and 0xF5 and above lie past
    // U+10FFFF, so they reach the else and give 0.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // Checked before any later byte is read: a three-byte lead such as 0xE2 with one byte left
    // gives 0 instead of reading past the view.
    if (bytes.size() - i < length) return 0;
    // Only the second byte has a narrowed range; the later ones need just the 10xxxxxx pattern.
    const auto second = static_cast<unsigned char>(bytes[i + 1]);
    if (second < low || second > high) return 0;
    for (size_t k = 2; k < length; ++k) {
        if (!IsContinuation(static_cast<unsigned char>(bytes[i + k]))) return 0;
    }
    return length;
}

// Writes one, two or three bytes, so it covers code points below U+10000 only; for example 0xE9
// becomes 0xC3 0xA9.
void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

char32_t CodePointAt(std::string_view bytes, size_t i, size_t length) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    if (length == 1) return lead;
    // The lead keeps its low bits by length: the mask is 0xFF >> 3 = 0x1F for two bytes, 0x0F for
    // three and 0x07 for four.
    char32_t code = lead & (0xFF >> (length + 1));
    for (size_t k = 1; k < length; ++k) {
        code = (code << 6) | (static_cast<unsigned char>(bytes[i + k]) & 0x3F);
    }
    return code;
}

std::optional<char> Windows1252Byte(char32_t code) {
    // ASCII and 0xA0..0xFF are the same number in the code page; only 0x80..0x9F need the table,
    // searched entry by entry.
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) return static_cast<char>(code);
    for (size_t k = 0; k < kHighControls.size(); ++k) {
        if (kHighControls[k] == code) return static_cast<char>(0x80 + k);
    }
    return std::nullopt;
}

}  // namespace

bool IsValidUtf8(std::string_view bytes) {
    constexpr uint64_t kHighBits = 0x8080808080808080ull;
    for (size_t i = 0; i < bytes.size();) {
        // Most text is ASCII: eight such bytes are passed at once.
        if (uint64_t word = 0; bytes.size() - i >= sizeof word) {
            std::memcpy(&word, bytes.data() + i, sizeof word);
            if ((word & kHighBits) == 0) {
                i += sizeof word;
                continue;
            }
        }
        const size_t length = SequenceLength(bytes, i);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

std::string_view StripUtf8Bom(std::string_view bytes) {
    if (bytes.starts_with(kUtf8Bom)) bytes.remove_prefix(kUtf8Bom.size());
    return bytes;
}

std::string DecodeWindows1252(std::string_view bytes) {
    std::string out;
    // An eighth more room allows for bytes that grow to two or three bytes in UTF-8; the string
    // still grows if that is too little.
    out.reserve(bytes.size() + bytes.size() / 8);
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80 && byte < 0xA0) {
            AppendUtf8(out, kHighControls[byte - 0x80]);
        } else {
            AppendUtf8(out, byte);
        }
    }
    return out;
}

std::optional<std::string> EncodeWindows1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        const size_t length = SequenceLength(utf8, i);
        // Any bad sequence or unmappable character gives nothing for the whole text; no partial
        // result is returned.
        if (length == 0) return std::nullopt;
        const auto byte = Windows1252Byte(CodePointAt(utf8, i, length));
        if (!byte) return std::nullopt;
        out += *byte;
        i += length;
    }
    return out;
}

std::optional<char32_t> NextCodePoint(std::string_view bytes, size_t& at) {
    const size_t length = SequenceLength(bytes, at);
    // A bad byte is passed alone, so the next call starts at the byte after it, even when that is
    // a continuation byte.
    if (length == 0) {
        ++at;
        return std::nullopt;
    }
    const char32_t code = CodePointAt(bytes, at, length);
    at += length;
    return code;
}

std::string DecodeText(std::string_view bytes) {
    // The mark is dropped before the check, so it is absent from the result whichever way the rest
    // is read.
    bytes = StripUtf8Bom(bytes);
    if (IsValidUtf8(bytes)) return std::string(bytes);
    return DecodeWindows1252(bytes);
}

}  // namespace runtime
