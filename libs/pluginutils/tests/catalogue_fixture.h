#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "libs/pluginutils/KD_AvtPlugIns.h"
#include "platform/registry/registry.h"
#include "platform/testing/temp_home.h"

// Registry fixtures with the catalogue's K/D/P/L layout.
namespace catalogue_fixture {

inline const std::string kK(KD_AvtPlugIns::kCatalogueKey);
inline const std::string kD(KD_AvtPlugIns::kDevicesKey);
inline const std::string kP(KD_AvtPlugIns::kPlugInsKey);
inline const std::string kL(KD_AvtPlugIns::kLcaPlugInsKey);

inline void Set(const std::string& key, const std::string& name, const std::string& value) {
    registry::WriteValue(registry::Hive::LocalMachine, key, name, value);
}

inline std::string Get(const std::string& key, const std::string& name) {
    return registry::ReadString(registry::Hive::LocalMachine, key, name, "<absent>");
}

inline std::string CatalogueFolder() {
    return (testing_support::SourceDir() / "tests" / "data" / "catalogue").string();
}

// A program registered as the local server of a ProgID.
inline void RegisterServer(const std::string& prog_id, const std::string& path) {
    const std::string clsid = "{" + prog_id + "-CLSID}";
    registry::WriteValue(registry::Hive::ClassesRoot, prog_id + "\\Clsid", "", clsid);
    registry::WriteValue(registry::Hive::ClassesRoot, "Clsid\\" + clsid + "\\LocalServer32", "", path);
}

// The fake plug-in program built beside the tests.
inline std::string FakePlugIn() { return PLUGINUTILS_FAKE_PLUGIN; }

// Waits (up to five seconds) until the key exists; true when it does.
inline bool WaitForKey(const std::string& key) {
    for (int i = 0; i < 500; ++i) {
        if (registry::KeyExists(registry::Hive::LocalMachine, key)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

}  // namespace catalogue_fixture
