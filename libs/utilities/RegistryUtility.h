#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/object.h"

// The registry object every program and library keeps one of: string values read with a
// default, written, subkeys listed one by one, keys deleted with everything below them.
//
// The hive is the number an automation caller passes: HKEY_LOCAL_MACHINE (&H80000002) or
// HKEY_CLASSES_ROOT (&H80000000), as a signed Long or its unsigned reading. Another hive, or a
// key path with an empty or ".." component, raises runtime::AutomationError 5 (invalid
// procedure call) with a text naming the path; so does deleting a hive root or a first-level
// key such as "SOFTWARE".
class RegistryUtility : public runtime::Object {
public:
    // Where a subkey listing stands between FirstSubkey and NextSubkey; the caller keeps it.
    struct SubkeyEnumeration {
        std::vector<std::string> names;
        size_t next = 0;
    };

    // The value `valueName` of `key`, or of `key`\`subkey` when `subkey` is not empty; the empty
    // value name is the key's default value. `fallback` when the key or the value is absent.
    std::string ReadString(int64_t hive, std::string_view key, std::string_view subkey,
                           std::string_view valueName, std::string_view fallback) const;

    // Stores the value there, creating the key and the subkey when they are missing.
    void WriteString(int64_t hive, std::string_view key, std::string_view subkey,
                     std::string_view valueName, std::string_view value) const;

    // The first subkey name of `key`; the empty text when it has none or does not exist. The
    // names are taken at this call, in an order that ignores letter case, so that deleting the
    // keys found while walking the list neither skips nor repeats one.
    std::string FirstSubkey(int64_t hive, std::string_view key, SubkeyEnumeration& state) const;

    // The next name of the listing; the empty text after the last, and for a state that no
    // FirstSubkey started.
    std::string NextSubkey(SubkeyEnumeration& state) const;

    // Removes the key with its values and all its subkeys; an absent key is no error.
    void DeleteKey(int64_t hive, std::string_view key) const;

    // The folder of a path (the default folder of a dialog is taken from a stored path).
    std::string FolderOfPath(std::string_view path) const;
};

// The names RegistryUtility is created by through the automation class table.
inline constexpr std::string_view kRegistryUtilityProgId = "TorvaUtilities.RegistryUtility";
inline constexpr std::string_view kRegistryUtilityClassId = "{BF323CFB-7A26-463E-BFDB-136EFCB7FDE4}";

// Enters RegistryUtility in the automation class table; may be called any number of times.
void RegisterRegistryUtilityClass();
