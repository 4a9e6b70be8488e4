#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "libs/pluginutils/stored_members.h"
#include "platform/runtime/collection.h"

class KD_AvtPlugIns;
class KD_PlugInDevices;

namespace lns {
class DeviceTemplate;
template <class T>
class LnsCollection;
using DeviceTemplates = LnsCollection<DeviceTemplate>;
}  // namespace lns

// One device of the registration tool's catalogue: order and software number, descriptions,
// program id, device template with its XIF and documents, versions and Neuron data. Only
// KD_PlugInDevices::Add creates records.
class KD_PlugInDevice : public StoredMembers {
public:
    KD_PlugInDevice() { EnterLateBoundMembers(); }

    // The root that owns the record's catalogue; nullptr once the root is gone.
    std::shared_ptr<KD_AvtPlugIns> Parent() const;

    std::string OrderNo, SoftwareNo, Description, Description_EN, ProgramId;
    std::string DeviceTemplateName, DeviceTemplateIniName, XifPath;
    std::string SoftwareDocPath, SoftwareDocPath_EN;
    bool PlugInsHasToBeInstalled = false;
    bool Visible = false;
    bool Obsolete = false;
    uint8_t HardwareVersion = 0, SoftwareVersion = 0;
    uint8_t NeuronMajorModelNo = 0, NeuronMinorModelNo = 0, NeuronFirmwareVersion = 0;

    // The stored collection; an empty one is made and kept on the first read without one.
    std::shared_ptr<runtime::Collection> IncludedProgramIds();
    void IncludedProgramIds(std::shared_ptr<runtime::Collection> ids);

    // The extension record that marks a template this operation found or imported.
    static constexpr const char* kDeviceTemplateAddedKey = "5183C07-61539_DeviceTemplateAdded";

    // Finds the network's template of this program id or imports it from XifPath (a file of
    // another program id is refused), then marks it with the extension record. True when the
    // template is there; `DeviceTemplate` (may be null) receives it.
    bool AddDeviceTemplateToLNS(std::shared_ptr<lns::DeviceTemplates>& DeviceTemplates,
                                std::shared_ptr<lns::DeviceTemplate>* DeviceTemplate = nullptr);

    // For the catalogue only.
    void SetOwner(const std::shared_ptr<KD_PlugInDevices>& owner) { owner_ = owner; }

private:
    void EnterLateBoundMembers();

    std::shared_ptr<runtime::Collection> included_;
    std::weak_ptr<KD_PlugInDevices> owner_;
};

using KD_PlugInDeviceRef = std::shared_ptr<KD_PlugInDevice>;
