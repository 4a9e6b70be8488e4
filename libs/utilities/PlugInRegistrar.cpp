/*
 * Writes and removes a plug-in's entry below kPlugInsKey in HKEY_LOCAL_MACHINE, and enters
 * PlugInRegistrar in the automation class table. WriteEntry and RemoveEntry both check ProjectName
 * with UsableKeyName before building the key with EntryKey, so the project name adds exactly one
 * key level below the plug-ins key.
 */
#include "libs/utilities/PlugInRegistrar.h"

#include <memory>

#include "platform/automation/class_table.h"
#include "platform/registry/registry.h"
#include "platform/runtime/errors.h"

namespace {

// The project name becomes one key below the plug-ins key, never a path of its own.
bool UsableKeyName(std::string_view name) {
    // Empty, "." and ".." are refused, as is any name holding either slash kind.
    return !name.empty() && name != "." && name != ".." &&
           name.find('\\') == std::string_view::npos && name.find('/') == std::string_view::npos;
}

std::string EntryKey(std::string_view project) {
    return std::string(PlugInRegistrar::kPlugInsKey) + "\\" + std::string(project);
}

}  // namespace

bool PlugInRegistrar::WriteEntry() {
    // An empty ClassName would leave a default value ending in "."; both checks come before any
    // registry call, so a false result leaves the registry as it was.
    if (!UsableKeyName(ProjectName) || ClassName.empty()) return false;
    const std::string key = EntryKey(ProjectName);
    // One write: a reader never finds an entry with some of its values missing.
    registry::WriteValues(registry::Hive::LocalMachine, key,
                          {{"", ProjectName + "." + ClassName},
                           {"Name", PlugInName},
                           {"Description", Description},
                           {"Version", PlugInVersion},
                           {"Scope", ScopeText},
                           {"LcaVersion", LcaVersion},
                           {"Manufacturer", ManufacturerName}});
    return true;
}

void PlugInRegistrar::RemoveEntry() {
    if (!UsableKeyName(ProjectName)) {
        // Unlike WriteEntry, a bad name raises instead of returning false, so no delete is issued
        // for any key but one child of the plug-ins key.
        runtime::Raise(runtime::err::InvalidCall,
                       "\"" + ProjectName + "\" does not name a plug-in entry", "PlugInRegistrar");
    }
    registry::DeleteKey(registry::Hive::LocalMachine, EntryKey(ProjectName));
}

void RegisterPlugInRegistrarClass() {
    automation::RegisterClass(kPlugInRegistrarProgId, kPlugInRegistrarClassId,
                              [] { return std::make_shared<PlugInRegistrar>(); });
}
