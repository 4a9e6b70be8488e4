/*
 * Registers a factory that creates a fresh VQ_KbdUtl under its prog id and class id.
 */
#include <memory>

#include "libs/kbdutl/VQ_KbdUtl.h"
#include "platform/automation/class_table.h"

void RegisterKbdUtlClass() {
    automation::RegisterClass(VQ_KbdUtl::kProgId, VQ_KbdUtl::kClassId,
                              [] { return std::make_shared<VQ_KbdUtl>(); });
}
