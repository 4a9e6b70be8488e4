// Which device templates and LonMark objects a direct registration of scope 3 or 4 serves.
#include "libs/inifile/vq_inifil.h"
#include "libs/pluginutils/KD_AvtPlugIns.h"
#include "libs/pluginutils/KD_PlugInDeviceTemplates.h"
#include "libs/pluginutils/cRxtSupport.h"
#include "libs/pluginutils/shared_objects.h"
#include "libs/utilities/StringTokenizer.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/errors.h"

namespace {

// In scope 4, each line of this section is read as a template name, "=", and comma-separated
// LonMark object indices.
constexpr const char* kRegistrationSection = "LNS Registration 2.0";

// Text before the first "="; a line without one is taken whole.
std::string NameOfLine(std::string_view line) { return std::string(line.substr(0, line.find('='))); }

std::string ProgramIdOf(VQ_IniFil& ini, const std::string& dvt_name) {
    std::string program_id;
    // The program id is whatever this call writes, and stays empty when it writes nothing.
    ini.VqIniReadDvTEntry20(dvt_name, &program_id);
    return program_id;
}

// The template of a program id: the one already listed when the catalogue or the INI names the
// program id a second time, so that it is registered once; nullptr for a name that has no
// program id of 16 characters.
std::shared_ptr<KD_PlugInDeviceTemplate> TargetOf(KD_PlugInDeviceTemplates& targets, const std::string& id) {
    // A repeated id returns the existing template, so its indices accumulate instead of Add
    // raising on the duplicate key.
    if (targets.ContainsProgramId(id)) return targets.ItemByProgramId(id);
    return targets.Add(id);
}

bool Holds(const KD_PlugInLonmarkObjects& objects, int16_t index) {
    // Linear search through the 1-based Item, so duplicate indices are caught before they are
    // added.
    for (int32_t i = 1; i <= objects.Count(); ++i) {
        if (objects.Item(i)->RegIndex == index) return true;
    }
    return false;
}

}  // namespace

bool KD_PlugIn::IsProgramIdToInstall(std::string_view ProgramId, const KD_PlugInDevices& devices) {
    // An empty id never counts, even if a catalogue record has an empty program id.
    if (ProgramId.empty()) return false;
    const auto matches = devices.ItemsByProgramId(ProgramId);
    // One matching record with PlugInsHasToBeInstalled set is enough.
    for (const auto& item : *matches) {
        if (std::static_pointer_cast<KD_PlugInDevice>(item.ToObject())->PlugInsHasToBeInstalled) return true;
    }
    return false;
}

void KD_PlugIn::ReadLnsRegistration20(bool Filter) {
    VQ_IniFil ini;
    // Root raises ObjectNotSet when the list or root is gone; a root without a device list raises
    // the same below.
    const auto devices = Root()->PlugInDevices();
    if (!devices) {
        throw runtime::AutomationError(runtime::err::ObjectNotSet,
                                       "Object variable or With block variable not set", "KD_PlugIn");
    }
    // Dropped first so each call rebuilds from nothing; DeviceTemplates() creates a fresh empty
    // list on its next use.
    device_templates_.reset();
    // With Filter false every id is admitted; with true, only ids that some catalogue record marks
    // for installation.
    auto admitted = [&](const std::string& id) { return !Filter || IsProgramIdToInstall(id, *devices); };

    // The device configuration application takes its targets from the whole catalogue and never
    // opens its INI.
    if (RegisteredServer == cRxtSupport::kDevConfigProgId) {
        std::vector<std::string> ids;
        for (int32_t i = 1; i <= devices->Count(); ++i) ids.push_back(devices->Item(i)->ProgramId);
        for (const auto& id : ids) {
            if (admitted(id)) TargetOf(*DeviceTemplates(), id);
        }
        return;
    }
    ini.IniFilename(PlugInIniFileName);
    // The command number for the exception checks.
    const int16_t command = runtime::CInt(runtime::Val(CommandId));
    const double scope = runtime::Val(Scope);
    // An exact match on the parsed number; any other scope leaves the target list unset.
    if (scope == 3) {
        const auto used_names = ini.VqIniGetDvtNamesUsedInPlugInIniFile20();
        for (const auto& used : *used_names) {
            const std::string id = ProgramIdOf(ini, NameOfLine(used));
            // Index 0 asks about the template as a whole, and a registration exception drops it.
            if (admitted(id) && !ini.VqIniIsPlugInRegException10(command, id, 0)) TargetOf(*DeviceTemplates(), id);
        }
    } else if (scope == 4) {
        auto& tokens = shared_objects::Tokenizer();
        const auto lines = ini.GetSectionValuesEx(kRegistrationSection);
        for (const auto& line : *lines) {
            const std::string id = ProgramIdOf(ini, NameOfLine(line));
            if (!admitted(id)) continue;
            // A line whose template name has no program id is read past, as scope 3 does.
            const auto target = TargetOf(*DeviceTemplates(), id);
            if (!target) continue;
            // Text after the last "=": for "T1=1,3,3" it is "1,3,3".
            const std::string indices = line.substr(line.rfind('=') + 1);
            // Tokens are taken from 1 and stop at the first empty one, so "1,3,3" adds objects 1
            // and 3 once each, and "1,,3" stops after 1.
            for (int16_t n = 1; n < 32767; ++n) {
                const std::string token = tokens.GetToken(indices, n, ",");
                if (token.empty()) break;
                const int16_t index = runtime::CInt(runtime::Val(token));
                if (!ini.VqIniIsPlugInRegException10(command, id, index) && !Holds(*target->LonmarkObjects, index)) {
                    target->LonmarkObjects->Add(index);
                }
            }
            // A template left with no index is removed, so scope 4 never registers a template
            // without objects.
            if (target->LonmarkObjects->Count() == 0) DeviceTemplates()->RemoveByProgramId(id);
        }
    }
}
