#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace registry {

// The two hives the programs use. Their numbers are fixed: they are stored in the registry file.
enum class Hive { LocalMachine = 0, ClassesRoot = 1 };

// The numbers by which automation callers name the hives (Long values with the top bit set).
inline constexpr int64_t kHkeyClassesRoot = 0x80000000LL;
inline constexpr int64_t kHkeyLocalMachine = 0x80000002LL;

// The hive an automation caller means; accepts a number as a signed Long (-2147483646) or as
// its unsigned reading (2147483650). Nothing for any other hive.
std::optional<Hive> HiveFromNumber(int64_t number);

// "HKEY_LOCAL_MACHINE" or "HKEY_CLASSES_ROOT", for error texts.
std::string HiveName(Hive hive);

}  // namespace registry
