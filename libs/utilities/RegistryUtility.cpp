/*
 * Maps automation registry calls onto the platform registry. Each call turns the caller's hive
 * number into a registry::Hive with HiveOf, raising for any number HiveFromNumber does not map.
 * ReadString and WriteString join key and subkey through registry::ParseKeyPath. A subkey walk
 * spans FirstSubkey and NextSubkey, and the caller-held SubkeyEnumeration carries the names and
 * the position between them.
 */
#include "libs/utilities/RegistryUtility.h"

#include <cstdio>
#include <memory>

#include "platform/files/paths.h"
#include "platform/automation/class_table.h"
#include "platform/registry/key_path.h"
#include "platform/registry/registry.h"
#include "platform/runtime/errors.h"

namespace {

registry::Hive HiveOf(int64_t number) {
    if (auto hive = registry::HiveFromNumber(number)) return *hive;
    // Named as the caller wrote it: hexadecimal for a 32-bit number, decimal beyond.
    char text[32];
    // Example: the signed -2147483645 and the unsigned 2147483651 both pass this test and mask to
    // the same low 32 bits, so both are named "&H80000003".
    if (number >= -0x80000000LL && number < 0x100000000LL) {
        std::snprintf(text, sizeof text, "&H%llX",
                      static_cast<unsigned long long>(number) & 0xFFFFFFFFULL);
    } else {
        std::snprintf(text, sizeof text, "%lld", static_cast<long long>(number));
    }
    runtime::Raise(runtime::err::InvalidCall,
                   std::string("Unsupported registry hive ") + text +
                       "; HKEY_LOCAL_MACHINE and HKEY_CLASSES_ROOT are kept",
                   "RegistryUtility");
}

std::string KeyOf(std::string_view key, std::string_view subkey) {
    return registry::ParseKeyPath(key, subkey).Text();
}

}  // namespace

std::string RegistryUtility::ReadString(int64_t hive, std::string_view key,
                                        std::string_view subkey, std::string_view valueName,
                                        std::string_view fallback) const {
    return registry::ReadString(HiveOf(hive), KeyOf(key, subkey), valueName, fallback);
}

void RegistryUtility::WriteString(int64_t hive, std::string_view key, std::string_view subkey,
                                  std::string_view valueName, std::string_view value) const {
    registry::WriteValue(HiveOf(hive), KeyOf(key, subkey), valueName, value);
}

std::string RegistryUtility::FirstSubkey(int64_t hive, std::string_view key,
                                         SubkeyEnumeration& state) const {
    // A failed call leaves no half of an earlier listing behind.
    state = SubkeyEnumeration{};
    // All names are fetched at once, so keys deleted during the walk do not shift later positions;
    // if HiveOf raises, the state stays reset and NextSubkey returns "".
    state.names = registry::Subkeys(HiveOf(hive), key);
    // Going through NextSubkey moves next to 1 for the first name, and an empty list gives "".
    return NextSubkey(state);
}

std::string RegistryUtility::NextSubkey(SubkeyEnumeration& state) const {
    // A default-constructed state has no names and yields "" here; past the end, "" keeps coming
    // and next does not move.
    if (state.next >= state.names.size()) return std::string();
    return state.names[state.next++];
}

void RegistryUtility::DeleteKey(int64_t hive, std::string_view key) const {
    registry::DeleteKey(HiveOf(hive), key);
}

void RegisterRegistryUtilityClass() {
    automation::RegisterClass(kRegistryUtilityProgId, kRegistryUtilityClassId,
                              [] { return std::make_shared<RegistryUtility>(); });
}

std::string RegistryUtility::FolderOfPath(std::string_view path) const { return files::FolderOf(path); }
