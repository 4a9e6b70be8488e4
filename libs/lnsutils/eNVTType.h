/*
 * Names the base-type categories for the library's callers. Each equals the catalogue's own
 * lns::base_type value, so a category read from a catalogue node compares against these names with
 * no mapping.
 */
#pragma once

#include <cstdint>

#include "platform/lns/type_catalog.h"

// Base type categories of network-variable types, as the library's callers see them.
enum eNVTType : int32_t {
    NVT_TYPE_UNKNOWN = lns::base_type::Unknown,
    NVT_TYPE_SIGNED_CHAR = lns::base_type::SignedChar,
    NVT_TYPE_UNSIGNED_CHAR = lns::base_type::UnsignedChar,
    // These four, the signed and unsigned shorts and longs, are the categories KD_NvTypes turns
    // into scale numbers.
    NVT_TYPE_SIGNED_SHORT = lns::base_type::SignedShort,
    NVT_TYPE_UNSIGNED_SHORT = lns::base_type::UnsignedShort,
    NVT_TYPE_SIGNED_LONG = lns::base_type::SignedLong,
    NVT_TYPE_UNSIGNED_LONG = lns::base_type::UnsignedLong,
    NVT_TYPE_ENUM = lns::base_type::Enum,
    NVT_TYPE_ARRAY = lns::base_type::Array,
    NVT_TYPE_STRUCT = lns::base_type::Struct,
    NVT_TYPE_UNION = lns::base_type::Union,
    NVT_TYPE_BITF = lns::base_type::Bitfield,
    NVT_TYPE_FLOAT = lns::base_type::Float,
    NVT_TYPE_SIGNED_QUAD = lns::base_type::SignedQuad,
    NVT_TYPE_REFERENCE = lns::base_type::Reference,
};
