/*
 * Converts a variable's bytes to and from text through its standard type's scaling. Each field of
 * the type is read as a big-endian integer of 1 to 4 bytes; a type without fields counts as one
 * field. The integer is shifted by C and multiplied by A·10^B. FormatTyped falls back to the raw
 * byte text when the type cannot be read that way or the length differs, while ParseTyped fails
 * with err::BadValue. FormatVariable and DefaultVariableFormat choose between this and the formats
 * of value_format, looking types up in a catalog kept for the process.
 */
#include "platform/lns/typed_format.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "platform/lns/errors.h"
#include "platform/lns/value_format.h"

namespace lns {

namespace {

// The fields a value is made of: a structured type's, else the type itself.
std::vector<const TypeTreeNode*> Fields(const TypeTreeNode& type) {
    // A type without fields stands as its own single field, so scalar and structured types share
    // one loop.
    std::vector<const TypeTreeNode*> fields;
    if (type.Fields.empty()) {
        fields.push_back(&type);
    } else {
        for (const auto& field : type.Fields) fields.push_back(&field);
    }
    return fields;
}

size_t TotalLength(const std::vector<const TypeTreeNode*>& fields) {
    size_t total = 0;
    // Negative lengths count as zero here; Readable refuses them anyway before any byte is read.
    for (const auto* field : fields) total += static_cast<size_t>(std::max(field->ByteLength, 0));
    return total;
}

bool IsSigned(const TypeTreeNode& field) {
    return field.BaseType == base_type::SignedChar || field.BaseType == base_type::SignedShort ||
           field.BaseType == base_type::SignedLong || field.BaseType == base_type::SignedQuad;
}

// The size of one raw step: A=5, B=-1 gives 0.5.
double Unit(const TypeTreeNode& field) { return field.Scaling.A * std::pow(10.0, field.Scaling.B); }

// Lengths the numbers of a typed value are read in: up to 4 bytes a field.
bool Readable(const std::vector<const TypeTreeNode*>& fields) {
    for (const auto* field : fields) {
        // A zero A is refused because ParseTyped divides by the unit.
        if (field->ByteLength < 1 || field->ByteLength > 4 || field->Scaling.A == 0) return false;
    }
    return true;
}

[[noreturn]] void BadValue(std::string_view text, const std::string& type, const std::string& why) {
    Fail(err::BadValue, "The value \"" + std::string(text.substr(0, 80)) + "\" of " + type + " " + why);
}

}  // namespace

std::string FormatTyped(std::span<const uint8_t> bytes, const TypeTreeNode& type) {
    const auto fields = Fields(type);
    // A mismatch is shown as raw bytes rather than raising, so displaying a value does not fail
    // here.
    if (!Readable(fields) || TotalLength(fields) != bytes.size()) return FormatRaw(bytes);
    std::string out;
    size_t at = 0;
    for (const auto* field : fields) {
        const auto length = static_cast<size_t>(field->ByteLength);
        int64_t raw = 0;
        // Big-endian: bytes 01 F4 give 500.
        for (size_t i = 0; i < length; ++i) raw = (raw << 8) | bytes[at + i];
        // Sign extension: one signed byte 0xFF gives 255 - 256 = -1.
        if (IsSigned(*field) && (bytes[at] & 0x80) != 0) raw -= int64_t{1} << (8 * length);
        at += length;
        // With A=5, B=-1, C=0 and raw 200, the value is 0.5 × 200 = 100.0.
        const double value = Unit(*field) * static_cast<double>(raw + field->Scaling.C);
        char text[64];
        // B=-1 prints one decimal ("100.0"); a B of zero or more prints none.
        const int decimals = field->Scaling.B < 0 ? -field->Scaling.B : 0;
        const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
        if (!out.empty()) out += ' ';
        out.append(text, result.ptr);
    }
    return out;
}

std::vector<uint8_t> ParseTyped(std::string_view text, const TypeTreeNode& type) {
    const auto fields = Fields(type);
    // Unlike FormatTyped there is no raw fallback: an unreadable type is an error.
    if (!Readable(fields)) BadValue(text, type.Name, "cannot be written as numbers");
    std::istringstream in{std::string(text)};
    std::vector<std::string> pieces;
    // Stream extraction splits at any run of whitespace, not only single blanks.
    for (std::string piece; in >> piece;) pieces.push_back(piece);
    if (pieces.size() != fields.size()) {
        BadValue(text, type.Name, "needs " + std::to_string(fields.size()) + " numbers separated by blanks");
    }
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i < fields.size(); ++i) {
        const TypeTreeNode& field = *fields[i];
        double value = 0;
        const char* end = pieces[i].data() + pieces[i].size();
        const auto [stop, error] = std::from_chars(pieces[i].data(), end, value);
        // The whole piece must be consumed, and from_chars' "inf" and "nan" are refused by the
        // finiteness test.
        if (error != std::errc() || stop != end || !std::isfinite(value)) {
            BadValue(text, type.Name, "is not a list of numbers");
        }
        // Rounds to the nearest raw step, then removes C: 100.0 with unit 0.5 and C=0 gives 200.
        const double raw = std::nearbyint(value / Unit(field)) - field.Scaling.C;
        // The type's raw range applies only when RawMin < RawMax; equal or inverted bounds skip
        // it.
        if (field.Scaling.RawMin < field.Scaling.RawMax &&
            (raw < field.Scaling.RawMin || raw > field.Scaling.RawMax)) {
            BadValue(text, type.Name, "is outside the range of its field " + field.Name);
        }
        // Bounds of the field's width: one signed byte allows -128 to 127, one unsigned byte 0 to
        // 255.
        const auto bits = 8 * field.ByteLength;
        const double lowest = IsSigned(field) ? -std::ldexp(1.0, bits - 1) : 0;
        const double highest = (IsSigned(field) ? std::ldexp(1.0, bits - 1) : std::ldexp(1.0, bits)) - 1;
        if (raw < lowest || raw > highest) BadValue(text, type.Name, "does not fit its field " + field.Name);
        // The uint64 cast keeps two's complement, so -2 in two bytes is written FE... as FF FE,
        // high byte first.
        const auto u = static_cast<uint64_t>(static_cast<int64_t>(raw));
        for (int b = field.ByteLength - 1; b >= 0; --b) bytes.push_back(static_cast<uint8_t>(u >> (8 * b)));
    }
    return bytes;
}

std::string FormatVariable(const std::vector<uint8_t>& bytes, int32_t element_length, std::string_view format,
                           int32_t type_index) {
    // TYPED is used only when the standard type is found; otherwise FormatStored shows TYPED as
    // raw bytes.
    if (FindFormat(format) == ValueFormat::Typed) {
        if (const auto* type = StandardTypeNode(type_index)) return FormatTyped(bytes, *type);
    }
    return FormatStored(bytes, element_length, format);
}

std::string_view DefaultVariableFormat(int32_t type_index) {
    const auto* type = StandardTypeNode(type_index);
    // Unknown type indexes, like scalar types, default to UNSIGNED.
    return FormatName(type && !type->Fields.empty() ? ValueFormat::Typed : ValueFormat::Unsigned);
}

const TypeTreeNode* StandardTypeNode(int32_t type_index) {
    // The catalog is made on the first call and kept for the rest of the process.
    static const auto catalog = ResourceCatalog::Standard();
    // Standard types are looked up under kStandardProgramId with scope 0.
    const auto entry = catalog->Find(type_index, kStandardProgramId, 0);
    return entry ? &entry->Node : nullptr;
}

}  // namespace lns
