/*
 * Holds the plug-in's application-dependence flag and fills its command table. InitCommandTable
 * fills only slot 1, with the configure command for LonMark objects and a localized name and
 * description. IsAppDependent checks the plug-in INI entry for a device template.
 */
#include "plugins/constlight/constlight_declarations.h"

#include "framework/host/M_PlugIn_Declarations.h"
#include "framework/host/M_Resources.h"
#include "libs/inifile/vq_inifil.h"

namespace M_PlugInSpecific_Declarations {

// The program's device layer resets this flag to false through its callback.
bool gblnAppDependent = false;

namespace {

constexpr int32_t kConfigure = 13;
constexpr int16_t kLonMarkObject = 28;
constexpr int16_t kEachObjectOfEachTemplate = 4;
constexpr const char* kAppDependentKey = "AppDependent";

}  // namespace

void InitCommandTable() {
    using M_PlugIn_Declarations::gudtCommands;
    using M_Resources::gLoadResString;
    // Field order is enabled, command id, class id, scope, name, description; the texts come from
    // resources 1800 and 1801.
    gudtCommands(1) = {true, kConfigure, kLonMarkObject, kEachObjectOfEachTemplate, gLoadResString(1800, 1),
                       gLoadResString(1801, 1)};
}

bool IsAppDependent(const lns::DeviceTemplate& DeviceTemplate) {
    const auto& ini = M_PlugIn_Declarations::gobjIniFile;
    // Without a loaded INI object no template counts as application-dependent.
    if (!ini) return false;
    // Only an entry of exactly 1 counts; a missing entry or any other number gives false.
    return ini->VqIniGetCpIndex10(kAppDependentKey, kIniFileCpSection, DeviceTemplate) == 1;
}

}  // namespace M_PlugInSpecific_Declarations
