#pragma once

#include <chrono>
#include <cstdlib>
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

// The host's test plug-in program: "/REG:" writes its LNS plug-in registry entry
// (TorvaTestPlugIn) and its language; it is also an out-of-process automation server.
inline std::string TestPlugIn() { return TEST_PLUGIN_PROGRAM; }
inline const std::string kTestPlugInEntry = kL + "\\TorvaTestPlugIn";

inline std::filesystem::path HostTestData() {
    return testing_support::SourceDir() / ".." / ".." / "framework" / "host" / "tests" / "data";
}

// The test plug-in's program folder with its INI file, for as long as the object lives.
class TestPlugInFolder {
public:
    TestPlugInFolder() {
        setenv("TORVA_PROGRAM_DIR", dir_.path().c_str(), 1);
        std::filesystem::copy_file(HostTestData() / "TorvaTestPlugIn.ini", IniFile());
    }
    ~TestPlugInFolder() { unsetenv("TORVA_PROGRAM_DIR"); }
    TestPlugInFolder(const TestPlugInFolder&) = delete;
    TestPlugInFolder& operator=(const TestPlugInFolder&) = delete;

    std::filesystem::path IniFile() const { return dir_.path() / "TorvaTestPlugIn.ini"; }

private:
    testing_support::TempDir dir_;
};

// Waits (up to five seconds) until the key exists; true when it does.
inline bool WaitForKey(const std::string& key) {
    for (int i = 0; i < 500; ++i) {
        if (registry::KeyExists(registry::Hive::LocalMachine, key)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

}  // namespace catalogue_fixture
