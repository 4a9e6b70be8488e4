#include "platform/registry/hive.h"

namespace registry {

std::optional<Hive> HiveFromNumber(int64_t number) {
    // A Long arrives sign-extended; its unsigned reading is the same hive.
    if (number < -0x80000000LL) return std::nullopt;
    if (number < 0) number += 0x100000000LL;
    if (number == kHkeyLocalMachine) return Hive::LocalMachine;
    if (number == kHkeyClassesRoot) return Hive::ClassesRoot;
    return std::nullopt;
}

std::string HiveName(Hive hive) {
    return hive == Hive::ClassesRoot ? "HKEY_CLASSES_ROOT" : "HKEY_LOCAL_MACHINE";
}

}  // namespace registry
