/*
 * Holds the device catalogue in insertion order and a filtered copy that Filter rebuilds. Add
 * appends and sets changed_, which forces the next Filter call to rebuild even with the same
 * filter. Positional reads go through At. FirstWith gives the first exact match on a chosen text
 * field, and AllWithProgramId gives every match; both refuse lists longer than 32767 through
 * CheckReach. The filtered list is only as fresh as the last Filter call.
 */
#include "libs/pluginutils/KD_PlugInDevices.h"

#include "libs/pluginutils/text_chars.h"
#include "platform/forms/ui_services.h"
#include "platform/runtime/errors.h"

namespace {

constexpr size_t kLastPosition = 32767;

}  // namespace

KD_PlugInDeviceRef KD_PlugInDevices::Add(std::string_view SoftwareNo, std::string_view OrderNo,
                                         std::string_view Description,
                                         std::string_view ProgramId) {
    auto record = std::make_shared<KD_PlugInDevice>();
    record->SoftwareNo = SoftwareNo;
    record->OrderNo = OrderNo;
    record->Description = Description;
    // The owner is set before the program-id check, so a rejected record is built but never kept.
    record->SetOwner(shared_from_this());
    // A rejected id shows a critical message naming the software number and description, adds
    // nothing, and leaves changed_ as it was.
    if (text_chars::CharCount(ProgramId) != 16) {
        forms::MsgBox("ProgramId <> 16 chars\r\n\r\n" + std::string(SoftwareNo) + "\r\n" +
                          std::string(Description),
                      forms::msgbox::Critical, forms::AppTitle());
        return nullptr;
    }
    record->ProgramId = ProgramId;
    catalogue_.push_back(record);
    changed_ = true;
    return record;
}

void KD_PlugInDevices::CheckReach(const std::vector<KD_PlugInDeviceRef>& list) {
    // 32767 records pass; 32768 raise Overflow.
    if (list.size() > kLastPosition) {
        throw runtime::AutomationError(runtime::err::Overflow, "Overflow", "KD_PlugInDevices");
    }
}

KD_PlugInDeviceRef KD_PlugInDevices::At(const std::vector<KD_PlugInDeviceRef>& list,
                                        int32_t index) {
    // Position 1 maps to element 0; 0, negatives and Count + 1 raise.
    if (index < 1 || static_cast<size_t>(index) > list.size()) {
        throw runtime::AutomationError(runtime::err::SubscriptOutOfRange, "Subscript out of range",
                                       "KD_PlugInDevices");
    }
    return list[static_cast<size_t>(index - 1)];
}

KD_PlugInDeviceRef KD_PlugInDevices::FirstWith(const std::vector<KD_PlugInDeviceRef>& list,
                                               std::string KD_PlugInDevice::*field,
                                               std::string_view value) {
    CheckReach(list);
    for (const auto& record : list) {
        // The pointer to member picks which text field is compared, and the comparison is exact,
        // so case and spaces must match.
        if ((*record).*field == value) return record;
    }
    return nullptr;
}

std::shared_ptr<runtime::Collection> KD_PlugInDevices::AllWithProgramId(
    const std::vector<KD_PlugInDeviceRef>& list, std::string_view ProgramId) {
    CheckReach(list);
    auto found = std::make_shared<runtime::Collection>();
    for (const auto& record : list) {
        // Matches keep list order. With none, the result is an empty collection, never nullptr.
        if (record->ProgramId == ProgramId) found->Add(runtime::Variant(record));
    }
    return found;
}

KD_PlugInDeviceRef KD_PlugInDevices::Item(int32_t Index) const { return At(catalogue_, Index); }
KD_PlugInDeviceRef KD_PlugInDevices::FilteredItem(int32_t Index) const {
    return At(filtered_, Index);
}
KD_PlugInDeviceRef KD_PlugInDevices::FilteredItemByProgramId(std::string_view ProgramId) const {
    return FirstWith(filtered_, &KD_PlugInDevice::ProgramId, ProgramId);
}
KD_PlugInDeviceRef KD_PlugInDevices::ItemBySoftwareNo(std::string_view SoftwareNo) const {
    return FirstWith(catalogue_, &KD_PlugInDevice::SoftwareNo, SoftwareNo);
}
KD_PlugInDeviceRef KD_PlugInDevices::ItemByProgramId(std::string_view ProgramId) const {
    return FirstWith(catalogue_, &KD_PlugInDevice::ProgramId, ProgramId);
}
KD_PlugInDeviceRef KD_PlugInDevices::ItemByDvtIniName(std::string_view DvtIniName) const {
    return FirstWith(catalogue_, &KD_PlugInDevice::DeviceTemplateIniName, DvtIniName);
}
std::shared_ptr<runtime::Collection> KD_PlugInDevices::FilteredItemsByProgramId(
    std::string_view ProgramId) const {
    return AllWithProgramId(filtered_, ProgramId);
}
std::shared_ptr<runtime::Collection> KD_PlugInDevices::ItemsByProgramId(
    std::string_view ProgramId) const {
    return AllWithProgramId(catalogue_, ProgramId);
}

void KD_PlugInDevices::Filter(eDeviceFilter NewFilter) {
    // The rebuild is skipped only when the filter is unchanged and nothing was added since the
    // last rebuild.
    if (NewFilter == filter_ && !changed_) return;
    filter_ = NewFilter;
    // Cleared before CheckReach, so an oversized catalogue leaves an empty filtered list with
    // filter_ already updated and changed_ still set.
    filtered_.clear();
    CheckReach(catalogue_);
    filtered_ = FilterDevices(catalogue_, NewFilter);
    // Cleared only after a successful rebuild, so later Adds trigger the next one.
    changed_ = false;
}
