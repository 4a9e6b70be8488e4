/*
 * Registers each of the library's eight creatable classes in the automation class table under a
 * "KD_LnsUtils." name and a braced class id. Each comes with a factory that builds a new shared
 * instance on each creation.
 */
#include "libs/lnsutils/classes.h"

#include <memory>

#include "libs/lnsutils/KD_AppDevice.h"
#include "libs/lnsutils/KD_ChangeNvType.h"
#include "libs/lnsutils/KD_CompApp.h"
#include "libs/lnsutils/KD_DevInfoWindow.h"
#include "libs/lnsutils/KD_DeviceTemplate.h"
#include "libs/lnsutils/KD_Extension.h"
#include "libs/lnsutils/KD_General.h"
#include "libs/lnsutils/KD_NvTypes.h"
#include "platform/automation/class_table.h"

// Each class of the library adds its own line here.
void RegisterKdLnsUtilsClasses() {
    // Each creation gets its own object, so per-instance state such as the catalogue a KD_NvTypes
    // attaches is not shared between created objects. Every line pairs one name with one id, and
    // every id here is distinct.
    automation::RegisterClass("KD_LnsUtils.KD_General", "{5D0C7A12-3B41-4E8F-9A27-61C4B0D8E301}",
                              [] { return std::make_shared<KD_General>(); });
    automation::RegisterClass("KD_LnsUtils.KD_NvTypes", "{5D0C7A12-3B41-4E8F-9A27-61C4B0D8E302}",
                              [] { return std::make_shared<KD_NvTypes>(); });
    automation::RegisterClass("KD_LnsUtils.KD_ChangeNvType", "{5D0C7A12-3B41-4E8F-9A27-61C4B0D8E303}",
                              [] { return std::make_shared<KD_ChangeNvType>(); });
    // The next five ids share one stem and differ only in their last two digits, as the first
    // three share theirs.
    automation::RegisterClass("KD_LnsUtils.KD_DevInfoWindow", "{6C1E2A40-3B7D-4F52-9A61-0E4D2C9B7A01}",
                              [] { return std::make_shared<KD_DevInfoWindow>(); });
    automation::RegisterClass("KD_LnsUtils.KD_CompApp", "{6C1E2A40-3B7D-4F52-9A61-0E4D2C9B7A02}",
                              [] { return std::make_shared<KD_CompApp>(); });
    automation::RegisterClass("KD_LnsUtils.KD_AppDevice", "{6C1E2A40-3B7D-4F52-9A61-0E4D2C9B7A03}",
                              [] { return std::make_shared<KD_AppDevice>(); });
    automation::RegisterClass("KD_LnsUtils.KD_DeviceTemplate", "{6C1E2A40-3B7D-4F52-9A61-0E4D2C9B7A04}",
                              [] { return std::make_shared<KD_DeviceTemplate>(); });
    automation::RegisterClass("KD_LnsUtils.KD_Extension", "{6C1E2A40-3B7D-4F52-9A61-0E4D2C9B7A05}",
                              [] { return std::make_shared<KD_Extension>(); });
}
