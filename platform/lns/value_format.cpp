/*
 * Converts values between bytes and the text of the named formats RAW, UNSIGNED, SIGNED, HEX, TEXT
 * and TYPED. One table pairs each format with its name; it drives name lookup, the name list and
 * FormatStored. FormatBytes and ParseBytes switch on the format, and treat TYPED as RAW because
 * the typed reading lives in typed_format. Parsing is strict: pieces split at single tabs, digits
 * only, and the result must have exactly the requested length. Any failure raises err::BadValue
 * quoting at most the first 80 characters of the text.
 */
#include "platform/lns/value_format.h"

#include <charconv>
#include <limits>

#include "platform/lns/errors.h"
#include "platform/lns/text.h"
#include "platform/runtime/text_split.h"

namespace lns {

namespace {

// The table order is the order FormatNames lists, and lookups take the first match.
constexpr struct {
    ValueFormat format;
    std::string_view name;
} kFormats[] = {{ValueFormat::Raw, "RAW"},
                {ValueFormat::Unsigned, "UNSIGNED"},
                {ValueFormat::Signed, "SIGNED"},
                {ValueFormat::Hex, "HEX"},
                {ValueFormat::Text, "TEXT"},
                {ValueFormat::Typed, "TYPED"}};

[[noreturn]] void BadValue(std::string_view text, const std::string& why) {
    Fail(err::BadValue, "The value \"" + std::string(text.substr(0, 80)) + "\" " + why);
}

// Splits at single tabs; an empty text has no pieces.
std::vector<std::string_view> SplitTabs(std::string_view text) {
    if (text.empty()) return {};
    return runtime::SplitText(text, "\t");
}

// Accepts only ASCII digits after an optional '-' where allowed: "+5", " 5" and a lone "-" fail,
// "007" gives 7. A value beyond long long makes from_chars fail, and so the parse fails.
bool ParseDecimal(std::string_view piece, bool allow_sign, long long& out) {
    if (piece.empty()) return false;
    size_t digits_from = (allow_sign && piece[0] == '-') ? 1 : 0;
    if (digits_from == piece.size()) return false;
    for (size_t i = digits_from; i < piece.size(); ++i) {
        if (piece[i] < '0' || piece[i] > '9') return false;
    }
    auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), out);
    return ec == std::errc() && end == piece.data() + piece.size();
}

}  // namespace

std::optional<ValueFormat> FindFormat(std::string_view name) {
    for (const auto& f : kFormats) {
        if (EqualNoCase(f.name, name)) return f.format;
    }
    return std::nullopt;
}

ValueFormat ParseFormat(std::string_view name) {
    if (const auto format = FindFormat(name)) return *format;
    Fail(err::BadFormat, "Unknown value format \"" + std::string(name) + "\"");
}

std::string_view FormatName(ValueFormat format) {
    for (const auto& f : kFormats) {
        if (f.format == format) return f.name;
    }
    // A value that is not in the table reads as RAW.
    return "RAW";
}

std::string FormatNames() {
    std::string names;
    for (const auto& f : kFormats) {
        if (!names.empty()) names += ' ';
        names += f.name;
    }
    return names;
}

std::string FormatRaw(std::span<const uint8_t> bytes) {
    std::string out;
    // At most three digits and a tab per byte.
    out.reserve(bytes.size() * 4);
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i) out += '\t';
        out += std::to_string(bytes[i]);
    }
    return out;
}

std::vector<uint8_t> ParseRaw(std::string_view text) {
    std::vector<uint8_t> bytes;
    for (auto piece : SplitTabs(text)) {
        long long n = 0;
        // The length test refuses "0255" although it is 255; "256" passes ParseDecimal and fails
        // on n > 255.
        if (piece.size() > 3 || !ParseDecimal(piece, false, n) || n > 255) {
            BadValue(text, "is not a list of byte numbers 0-255 separated by single tabs");
        }
        bytes.push_back(static_cast<uint8_t>(n));
    }
    return bytes;
}

std::string FormatBytes(std::span<const uint8_t> bytes, int32_t element_length,
                        ValueFormat format) {
    switch (format) {
        case ValueFormat::Raw:
        // The typed reading needs a type, which this function has not; typed_format handles it.
        case ValueFormat::Typed: return FormatRaw(bytes);
        case ValueFormat::Hex: {
            static constexpr char kDigits[] = "0123456789ABCDEF";
            std::string out;
            for (uint8_t b : bytes) {
                // High nibble first: 0x3C gives "3C".
                out += kDigits[b >> 4];
                out += kDigits[b & 15];
            }
            return out;
        }
        case ValueFormat::Text: {
            std::string out;
            for (uint8_t b : bytes) {
                // The first NUL ends the text; bytes after it are not shown.
                if (b == 0) break;
                out += static_cast<char>(b);
            }
            return out;
        }
        case ValueFormat::Unsigned:
        case ValueFormat::Signed: {
            // A zero or negative element length reads as one byte per element.
            const size_t step = element_length > 0 ? static_cast<size_t>(element_length) : 1;
            std::string out;
            for (size_t at = 0; at < bytes.size(); at += step) {
                uint64_t n = 0;
                // The last element may be shorter than the step; only the first 8 bytes of an
                // element enter n.
                size_t len = std::min(step, bytes.size() - at);
                for (size_t i = 0; i < len && i < 8; ++i) n = (n << 8) | bytes[at + i];
                if (at) out += '\t';
                // Sign extension for the element's width: FF FE in two bytes gives 65534 - 65536 =
                // -2.
                if (format == ValueFormat::Signed && len > 0 && len < 8 &&
                    (bytes[at] & 0x80) != 0) {
                    out += std::to_string(static_cast<int64_t>(n) -
                                          (static_cast<int64_t>(1) << (8 * len)));
                } else {
                    out += std::to_string(n);
                }
            }
            return out;
        }
    }
    return {};
}

std::string FormatStored(const std::vector<uint8_t>& bytes, int32_t element_length,
                         std::string_view format) {
    for (const auto& f : kFormats) {
        // A name not in the table shows the bytes as raw.
        if (EqualNoCase(f.name, format)) return FormatBytes(bytes, element_length, f.format);
    }
    return FormatRaw(bytes);
}

std::vector<uint8_t> ParseBytes(std::string_view text, int32_t element_length, int32_t length,
                                ValueFormat format) {
    // A zero or negative length expects no bytes.
    const size_t total = length > 0 ? static_cast<size_t>(length) : 0;
    std::vector<uint8_t> bytes;
    switch (format) {
        case ValueFormat::Raw:
        case ValueFormat::Typed: bytes = ParseRaw(text); break;
        case ValueFormat::Hex: {
            // Odd lengths are refused first, so text[i + 1] always exists in the loop.
            if (text.size() % 2 != 0) BadValue(text, "has an odd number of hex digits");
            auto digit = [&](char c) -> uint8_t {
                if (c >= '0' && c <= '9') return static_cast<uint8_t>(c - '0');
                if (c >= 'A' && c <= 'F') return static_cast<uint8_t>(c - 'A' + 10);
                if (c >= 'a' && c <= 'f') return static_cast<uint8_t>(c - 'a' + 10);
                // BadValue never returns, so the lambda needs no final return.
                BadValue(text, "is not hex digits");
            };
            for (size_t i = 0; i < text.size(); i += 2) {
                bytes.push_back(static_cast<uint8_t>(digit(text[i]) << 4 | digit(text[i + 1])));
            }
            break;
        }
        case ValueFormat::Text: {
            // Longer text is refused; shorter text is padded with NULs: "AB" in 4 bytes gives 41
            // 42 00 00.
            if (text.size() > total) BadValue(text, "is longer than " + ByteCount(total));
            bytes.assign(text.begin(), text.end());
            bytes.resize(total, 0);
            // Padding already made the length exact, so the final check is skipped.
            return bytes;
        }
        case ValueFormat::Unsigned:
        case ValueFormat::Signed: {
            const size_t step = element_length > 0 ? static_cast<size_t>(element_length) : 1;
            // More than 8 bytes cannot be held in the long long the pieces are parsed into.
            if (step > 8) BadValue(text, "cannot be written as numbers of this length");
            const bool is_signed = format == ValueFormat::Signed;
            const int bits = static_cast<int>(8 * step);
            // The range of one element, in the words the user reads.
            const auto out_of_range = [&] {
                // Widths of 64 bits use numeric_limits because shifting by 64 is undefined.
                const std::string low = !is_signed ? "0"
                                        : bits < 64 ? std::to_string(-(1LL << (bits - 1)))
                                                    : std::to_string(std::numeric_limits<int64_t>::min());
                const std::string high = is_signed ? std::to_string((1ULL << (bits - 1)) - 1)
                                         : bits < 64 ? std::to_string((1ULL << bits) - 1)
                                                     : std::to_string(std::numeric_limits<uint64_t>::max());
                // Only the message depends on the element count: a length of 4 in 2-byte elements
                // asks for 2 numbers.
                const size_t elements = total / step;
                BadValue(text, elements > 1 ? "must be " + std::to_string(elements) +
                                                  " whole numbers from " + low + " to " + high +
                                                  ", separated by single tabs"
                                            : "must be a whole number from " + low + " to " + high);
            };
            for (auto piece : SplitTabs(text)) {
                long long n = 0;
                if (!ParseDecimal(piece, is_signed, n)) out_of_range();
                if (!is_signed) {
                    // One unsigned byte allows 0 to 255. For 8-byte elements no bound is added:
                    // the long long range of ParseDecimal is the limit.
                    if (n < 0 || (bits < 63 && n >= (1LL << bits))) out_of_range();
                } else if (bits < 63 && (n < -(1LL << (bits - 1)) || n >= (1LL << (bits - 1)))) {
                    out_of_range();
                }
                // Negative numbers keep their two's complement through the cast: -2 in two bytes
                // is written FF FE.
                const auto u = static_cast<uint64_t>(n);
                for (size_t i = 0; i < step; ++i) {
                    bytes.push_back(static_cast<uint8_t>(u >> (8 * (step - 1 - i))));
                }
            }
            break;
        }
    }
    // Catches a wrong count of pieces: two 2-byte elements with length 4 need exactly two numbers.
    if (bytes.size() != total) {
        BadValue(text, "has " + ByteCount(bytes.size()) + " where " + std::to_string(total) +
                           " are needed");
    }
    return bytes;
}

}  // namespace lns
