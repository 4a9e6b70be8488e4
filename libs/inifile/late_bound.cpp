/*
 * Converts between the library's values and the runtime's automation values. Lists become new
 * runtime collections, and optional or out arguments are looked up by position, where a missing
 * one is treated like one the caller left out.
 */
#include "libs/inifile/late_bound.h"

#include "platform/runtime/collection.h"

namespace late_bound {

runtime::Variant TextCollection(const TextListRef& list) {
    // A null list becomes Nothing, not an empty collection, so clients can tell "no list" from
    // "empty list".
    if (!list) return runtime::Variant(nullptr);
    auto collection = std::make_shared<runtime::Collection>();
    for (const auto& text : *list) collection->Add(runtime::Variant(text));
    return runtime::Variant(collection);
}

runtime::Variant NumberCollection(const std::vector<int32_t>& numbers) {
    // A number list always gives a collection, which is empty for no numbers.
    auto collection = std::make_shared<runtime::Collection>();
    for (const int32_t number : numbers) collection->Add(runtime::Variant(number));
    return runtime::Variant(collection);
}

int16_t OptionalInteger(std::span<runtime::Variant> args, size_t index, int16_t fallback) {
    // An index past the end of args and an explicit Missing both give the fallback.
    if (args.size() <= index || args[index].IsMissing()) return fallback;
    return args[index].ToInt16();
}

runtime::Variant* OutArgument(std::span<runtime::Variant> args, size_t index) {
    if (args.size() <= index || args[index].IsMissing()) return nullptr;
    // The pointer points into args, so it is valid only while the caller's argument array lives.
    return &args[index];
}

}  // namespace late_bound
