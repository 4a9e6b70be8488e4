#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/lns/type_catalog.h"

namespace lns {

// A value as its type shows it: each field of a structured type (or the value itself) as the
// number it stands for, A * 10^B * (r + C) of its raw big-endian value r, with -B decimals
// where B is negative; fields in order, one blank between. SNVT_switch reads "100.0 1".
// Bytes that do not match the type's length read as "RAW".
std::string FormatTyped(std::span<const uint8_t> bytes, const TypeTreeNode& type);
// The bytes of such a text: as many numbers as fields, separated by blanks, each rounded to the
// nearest raw value within the field's raw range. err::BadValue otherwise.
std::vector<uint8_t> ParseTyped(std::string_view text, const TypeTreeNode& type);

// A variable's stored value in its stored format name, "TYPED" as its type `type_index` shows
// it (FormatStored otherwise).
std::string FormatVariable(const std::vector<uint8_t>& bytes, int32_t element_length, std::string_view format,
                           int32_t type_index);

// The format of a variable of type `type_index` whose description names none: "TYPED" for a
// structured standard type, whose fields mean nothing as one number, else "UNSIGNED".
std::string_view DefaultVariableFormat(int32_t type_index);

// The standard type `type_index` for typed values, or nullptr when there is none.
const TypeTreeNode* StandardTypeNode(int32_t type_index);

}  // namespace lns
