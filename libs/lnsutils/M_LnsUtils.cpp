#include "libs/lnsutils/M_LnsUtils.h"

#include <exception>
#include <optional>

#include "libs/utilities/StringTokenizer.h"
#include "platform/automation/dispatch.h"

namespace M_LnsUtils {
namespace {

std::optional<int16_t> ClassIdOf(const runtime::ObjectRef& object) {
    try {
        return automation::DispatchOf(runtime::Variant(object))->Get("ClassId").ToInt16();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

runtime::ObjectRef FindParentByClassId(const runtime::ObjectRef& object, int16_t class_id) {
    runtime::ObjectRef current = object;
    for (;;) {
        const auto current_class = ClassIdOf(current);
        if (current_class == class_id) break;
        bool failed = !current_class;
        try {
            current = automation::DispatchOf(runtime::Variant(current))->Get("Parent").ToObject();
        } catch (const std::exception&) {
            failed = true;
        }
        if (failed) break;
    }
    const auto found_class = ClassIdOf(current);
    if (!found_class || *found_class == class_id) return current;
    return nullptr;
}

std::string StripSystemName(std::string_view path) {
    static thread_local const StringTokenizer tokenizer;
    const std::string system = tokenizer.GetToken(path, 1, ".");
    if (system.size() >= path.size()) return {};
    return std::string(path.substr(system.size() + 1));
}

}  // namespace M_LnsUtils
