#include "libs/pluginutils/M_Registry.h"

#include "platform/registry/registry.h"
#include "platform/runtime/errors.h"

namespace M_Registry {

bool QueryKeyValue(registry::Hive RootKey, std::string_view KeyPath, std::string_view SubKey,
                   std::string& Value) {
    std::string path(KeyPath);
    if (!SubKey.empty()) path += "\\" + std::string(SubKey);
    try {
        auto read = registry::ReadValue(RootKey, path, "");
        // An empty default value counts as unset, as a size query of 0 bytes does.
        if (!read || read->empty()) return false;
        Value = *read;
        return true;
    } catch (const runtime::AutomationError&) {
        // A ProgID or class id from outside may not form a key path at all.
        return false;
    }
}

std::string GetKeyValue(registry::Hive RootKey, std::string_view KeyPath, std::string_view SubKey,
                        std::string_view Default) {
    std::string value;
    if (QueryKeyValue(RootKey, KeyPath, SubKey, value)) return value;
    return std::string(Default);
}

std::string GetLocalServerPath(std::string_view ProgID) {
    if (ProgID.empty()) return {};
    const std::string clsid = GetKeyValue(registry::Hive::ClassesRoot, ProgID, "Clsid", "");
    if (clsid.empty()) return {};
    return GetKeyValue(registry::Hive::ClassesRoot, "Clsid\\" + clsid, "LocalServer32", "");
}

}  // namespace M_Registry
