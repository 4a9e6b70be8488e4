#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "libs/pluginutils/KD_PlugInDevices.h"
#include "libs/pluginutils/KD_PlugIns.h"
#include "libs/pluginutils/stored_members.h"

namespace lns {
class ObjectServer;
class Network;
class System;
}  // namespace lns

// The entry object of the catalogue library: the registration tool hands it the object server
// and the open network and asks it to read the catalogue of devices and plug-in commands from
// the registry (and the catalogue INI in the folder the registry names).
class KD_AvtPlugIns : public StoredMembers, public std::enable_shared_from_this<KD_AvtPlugIns> {
public:
    KD_AvtPlugIns() { EnterLateBoundMembers(); }

    static constexpr std::string_view kCatalogueKey = "SOFTWARE\\kivon\\arvento Register";
    static constexpr std::string_view kDevicesKey = "SOFTWARE\\kivon\\arvento Register\\Devices";
    static constexpr std::string_view kPlugInsKey = "SOFTWARE\\kivon\\arvento Register\\PlugIns";
    static constexpr std::string_view kLcaPlugInsKey = "SOFTWARE\\LonWorks\\LCA\\Plug-Ins";
    static constexpr std::string_view kCatalogueIni = "arventoReg.ini";

    std::shared_ptr<lns::ObjectServer> ObjectServer;
    std::shared_ptr<lns::Network> Network;

    std::shared_ptr<KD_PlugIns> PlugIns() const { return plugins_; }
    std::shared_ptr<KD_PlugInDevices> PlugInDevices() const { return devices_; }

    // Reads (every get) or writes the language code under "Options"; a value that is no 16-bit
    // number reads as 0.
    int16_t KdAvtPlugInLanguage();
    void KdAvtPlugInLanguage(int16_t language);

    void KdUpdatePlugInRegIfNecessary() {}

    // Rebuilds the device catalogue and the plug-in list, and starts every installed catalogue
    // program that has no entry in the LNS plug-in registry with "/REG:" and the language.
    void RefreshDeviceList();

    // The network's first system; 91 without a network.
    std::shared_ptr<lns::System> GetSystem() const;
    // The cached language (read once unless the property is used).
    int16_t GetLanguage();

    // Why device entries were left out of the last refresh, one line each.
    const std::vector<std::string>& SkippedDevices() const { return skipped_; }

private:
    void EnterLateBoundMembers();
    std::shared_ptr<KD_PlugInDevices> FillDeviceObjects();
    std::shared_ptr<KD_PlugIns> FillPlugInObjects(KD_AvtPlugIns& Root);
    std::string GetPlugInValue(std::string_view PlugInKey, std::string_view ValueName,
                               int16_t CommandIndex);
    std::string GetLcaPlugInValue(std::string_view ProgId, std::string_view ValueName) const;
    void AddPlugInRecords(KD_PlugIns& list, const std::string& key, const std::string& prog_id,
                          const std::string& exe);

    std::shared_ptr<KD_PlugIns> plugins_;
    std::shared_ptr<KD_PlugInDevices> devices_;
    int16_t language_ = -1;
    std::vector<std::string> skipped_;
};

// The INI file of a plug-in program: the program's name with its extension replaced by "ini",
// or with ".ini" added when it has none.
std::string PlugInIniFileNameOf(std::string_view program);
