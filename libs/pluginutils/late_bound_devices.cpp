// The late-bound members of the device catalogue and its records, numbered in interface order
// (a property's get and let or set share one number).
#include <memory>
#include <span>

#include "libs/pluginutils/KD_AvtPlugIns.h"
#include "libs/pluginutils/KD_PlugInDevice.h"
#include "libs/pluginutils/KD_PlugInDevices.h"
#include "platform/lns/collection.h"
#include "platform/lns/device_template.h"
#include "platform/runtime/errors.h"

using automation::Argument;
using runtime::Variant;

namespace {

// A filter a caller passes by number: one of the enumeration, anything else raises 5.
eDeviceFilter FilterOf(const Variant& value) {
    const int32_t number = value.ToInt32();
    // Every number between the two bounds is cast straight to an enumerator. Anything outside them
    // raises InvalidCall before the cast.
    if (number < DF_NO_FILTER || number > DF_NEWEST_SOFTWARE_OF_EACH_HARDWARE_ONLY) {
        runtime::Raise(runtime::err::InvalidCall);
    }
    return static_cast<eDeviceFilter>(number);
}

}  // namespace

// Parent, Count and FilteredCount are read-only.
void KD_PlugInDevices::EnterLateBoundMembers() {
    AddProperty("Parent", 1, [this](auto) { return Variant(Parent()); });
    // Each of the four texts is optional and becomes empty when left out.
    AddMethod("Add", 2, [this](std::span<Variant> args) {
        return Variant(Add(late_args::Text(args, 0), late_args::Text(args, 1), late_args::Text(args, 2),
                           late_args::Text(args, 3)));
    });
    AddProperty("Item", 3, [this](std::span<Variant> args) { return Variant(Item(Argument(args, 0).ToInt32())); });
    AddProperty("FilteredItem", 4,
                [this](std::span<Variant> args) { return Variant(FilteredItem(Argument(args, 0).ToInt32())); });
    // Registers a read-only indexed property that calls the given member with the first argument
    // converted to text. It serves the six lookups by ProgramId, software number or template INI
    // name.
    auto search = [this](const char* name, automation::DispId id, auto member) {
        AddProperty(name, id, [this, member](std::span<Variant> args) {
            return Variant((this->*member)(Argument(args, 0).ToString()));
        });
    };
    search("FilteredItemByProgramId", 5, &KD_PlugInDevices::FilteredItemByProgramId);
    search("ItemBySoftwareNo", 6, &KD_PlugInDevices::ItemBySoftwareNo);
    search("ItemByProgramId", 7, &KD_PlugInDevices::ItemByProgramId);
    search("ItemByDvtIniName", 8, &KD_PlugInDevices::ItemByDvtIniName);
    // Filter is write-only, with no getter. An out-of-range number raises 5 in FilterOf before
    // Filter is called, so the current filter stays.
    AddProperty("Filter", 9, {}, [this](auto, const Variant& value) { Filter(FilterOf(value)); });
    AddProperty("Count", 10, [this](auto) { return Variant(Count()); });
    AddProperty("FilteredCount", 11, [this](auto) { return Variant(FilteredCount()); });
    search("FilteredItemsByProgramId", 12, &KD_PlugInDevices::FilteredItemsByProgramId);
    search("ItemsByProgramId", 13, &KD_PlugInDevices::ItemsByProgramId);
}

void KD_PlugInDevice::EnterLateBoundMembers() {
    AddProperty("Parent", 1, [this](auto) { return Variant(Parent()); });
    AddStored("OrderNo", 2, OrderNo);
    AddStored("SoftwareNo", 3, SoftwareNo);
    AddStored("Description", 4, Description);
    AddStored("ProgramId", 5, ProgramId);
    // IncludedProgramIds can be assigned only as an object (set), converted to a collection.
    AddProperty(
        "IncludedProgramIds", 6, [this](auto) { return Variant(IncludedProgramIds()); }, {},
        [this](auto, const Variant& value) { IncludedProgramIds(runtime::ObjectAs<runtime::Collection>(value)); });
    AddStored("DeviceTemplateName", 7, DeviceTemplateName);
    AddStored("DeviceTemplateIniName", 8, DeviceTemplateIniName);
    AddStored("XifPath", 9, XifPath);
    AddStored("SoftwareDocPath", 10, SoftwareDocPath);
    AddStored("PlugInsHasToBeInstalled", 11, PlugInsHasToBeInstalled);
    AddStored("Visible", 12, Visible);
    AddStored("HardwareVersion", 13, HardwareVersion);
    AddStored("SoftwareVersion", 14, SoftwareVersion);
    // The network's template collection, and optionally the caller's variable that receives the
    // template found or imported.
    AddMethod("AddDeviceTemplateToLNS", 15, [this](std::span<Variant> args) {
        // Argument 0 is used by reference. It is converted to the template collection and, after
        // the call, overwritten from templates, so the caller's variable holds whatever templates
        // refers to then.
        Variant& collection = Argument(args, 0);
        auto templates = runtime::ObjectAs<lns::DeviceTemplates>(collection);
        std::shared_ptr<lns::DeviceTemplate> found;
        const bool added = AddDeviceTemplateToLNS(templates, &found);
        collection = Variant(templates);
        // When the caller passes no second argument, found is still filled but dropped. The return
        // value is AddDeviceTemplateToLNS's flag.
        if (Variant* out = lns_access::OutArgument(args, 1)) *out = Variant(found);
        return Variant(added);
    });
    AddStored("Obsolete", 16, Obsolete);
    // Numbers 17 and 18 have no entry in this table, so the Neuron fields continue at 19.
    AddStored("NeuronMajorModelNo", 19, NeuronMajorModelNo);
    AddStored("NeuronMinorModelNo", 20, NeuronMinorModelNo);
    AddStored("NeuronFirmwareVersion", 21, NeuronFirmwareVersion);
    AddStored("SoftwareDocPath_EN", 22, SoftwareDocPath_EN);
    AddStored("Description_EN", 23, Description_EN);
}
