#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "libs/pluginutils/stored_members.h"

class KD_AvtPlugIns;
class KD_PlugIns;
class KD_PlugInDevices;
class KD_PlugInDeviceTemplates;

namespace lns {
class System;
}  // namespace lns

// One command of one catalogued plug-in program, with what it takes to register that command in
// the open network.
class KD_PlugIn : public StoredMembers {
public:
    KD_PlugIn() { EnterLateBoundMembers(); }

    std::shared_ptr<KD_PlugIns> Parent() const { return parent_.lock(); }

    std::string PlugInName, PlugInRegName, PlugInFilename, PlugInIniFileName, RegisteredServer;
    std::string CommandId, ComponentClassId, ManufacturerId, Scope, Description, Version;
    std::string SupportedProgIds;
    bool Default = false;
    int16_t RegResult = 0;

    bool Registered() const { return registered_; }

    // Registers the command in the network of the catalogue root: through the plug-in program
    // for a 1.0 INI (unless UpdateOnly), otherwise directly as component application entries at
    // the places of its scope, inside one system transaction, followed by the system-level entry
    // of the register command (50, class 3). Errors end in False and RegResult -37.
    bool RegisterInLns(bool UpdateOnly = false);

    // Inside the library.
    void SetParent(const std::shared_ptr<KD_PlugIns>& parent) { parent_ = parent; }
    // The targets of the last direct registration; an empty list is made on first use.
    std::shared_ptr<KD_PlugInDeviceTemplates> DeviceTemplates();
    void DeviceTemplates(std::shared_ptr<KD_PlugInDeviceTemplates> templates) {
        device_templates_ = std::move(templates);
    }
    // Rebuilds DeviceTemplates from the plug-in's 2.0 INI (or, for the device configuration
    // application, from the catalogue); with `Filter` only program ids whose plug-ins are to be
    // installed. The INI's registration exceptions drop templates (scope 3) or indices (scope 4).
    void ReadLnsRegistration20(bool Filter);
    // True when a catalogue device of that (non-empty) program id must have its plug-ins installed.
    static bool IsProgramIdToInstall(std::string_view ProgramId, const KD_PlugInDevices& devices);
    // True when the INI lists "DeviceTemplate_1" in "Device Templates 1.0".
    bool IsPlugInIni10() const;
    // SupportedProgIds := the program ids of "Device Templates 1.0", comma-separated.
    void ReadSupportedProgIds10();
    // Asks the plug-in program to register the filtered catalogue devices it supports, then
    // starts it with "/REG:" and writes the system-level entry; True when it answered 0.
    bool RegisterThroughPlugIn();

private:
    void EnterLateBoundMembers();
    // The catalogue root through the holding list; 91 when there is none.
    std::shared_ptr<KD_AvtPlugIns> Root() const;

    // The system-level entry of the register command; its answer is not used.
    void AddRegisterCommandEntry(const std::shared_ptr<lns::System>& system);

    std::weak_ptr<KD_PlugIns> parent_;
    bool registered_ = false;
    std::shared_ptr<KD_PlugInDeviceTemplates> device_templates_;
};

using KD_PlugInRef = std::shared_ptr<KD_PlugIn>;
