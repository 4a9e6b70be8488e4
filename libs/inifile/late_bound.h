#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "libs/inifile/ini_types.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/variant.h"

// How the library's late-bound members read their arguments and hand back their results.
namespace late_bound {

// A list of texts or numbers as an automation collection; Nothing for no list at all.
runtime::Variant TextCollection(const TextListRef& list);
runtime::Variant NumberCollection(const std::vector<int32_t>& numbers);

// An optional 16-bit argument: fallback when the caller left it out.
int16_t OptionalInteger(std::span<runtime::Variant> args, size_t index, int16_t fallback);

// The caller's variable for an out-argument, or null when the caller left it out.
runtime::Variant* OutArgument(std::span<runtime::Variant> args, size_t index);

// The object an argument must hold: 91 for Nothing, 13 for an object of another class.
template <class T>
std::shared_ptr<T> RequiredObject(const runtime::Variant& value) {
    auto object = runtime::ObjectAs<T>(value);
    if (!object) runtime::Raise(runtime::err::ObjectNotSet);
    return object;
}

}  // namespace late_bound
