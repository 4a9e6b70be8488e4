#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "libs/lnsutils/late_access.h"
#include "platform/automation/dispatch.h"
#include "platform/runtime/variant.h"

// The base of the library's late-bound classes: most of their members are plain stores, entered
// with one line each as properties that read and write the field itself. The object must stay
// where it was made (the entries refer to its fields), which shared objects do.
class StoredMembers : public automation::DispatchTable {
protected:
    void AddStored(std::string name, automation::DispId id, std::string& field) {
        AddProperty(
            std::move(name), id, [&field](auto) { return runtime::Variant(field); },
            [&field](auto, const runtime::Variant& value) { field = value.ToString(); });
    }
    void AddStored(std::string name, automation::DispId id, bool& field) {
        AddProperty(
            std::move(name), id, [&field](auto) { return runtime::Variant(field); },
            [&field](auto, const runtime::Variant& value) { field = value.ToBool(); });
    }
    void AddStored(std::string name, automation::DispId id, int16_t& field) {
        AddProperty(
            std::move(name), id, [&field](auto) { return runtime::Variant(field); },
            [&field](auto, const runtime::Variant& value) { field = value.ToInt16(); });
    }
    void AddStored(std::string name, automation::DispId id, uint8_t& field) {
        AddProperty(
            std::move(name), id, [&field](auto) { return runtime::Variant(field); },
            [&field](auto, const runtime::Variant& value) { field = value.ToByte(); });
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
