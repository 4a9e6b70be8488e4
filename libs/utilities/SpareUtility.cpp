/*
 * Enters SpareUtility in the automation class table; the factory makes a new SpareUtility on each
 * call.
 */
#include "libs/utilities/SpareUtility.h"

#include <memory>

#include "platform/automation/class_table.h"

void RegisterSpareUtilityClass() {
    automation::RegisterClass(kSpareUtilityProgId, kSpareUtilityClassId,
                              [] { return std::make_shared<SpareUtility>(); });
}
