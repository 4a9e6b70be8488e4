#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <span>
#include <string>
#include <type_traits>

#include "libs/lnsutils/late_access.h"
#include "platform/runtime/variant.h"

// Typed optional and by-reference arguments of the library's late-bound members.
namespace lnsutils {

// An optional by-reference argument: loaded from what the caller holds and written back only
// when the operation changed it, so an output left untouched stays as the caller had it.
template <class T>
struct OutArg {
    runtime::Variant* slot;
    T value{};
    T initial{};

    OutArg(std::span<runtime::Variant> args, std::size_t at) : slot(lns_access::OutArgument(args, at)) {
        if (!slot || slot->IsEmpty()) return;
        try {
            if constexpr (std::is_same_v<T, std::string>) value = slot->ToString();
            if constexpr (std::is_same_v<T, int32_t>) value = slot->ToInt32();
            if constexpr (std::is_same_v<T, float>) value = slot->ToSingle();
            if constexpr (std::is_same_v<T, uint8_t>) value = slot->ToByte();
        } catch (const std::exception&) {
            value = T{};
        }
        initial = value;
    }
    T* Ptr() { return slot ? &value : nullptr; }
    void Back() {
        if (slot && !(value == initial)) *slot = runtime::Variant(value);
    }
};

inline int16_t OptionalInt16(std::span<runtime::Variant> args, std::size_t at) {
    const runtime::Variant value = lns_access::OptionalArgument(args, at);
    return value.IsMissing() ? int16_t{0} : value.ToInt16();
}

}  // namespace lnsutils
