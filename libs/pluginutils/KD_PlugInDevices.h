#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "libs/pluginutils/KD_PlugInDevice.h"
#include "libs/pluginutils/stored_members.h"
#include "platform/runtime/collection.h"

enum eDeviceFilter : int32_t {
    DF_NO_FILTER = 0,
    DF_NEWEST_HARDWARE_ONLY = 1,
    DF_NEWEST_SOFTWARE_OF_NEWEST_HARDWARE_ONLY = 2,
    DF_NEWEST_SOFTWARE_OF_EACH_HARDWARE_ONLY = 3,
};

// The device catalogue and its filtered list. Positions count from 1 with 16-bit counters, so a
// catalogue of more than 32767 records makes the searches and the filtering fail with 6.
// Texts compare exactly.
class KD_PlugInDevices : public StoredMembers, public std::enable_shared_from_this<KD_PlugInDevices> {
public:
    KD_PlugInDevices() { EnterLateBoundMembers(); }

    std::shared_ptr<KD_AvtPlugIns> Parent() const { return parent_.lock(); }
    void SetParent(const std::shared_ptr<KD_AvtPlugIns>& root) { parent_ = root; }

    // A new record, or nullptr (after the "ProgramId <> 16 chars" message) when the program id
    // is not 16 characters long.
    KD_PlugInDeviceRef Add(std::string_view SoftwareNo = {}, std::string_view OrderNo = {},
                           std::string_view Description = {}, std::string_view ProgramId = {});

    // Positions from 1; 9 outside the list.
    KD_PlugInDeviceRef Item(int32_t Index) const;
    KD_PlugInDeviceRef FilteredItem(int32_t Index) const;
    KD_PlugInDeviceRef FilteredItemByProgramId(std::string_view ProgramId) const;
    KD_PlugInDeviceRef ItemBySoftwareNo(std::string_view SoftwareNo) const;
    KD_PlugInDeviceRef ItemByProgramId(std::string_view ProgramId) const;
    KD_PlugInDeviceRef ItemByDvtIniName(std::string_view DvtIniName) const;
    std::shared_ptr<runtime::Collection> FilteredItemsByProgramId(std::string_view ProgramId) const;
    std::shared_ptr<runtime::Collection> ItemsByProgramId(std::string_view ProgramId) const;

    // Rebuilds the filtered list, unless the filter is the current one and nothing was added.
    void Filter(eDeviceFilter NewFilter);
    eDeviceFilter CurrentFilter() const { return filter_; }

    int32_t Count() const { return static_cast<int32_t>(catalogue_.size()); }
    int32_t FilteredCount() const { return static_cast<int32_t>(filtered_.size()); }

private:
    void EnterLateBoundMembers();
    // Raises 6 when a list is beyond the reach of a 16-bit position.
    static void CheckReach(const std::vector<KD_PlugInDeviceRef>& list);
    static KD_PlugInDeviceRef At(const std::vector<KD_PlugInDeviceRef>& list, int32_t index);
    static KD_PlugInDeviceRef FirstWith(const std::vector<KD_PlugInDeviceRef>& list,
                                        std::string KD_PlugInDevice::*field,
                                        std::string_view value);
    static std::shared_ptr<runtime::Collection> AllWithProgramId(
        const std::vector<KD_PlugInDeviceRef>& list, std::string_view ProgramId);

    std::vector<KD_PlugInDeviceRef> catalogue_;
    std::vector<KD_PlugInDeviceRef> filtered_;
    std::weak_ptr<KD_AvtPlugIns> parent_;
    eDeviceFilter filter_ = DF_NO_FILTER;
    bool changed_ = false;
};

// The filtering itself, over the records in catalogue order (also used by the tests' table).
std::vector<KD_PlugInDeviceRef> FilterDevices(const std::vector<KD_PlugInDeviceRef>& catalogue,
                                              eDeviceFilter filter);

// The family key of a device-template INI name: its first 9 characters and its third "_" field.
struct DeviceGroupKey {
    std::string Prefix;
    std::string Field3;
    bool operator==(const DeviceGroupKey&) const = default;
};
DeviceGroupKey GroupKeyOf(std::string_view DeviceTemplateIniName);
