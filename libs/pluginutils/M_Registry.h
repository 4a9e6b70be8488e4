#pragma once

#include <string>
#include <string_view>

#include "platform/registry/hive.h"

// The program file of a registered local automation server, and the registry reads it rests
// on. Registry faults are never reported here: a missing or unreadable key gives the default.
namespace M_Registry {

// The default value of HKEY_CLASSES_ROOT\Clsid\<class id>\LocalServer32, where the class id
// is the default value of HKEY_CLASSES_ROOT\<ProgID>\Clsid; returned as the registry holds it
// (quotes and arguments included); "" when either is missing.
std::string GetLocalServerPath(std::string_view ProgID);

// The default value of <KeyPath>\<SubKey> under the root; `Default` when it cannot be read.
std::string GetKeyValue(registry::Hive RootKey, std::string_view KeyPath, std::string_view SubKey,
                        std::string_view Default);

// True with the value when the default value of <KeyPath>\<SubKey> exists and is not empty;
// False for a missing key or value, an empty value, or a path the registry refuses.
bool QueryKeyValue(registry::Hive RootKey, std::string_view KeyPath, std::string_view SubKey,
                   std::string& Value);

}  // namespace M_Registry
