/*
 * Late forwards a named member read to the object's dispatch interface. The two argument helpers
 * read a late-bound call's optional arguments and out-arguments by their position.
 */
#include "libs/lnsutils/late_access.h"

namespace lns_access {

runtime::Variant Late(const runtime::Variant& object, std::string_view name,
                        std::vector<runtime::Variant>&& args) {
    return automation::DispatchOf(object)->Get(name, std::move(args));
}

runtime::Variant OptionalArgument(std::span<runtime::Variant> args, size_t index) {
    return index < args.size() ? args[index] : runtime::Variant::Missing();
}

runtime::Variant* OutArgument(std::span<runtime::Variant> args, size_t index) {
    // A Missing value counts as left out, so the callee writes nothing back for it.
    if (index >= args.size() || args[index].IsMissing()) return nullptr;
    return &args[index];
}

}  // namespace lns_access
