/*
 * Holds registration targets. LonMark object indices sit in a plain vector with 1-based Item.
 * Templates sit in a runtime::Collection keyed "KEY:" plus the program id, and their lookups cast
 * the stored Variant back to the template type.
 */
#include "libs/pluginutils/KD_PlugInDeviceTemplates.h"

#include "libs/pluginutils/text_chars.h"
#include "platform/runtime/errors.h"

std::shared_ptr<KD_PlugInLonmarkObject> KD_PlugInLonmarkObjects::Add(int16_t RegIndex) {
    auto object = std::make_shared<KD_PlugInLonmarkObject>();
    // Indices are appended as given; duplicates are not refused here, so callers check with their
    // own search first.
    object->RegIndex = RegIndex;
    items_.push_back(object);
    return object;
}

std::shared_ptr<KD_PlugInLonmarkObject> KD_PlugInLonmarkObjects::Item(int32_t Index) const {
    if (Index < 1 || Index > Count()) {
        throw runtime::AutomationError(runtime::err::SubscriptOutOfRange, "Subscript out of range",
                                       "KD_PlugInLonmarkObjects");
    }
    return items_[static_cast<size_t>(Index - 1)];
}

std::shared_ptr<KD_PlugInDeviceTemplate> KD_PlugInDeviceTemplates::TemplateOf(
    const runtime::Variant& item) {
    // The static cast relies on Add being the only place that stores items, and Add stores only
    // templates.
    return std::static_pointer_cast<KD_PlugInDeviceTemplate>(item.ToObject());
}

std::shared_ptr<KD_PlugInDeviceTemplate> KD_PlugInDeviceTemplates::Add(std::string_view ProgramId) {
    // The check runs before anything is created, so a wrong length stores nothing and the caller
    // gets nullptr.
    if (text_chars::CharCount(ProgramId) != 16) return nullptr;
    auto added = std::make_shared<KD_PlugInDeviceTemplate>();
    added->ProgramId = ProgramId;
    // A second Add of the same program id raises in the collection, so callers test
    // ContainsProgramId first.
    items_.Add(runtime::Variant(added), KeyOf(ProgramId));
    return added;
}

void KD_PlugInDeviceTemplates::RemoveByProgramId(std::string_view ProgramId) {
    const std::string key = KeyOf(ProgramId);
    // Tested first, so removing an absent program id does nothing instead of raising.
    if (items_.Contains(key)) items_.Remove(std::string_view(key));
}

std::shared_ptr<KD_PlugInDeviceTemplate> KD_PlugInDeviceTemplates::Item(int32_t Index) const {
    return TemplateOf(items_.Item(Index));
}

std::shared_ptr<KD_PlugInDeviceTemplate> KD_PlugInDeviceTemplates::ItemByProgramId(
    std::string_view ProgramId) const {
    return TemplateOf(items_.Item(std::string_view(KeyOf(ProgramId))));
}
