#include "libs/pluginutils/cRegResult.h"

#include "libs/pluginutils/KD_AvtPlugIns.h"
#include "platform/automation/class_table.h"
#include "platform/runtime/convert.h"

cRegResult::cRegResult() {
    AddProperty(
        "RegResult", 1, [this](auto) { return runtime::Variant(RegResult); },
        [this](auto, const runtime::Variant& value) { RegResult = runtime::CInt(value); });
}

void RegisterPlugInUtilsClasses() {
    automation::RegisterClass(kRegResultProgId, kRegResultClassId,
                              [] { return std::make_shared<cRegResult>(); });
    automation::RegisterClass(kAvtPlugInsProgId, kAvtPlugInsClassId,
                              [] { return std::make_shared<KD_AvtPlugIns>(); });
}
