#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "platform/automation/dispatch.h"
#include "platform/runtime/variant.h"

// How the library reaches the LNS objects it is handed: by member name, late-bound, so any object
// with the members (the object server's, or a caller's own) can be passed.
namespace lns_access {

// Member `name` of the object in `object` (91 when it holds none, 438 when it lacks the member).
runtime::Variant Late(const runtime::Variant& object, std::string_view name,
                        std::vector<runtime::Variant>&& args = {});

// Argument `index` of a late-bound call, or a Missing value when the caller passed fewer.
runtime::Variant OptionalArgument(std::span<runtime::Variant> args, size_t index);

// The caller's variable for an out-argument, or null when the caller left it out.
runtime::Variant* OutArgument(std::span<runtime::Variant> args, size_t index);

}  // namespace lns_access
