/*
 * Finds a device template by program id with a linear search of a late-bound collection, and
 * exposes that search to automation callers as one method.
 */
#include "libs/lnsutils/KD_DeviceTemplate.h"

#include "libs/lnsutils/late_access.h"

using lns_access::Late;
using runtime::Variant;

KD_DeviceTemplate::KD_DeviceTemplate() {
    AddMethod("KdGetDeviceTemplateByProgramId", 7, [this](auto args) {
        return KdGetDeviceTemplateByProgramId(automation::Argument(args, 0).ToString(),
                                              automation::Argument(args, 1));
    });
}

Variant KD_DeviceTemplate::KdGetDeviceTemplateByProgramId(const std::string& program_id,
                                                          const Variant& device_templates) {
    const int32_t count = Late(device_templates, "Count").ToInt32();
    // Items run from 1 to Count, so an empty collection goes straight to the Nothing result.
    for (int32_t i = 1; i <= count; ++i) {
        Variant candidate = Late(device_templates, "Item", {Variant(i)});
        if (Late(candidate, "ProgramId").ToString() == program_id) return candidate;
    }
    // Nothing (a null object) rather than Empty, so callers can test the result as an object
    // reference.
    return Variant(nullptr);
}
