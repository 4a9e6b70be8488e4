#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/automation/dispatch.h"

// Object helpers of the library: the walk up an LNS object's Parent chain and the cut of a
// subsystem path. Holds nothing.
class KD_General : public automation::DispatchTable {
public:
    KD_General();

    runtime::ObjectRef KdGetParentObject(const runtime::ObjectRef& LnsObject, int16_t ClassId) const;
    std::string KdStripSystemName(std::string_view Path) const;
};
