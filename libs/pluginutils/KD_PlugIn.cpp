/*
 * Reads the plug-in's 1.0 INI and reaches the catalogue root. Root walks from the holding list to
 * that list's parent and raises ObjectNotSet when either link is gone. DeviceTemplates creates its
 * list lazily. Both INI readers open PlugInIniFileName afresh on every call.
 */
#include "libs/pluginutils/KD_PlugIn.h"

#include "libs/inifile/vq_inifil.h"
#include "libs/pluginutils/KD_AvtPlugIns.h"
#include "libs/pluginutils/KD_PlugInDeviceTemplates.h"
#include "platform/runtime/errors.h"

namespace {

constexpr const char* kTemplates10 = "Device Templates 1.0";

}  // namespace

std::shared_ptr<KD_AvtPlugIns> KD_PlugIn::Root() const {
    const auto list = Parent();
    auto root = list ? list->Parent() : nullptr;
    if (!root) {
        throw runtime::AutomationError(runtime::err::ObjectNotSet,
                                       "Object variable or With block variable not set", "KD_PlugIn");
    }
    return root;
}

std::shared_ptr<KD_PlugInDeviceTemplates> KD_PlugIn::DeviceTemplates() {
    if (!device_templates_) device_templates_ = std::make_shared<KD_PlugInDeviceTemplates>();
    return device_templates_;
}

bool KD_PlugIn::IsPlugInIni10() const {
    VQ_IniFil ini;
    ini.IniFilename(PlugInIniFileName);
    // Only the first entry is checked, so a file whose list starts at DeviceTemplate_2 does not
    // count as 1.0.
    return !ini.VqIniGetString(kTemplates10, "DeviceTemplate_1", 1).empty();
}

void KD_PlugIn::ReadSupportedProgIds10() {
    VQ_IniFil ini;
    ini.IniFilename(PlugInIniFileName);
    std::string list;
    // Reads DeviceTemplate_1, _2 and so on up to the first empty value, so any gap ends the list.
    for (int n = 1; n < 32767; ++n) {
        const std::string id = ini.VqIniGetString(kTemplates10, "DeviceTemplate_" + std::to_string(n), 1);
        if (id.empty()) break;
        list += id + ",";
    }
    // Drops the trailing comma, so ids A and B give "A,B," and then "A,B". With no entries,
    // SupportedProgIds becomes empty.
    if (!list.empty()) list.pop_back();
    SupportedProgIds = list;
}
