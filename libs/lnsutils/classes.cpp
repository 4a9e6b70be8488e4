#include "libs/lnsutils/classes.h"

#include <memory>

#include "libs/lnsutils/KD_ChangeNvType.h"
#include "libs/lnsutils/KD_General.h"
#include "libs/lnsutils/KD_NvTypes.h"
#include "platform/automation/class_table.h"

// Each class of the library adds its own line here.
void RegisterKdLnsUtilsClasses() {
    automation::RegisterClass("KD_LnsUtils.KD_General", "{5D0C7A12-3B41-4E8F-9A27-61C4B0D8E301}",
                              [] { return std::make_shared<KD_General>(); });
    automation::RegisterClass("KD_LnsUtils.KD_NvTypes", "{5D0C7A12-3B41-4E8F-9A27-61C4B0D8E302}",
                              [] { return std::make_shared<KD_NvTypes>(); });
    automation::RegisterClass("KD_LnsUtils.KD_ChangeNvType", "{5D0C7A12-3B41-4E8F-9A27-61C4B0D8E303}",
                              [] { return std::make_shared<KD_ChangeNvType>(); });
}
