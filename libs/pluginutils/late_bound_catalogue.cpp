// The late-bound members of the catalogue root, its plug-in list and the plug-in records,
// numbered in interface order (a property's get and let or set share one number).
#include <span>

#include "libs/pluginutils/KD_AvtPlugIns.h"
#include "libs/pluginutils/KD_PlugIn.h"
#include "libs/pluginutils/KD_PlugIns.h"
#include "platform/lns/network.h"
#include "platform/lns/object_server.h"

using automation::Argument;
using runtime::Variant;

// ObjectServer and Network can be assigned only by object reference (the set slot), not by value;
// the empty let slot leaves nothing to call.
void KD_AvtPlugIns::EnterLateBoundMembers() {
    // The registration tool hands over its own LNS objects; an object of another kind could not
    // serve the registration, so it is refused with 13 when it is set.
    AddProperty(
        "ObjectServer", 1, [this](auto) { return Variant(ObjectServer); }, {},
        [this](auto, const Variant& value) { ObjectServer = runtime::ObjectAs<lns::ObjectServer>(value); });
    AddProperty(
        "Network", 3, [this](auto) { return Variant(Network); }, {},
        [this](auto, const Variant& value) { Network = runtime::ObjectAs<lns::Network>(value); });
    // PlugIns and PlugInDevices have getters only, so clients can read the root's lists but not
    // replace them.
    AddProperty("PlugIns", 5, [this](auto) { return Variant(PlugIns()); });
    AddProperty("PlugInDevices", 6, [this](auto) { return Variant(PlugInDevices()); });
    // A value outside the 16-bit range fails in ToInt16, before the setter runs.
    AddProperty(
        "KdAvtPlugInLanguage", 7, [this](auto) { return Variant(KdAvtPlugInLanguage()); },
        [this](auto, const Variant& value) { KdAvtPlugInLanguage(value.ToInt16()); });
    // Both methods discard any result and hand late-bound callers an empty Variant.
    AddMethod("KdUpdatePlugInRegIfNecessary", 9, [this](auto) {
        KdUpdatePlugInRegIfNecessary();
        return Variant();
    });
    AddMethod("RefreshDeviceList", 10, [this](auto) {
        RefreshDeviceList();
        return Variant();
    });
}

void KD_PlugIns::EnterLateBoundMembers() {
    AddProperty("Parent", 1, [this](auto) { return Variant(Parent()); });
    // Each of the three texts is optional and becomes empty when left out or passed as Missing.
    AddMethod("Add", 2, [this](std::span<Variant> args) {
        return Variant(Add(late_args::Text(args, 0), late_args::Text(args, 1), late_args::Text(args, 2)));
    });
    AddMethod("Remove", 3, [this](std::span<Variant> args) {
        // Remove and Item take the index as a 32-bit number, while ItemByRegServer takes a text.
        Remove(Argument(args, 0).ToInt32());
        return Variant();
    });
    AddProperty("Item", 4, [this](std::span<Variant> args) { return Variant(Item(Argument(args, 0).ToInt32())); });
    AddProperty("ItemByRegServer", 5, [this](std::span<Variant> args) {
        return Variant(ItemByRegServer(Argument(args, 0).ToString()));
    });
    AddProperty("Count", 6, [this](auto) { return Variant(Count()); });
    // The one optional flag is false when left out; the method's result is returned to the caller.
    AddMethod("RegisterAllPlugIns", 7, [this](std::span<Variant> args) {
        return Variant(RegisterAllPlugIns(late_args::Flag(args, 0)));
    });
}

// Most record fields are plain stores, read and written directly with their field type's
// conversion. Parent and Registered are computed and read-only.
void KD_PlugIn::EnterLateBoundMembers() {
    AddProperty("Parent", 1, [this](auto) { return Variant(Parent()); });
    AddStored("PlugInName", 2, PlugInName);
    AddStored("PlugInRegName", 3, PlugInRegName);
    AddStored("RegisteredServer", 4, RegisteredServer);
    AddStored("PlugInFilename", 5, PlugInFilename);
    AddStored("PlugInIniFileName", 6, PlugInIniFileName);
    AddStored("CommandId", 7, CommandId);
    AddStored("ComponentClassId", 8, ComponentClassId);
    AddStored("ManufacturerId", 9, ManufacturerId);
    AddStored("Scope", 10, Scope);
    AddStored("Description", 11, Description);
    AddStored("Version", 12, Version);
    AddStored("RegResult", 13, RegResult);
    AddProperty("Registered", 14, [this](auto) { return Variant(Registered()); });
    AddStored("SupportedProgIds", 15, SupportedProgIds);
    // The single optional flag is false when left out or passed as Missing.
    AddMethod("RegisterInLns", 16,
              [this](std::span<Variant> args) { return Variant(RegisterInLns(late_args::Flag(args, 0))); });
    AddStored("Default", 17, Default);
}
