#pragma once

#include <string>

#include "platform/automation/dispatch.h"
#include "platform/runtime/variant.h"

// Finds the device template of a network by its program id.
class KD_DeviceTemplate : public automation::DispatchTable {
public:
    KD_DeviceTemplate();

    // The first template of the collection, in position order, whose program id equals
    // `program_id` exactly (letter case counts); Nothing when none does. Errors of the LNS
    // calls reach the caller.
    runtime::Variant KdGetDeviceTemplateByProgramId(const std::string& program_id,
                                                    const runtime::Variant& device_templates);
};
