/*
 * Holds the LNS helpers the library's classes share: a late-bound climb of the Parent chain by
 * ClassId, and the cut of the system name in front of a subsystem path.
 */
#include "libs/lnsutils/M_LnsUtils.h"

#include <optional>

#include "libs/lnsutils/late_access.h"
#include "platform/runtime/error_scope.h"

namespace M_LnsUtils {

runtime::Variant FindParentByClassId(const runtime::Variant& lns_object, int16_t class_id) {
    bool failed = false;
    const auto class_of = [&](const runtime::Variant& object) -> std::optional<int16_t> {
        int16_t id = 0;
        if (runtime::ResumeNext([&] { id = lns_access::Late(object, "ClassId").ToInt16(); }) != 0) {
            failed = true;
            return std::nullopt;
        }
        return id;
    };
    runtime::Variant current = lns_object;
    // A failed ClassId read gives no class, which never matches, so the loop body runs once more
    // and then stops on the failed flag.
    while (class_of(current) != class_id) {
        if (runtime::ResumeNext([&] { current = lns_access::Late(current, "Parent"); }) != 0) {
            failed = true;
        }
        if (failed) break;
    }
    const auto last = class_of(current);
    if (!last || *last == class_id) return current;
    return runtime::Variant(nullptr);
}

std::string StripSystemName(const std::string& path) {
    const auto dot = path.find('.');
    return dot == std::string::npos ? std::string() : path.substr(dot + 1);
}

}  // namespace M_LnsUtils
