#include "libs/utilities/PlugInRegistrar.h"

#include <memory>

#include "platform/automation/class_table.h"
#include "platform/registry/registry.h"
#include "platform/runtime/errors.h"

namespace {

// The project name becomes one key below the plug-ins key, never a path of its own.
bool UsableKeyName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find('\\') == std::string_view::npos && name.find('/') == std::string_view::npos;
}

std::string EntryKey(std::string_view project) {
    return std::string(PlugInRegistrar::kPlugInsKey) + "\\" + std::string(project);
}

}  // namespace

bool PlugInRegistrar::WriteEntry() {
    if (!UsableKeyName(ProjectName) || ClassName.empty()) return false;
    const std::string key = EntryKey(ProjectName);
    const auto hive = registry::Hive::LocalMachine;
    registry::WriteValue(hive, key, "", ProjectName + "." + ClassName);
    registry::WriteValue(hive, key, "Name", PlugInName);
    registry::WriteValue(hive, key, "Description", Description);
    registry::WriteValue(hive, key, "Version", PlugInVersion);
    registry::WriteValue(hive, key, "Scope", ScopeText);
    registry::WriteValue(hive, key, "LcaVersion", LcaVersion);
    registry::WriteValue(hive, key, "Manufacturer", ManufacturerName);
    return true;
}

void PlugInRegistrar::RemoveEntry() {
    if (!UsableKeyName(ProjectName)) {
        runtime::Raise(runtime::err::InvalidCall,
                       "\"" + ProjectName + "\" does not name a plug-in entry", "PlugInRegistrar");
    }
    registry::DeleteKey(registry::Hive::LocalMachine, EntryKey(ProjectName));
}

void RegisterPlugInRegistrarClass() {
    automation::RegisterClass(kPlugInRegistrarProgId, kPlugInRegistrarClassId,
                              [] { return std::make_shared<PlugInRegistrar>(); });
}
