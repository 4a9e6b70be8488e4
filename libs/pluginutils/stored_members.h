#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "libs/lnsutils/late_access.h"
#include "platform/automation/dispatch.h"
#include "platform/runtime/variant.h"

// The base of the library's late-bound classes: most of their members are plain stores, entered
// with one line each as properties that read and write the field itself. The object must stay
// where it was made (the entries refer to its fields), which shared objects do.
class StoredMembers : public automation::DispatchTable {
protected:
    // A text, flag, 16-bit or byte field; a value that does not fit raises what its conversion
    // raises (13, 6) and leaves the field as it was.
    template <class T>
    void AddStored(std::string name, automation::DispId id, T& field) {
        AddProperty(
            std::move(name), id, [&field](auto) { return runtime::Variant(field); },
            [&field](auto, const runtime::Variant& value) { field = As<T>(value); });
    }

private:
    template <class T>
    static T As(const runtime::Variant& value) {
        if constexpr (std::is_same_v<T, std::string>) {
            return value.ToString();
        } else if constexpr (std::is_same_v<T, bool>) {
            return value.ToBool();
        } else if constexpr (std::is_same_v<T, int16_t>) {
            return value.ToInt16();
        } else {
            static_assert(std::is_same_v<T, uint8_t>, "a stored field is a text, flag, 16-bit or byte");
            return value.ToByte();
        }
    }
};

// Optional arguments of the late-bound members: left out (or passed as Missing) they take the
// member's default.
namespace late_args {

inline std::string Text(std::span<runtime::Variant> args, size_t index) {
    const runtime::Variant value = lns_access::OptionalArgument(args, index);
    return value.IsMissing() ? std::string() : value.ToString();
}

inline bool Flag(std::span<runtime::Variant> args, size_t index) {
    const runtime::Variant value = lns_access::OptionalArgument(args, index);
    return value.IsMissing() ? false : value.ToBool();
}

}  // namespace late_args
