/*
 * Registers the library's three creatable classes in the automation class table, each under its
 * ProgID and class ID, with a factory that returns a new shared object on every creation request.
 */
#include "libs/pluginutils/classes.h"

#include "libs/pluginutils/KD_AvtPlugIns.h"
#include "libs/pluginutils/cRegResult.h"
#include "libs/pluginutils/cRxtSupport.h"
#include "platform/automation/class_table.h"

void RegisterPlugInUtilsClasses() {
    automation::RegisterClass(kRegResultProgId, kRegResultClassId,
                              [] { return std::make_shared<cRegResult>(); });
    automation::RegisterClass(kAvtPlugInsProgId, kAvtPlugInsClassId,
                              [] { return std::make_shared<KD_AvtPlugIns>(); });
    automation::RegisterClass(kRxtSupportProgId, kRxtSupportClassId,
                              [] { return std::make_shared<cRxtSupportObject>(); });
}
