#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/registry/hive.h"

// The registry: keys under two hives, each key with string values and subkeys. Key paths use
// "\" as the only separator and are compared without regard to letter case; a key keeps the
// case in which it was first written. The value name "" is the key's default value.
//
// Every call works on $TORVA_HOME/registry.db, which several processes share. A path with an
// empty or ".." component raises runtime::AutomationError with runtime::err::InvalidCall; so
// does an operation the hive root does not allow. A failing registry file raises
// store::kStoreError with the database's text.
namespace registry {

// The value, or nothing when the key or the value is absent.
std::optional<std::string> ReadValue(Hive hive, std::string_view key, std::string_view name);
// The value, or `fallback` when the key or the value is absent.
std::string ReadString(Hive hive, std::string_view key, std::string_view name,
                       std::string_view fallback);
// Stores the value, creating the key and every key above it that is missing. The hive root
// holds no values.
void WriteValue(Hive hive, std::string_view key, std::string_view name, std::string_view value);
// Stores several values of one key together: all of them or, when anything fails, none.
void WriteValues(Hive hive, std::string_view key,
                 const std::vector<std::pair<std::string, std::string>>& values);
// True for an existing key; the hive root ("") always exists.
bool KeyExists(Hive hive, std::string_view key);
// Names of the key's subkeys, ordered without regard to case; empty for an absent key.
std::vector<std::string> Subkeys(Hive hive, std::string_view key);
// Names of the key's values, ordered without regard to case; empty for an absent key.
std::vector<std::string> ValueNames(Hive hive, std::string_view key);
// Removes the value; nothing happens when it is absent.
void DeleteValue(Hive hive, std::string_view key, std::string_view name);
// Removes the key with all its subkeys and values; nothing happens when it is absent. The hive
// root and the first-level keys (such as "SOFTWARE") are refused, because every program's keys
// live below them.
void DeleteKey(Hive hive, std::string_view key);

}  // namespace registry
