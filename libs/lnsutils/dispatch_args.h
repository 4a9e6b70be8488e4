#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <span>
#include <string>
#include <type_traits>

#include "platform/runtime/variant.h"

// How the library's late-bound members take optional and by-reference arguments.
namespace lnsutils {

// An optional by-reference argument: loaded from what the caller holds and written back only
// when the operation changed it, so an output left untouched stays as the caller had it.
template <class T>
struct OutArg {
    std::span<runtime::Variant> args;
    std::size_t at;
    T value{};
    T initial{};

    OutArg(std::span<runtime::Variant> a, std::size_t position) : args(a), at(position) {
        if (!Passed() || args[at].IsEmpty()) return;
        try {
            if constexpr (std::is_same_v<T, std::string>) value = args[at].ToString();
            if constexpr (std::is_same_v<T, int32_t>) value = args[at].ToInt32();
            if constexpr (std::is_same_v<T, float>) value = args[at].ToSingle();
            if constexpr (std::is_same_v<T, uint8_t>) value = args[at].ToByte();
        } catch (const std::exception&) {
            value = T{};
        }
        initial = value;
    }
    bool Passed() const { return at < args.size() && !args[at].IsMissing(); }
    T* Ptr() { return Passed() ? &value : nullptr; }
    void Back() {
        if (Passed() && !(value == initial)) args[at] = runtime::Variant(value);
    }
};

inline int16_t OptionalInt16(std::span<runtime::Variant> args, std::size_t at) {
    return at < args.size() && !args[at].IsMissing() ? args[at].ToInt16() : int16_t{0};
}

}  // namespace lnsutils
