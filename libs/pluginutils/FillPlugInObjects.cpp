// The plug-in list: one record per command of every installed catalogue program.
#include "libs/pluginutils/KD_AvtPlugIns.h"
#include "libs/pluginutils/M_Registry.h"
#include "libs/pluginutils/shared_objects.h"
#include "libs/utilities/FileUtility.h"
#include "libs/utilities/RegistryUtility.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/text_case.h"

namespace {

// "DefaultApp": True when empty or not 0 (a number too large to read is not 0 either).
bool DefaultFlag(const std::string& text) {
    // An empty value leaves the command marked as default.
    if (text.empty()) return true;
    try {
        return runtime::Val(text) != 0;
    } catch (const runtime::AutomationError&) {
        return true;
    }
}

}  // namespace

std::string KD_AvtPlugIns::GetPlugInValue(std::string_view PlugInKey, std::string_view ValueName,
                                          int16_t CommandIndex) {
    auto& reg = shared_objects::Registry();
    const auto hklm = shared_objects::LocalMachine();
    auto read = [&](const std::string& name) {
        return reg.ReadString(hklm, kPlugInsKey, PlugInKey, name, "");
    };
    const int16_t language = GetLanguage();
    // Language 1000 gives suffix "1", and command index 2 gives "_2". Index 0 and language 0 add
    // nothing.
    const std::string lang_suffix = language > 0 ? std::to_string(language / 1000) : "";
    const std::string index_suffix = CommandIndex > 0 ? "_" + std::to_string(CommandIndex) : "";
    const std::string name(ValueName);
    // "Name" is matched case-insensitively. It tries the language form first: "Name1_2" falls back
    // to "Name_2", never to plain "Name".
    if (runtime::LCase(ValueName) == "name") {
        std::string value = read(name + lang_suffix + index_suffix);
        return value.empty() ? read(name + index_suffix) : value;
    }
    // Other values fall back from the indexed name to the plain one, so "CommandId_2" falls back
    // to "CommandId".
    std::string value = read(name + index_suffix);
    return value.empty() ? read(name) : value;
}

std::string KD_AvtPlugIns::GetLcaPlugInValue(std::string_view ProgId,
                                             std::string_view ValueName) const {
    auto& reg = shared_objects::Registry();
    const auto hklm = shared_objects::LocalMachine();
    RegistryUtility::SubkeyEnumeration walk;
    // Each LCA plug-in subkey's default value is compared exactly with the ProgId, and the first
    // match answers. An empty ValueName reads that default value, which is how FillPlugInObjects
    // tests for registration.
    for (std::string key = reg.FirstSubkey(hklm, kLcaPlugInsKey, walk); !key.empty();
         key = reg.NextSubkey(walk)) {
        if (reg.ReadString(hklm, kLcaPlugInsKey, key, "", "") == ProgId) {
            return reg.ReadString(hklm, kLcaPlugInsKey, key, ValueName, "");
        }
    }
    return {};
}

void KD_AvtPlugIns::AddPlugInRecords(KD_PlugIns& list, const std::string& key,
                                     const std::string& prog_id, const std::string& exe) {
    // Command 0 uses unsuffixed names and later ones "_1", "_2" and so on. The first command
    // without a name ends the list.
    for (int16_t b = 0; b < 32767; ++b) {
        const std::string name = GetPlugInValue(key, "Name", b);
        if (name.empty()) break;
        auto record = list.Add();
        record->PlugInName = name;
        record->RegisteredServer = prog_id;
        record->PlugInFilename = exe;
        record->PlugInIniFileName = PlugInIniFileNameOf(exe);
        record->CommandId = GetPlugInValue(key, "CommandId", b);
        record->ComponentClassId = GetPlugInValue(key, "ComponentClassId", b);
        record->Default = DefaultFlag(GetPlugInValue(key, "DefaultApp", b));
        record->ManufacturerId = GetPlugInValue(key, "ManufacturerId", b);
        // The LCA values belong to the program, so every command record of the same program gets
        // the same four values.
        record->Scope = GetLcaPlugInValue(prog_id, "Scope");
        record->Description = GetLcaPlugInValue(prog_id, "Description");
        record->Version = GetLcaPlugInValue(prog_id, "Version");
        record->PlugInRegName = GetLcaPlugInValue(prog_id, "Name");
    }
}

std::shared_ptr<KD_PlugIns> KD_AvtPlugIns::FillPlugInObjects(KD_AvtPlugIns& Root) {
    auto list = std::make_shared<KD_PlugIns>();
    auto& reg = shared_objects::Registry();
    const auto hklm = shared_objects::LocalMachine();
    RegistryUtility::SubkeyEnumeration walk;
    for (std::string key = reg.FirstSubkey(hklm, kPlugInsKey, walk); !key.empty();
         key = reg.NextSubkey(walk)) {
        // Each PlugIns subkey's default value is the program id, and its registered local server
        // gives the executable.
        const std::string prog_id = reg.ReadString(hklm, kPlugInsKey, key, "", "");
        const std::string exe = M_Registry::GetLocalServerPath(prog_id);
        if (!shared_objects::Files().FileExists(exe)) continue;
        // An empty default value means no LCA entry matches this program id, so the program is
        // started to register itself in the current language.
        if (GetLcaPlugInValue(prog_id, "").empty()) {
            shared_objects::StartRegistration(exe, Root.GetLanguage());
        }
        // The executable is checked again after registration before its commands are listed.
        if (shared_objects::Files().FileExists(exe)) AddPlugInRecords(*list, key, prog_id, exe);
    }
    return list;
}
