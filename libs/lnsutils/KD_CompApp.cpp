/*
 * Finds, writes and launches LNS component application entries, all through late-bound calls on
 * Variants. KdLaunchComponentApp builds an object path from the target's class id: the network
 * name, the network's first system, then the device's subsystem path with the system name
 * stripped, the device name and, for LonMark objects, the object name. It passes that path with
 * the entry's command to a freshly created server. KdAddComponentApp finds a matching entry with
 * FindEntry, adds one when absent unless in update-only mode, then writes eight fields one by one.
 * The constructor exposes both methods to automation callers, converting their arguments.
 */
#include "libs/lnsutils/KD_CompApp.h"

#include "libs/lnsutils/M_LnsUtils.h"
#include "libs/lnsutils/late_access.h"
#include "platform/automation/class_table.h"
#include "platform/runtime/error_scope.h"

namespace {

using lns_access::Late;
using runtime::Variant;

namespace lns_class {
constexpr int16_t Network = 1;
constexpr int16_t System = 3;
constexpr int16_t Subsystem = 5;
constexpr int16_t AppDevice = 7;
constexpr int16_t LonMarkObject = 28;
}  // namespace lns_class

// The entry with that server, class id and command id, or an empty Variant.
Variant FindEntry(const Variant& apps, const std::string& server, int16_t class_id,
                  int32_t command_id) {
    // Collections are indexed from 1 to Count; a Count of 0 skips the loop and gives an empty
    // Variant.
    const int32_t count = Late(apps, "Count").ToInt32();
    for (int32_t i = 1; i <= count; ++i) {
        const Variant entry = Late(apps, "Item", {Variant(i)});
        // All three keys must match; the server test is exact text, so a server name differing
        // only in letter case is treated as another entry.
        if (Late(entry, "RegisteredServer").ToString() == server &&
            Late(entry, "ComponentClassId").ToInt16() == class_id &&
            Late(entry, "CommandId").ToInt32() == command_id) {
            return entry;
        }
    }
    // An empty Variant is not an object, which is what the callers test with IsObject.
    return {};
}

// The subsystem a device is shown under: the one whose device list holds it when it was reached
// through a subsystem, else the first of its own subsystems.
Variant SubsystemOf(const Variant& device) {
    Variant above;
    // Reading Parent of Parent runs under ResumeNext, so a device without that chain leaves
    // `above` empty and the fallback below is taken instead of raising.
    runtime::ResumeNext([&] { above = Late(Late(device, "Parent"), "Parent"); });
    if (above.IsObject() && Late(above, "ClassId").ToInt16() == lns_class::Subsystem) return above;
    // The fallback is item 1 of the device's own Subsystems; an error here, such as a device with
    // no subsystems, reaches the caller.
    return Late(Late(device, "Subsystems"), "Item", {Variant(int32_t{1})});
}

std::string DevicePath(const std::string& network_and_system, const Variant& device) {
    // Example: network "Net", system "Sys", a subsystem path that strips to "Sub" and device "Dev"
    // give "Net/Sys/Sub/Dev".
    const std::string subsystem =
        M_LnsUtils::StripSystemName(Late(SubsystemOf(device), "Path").ToString());
    return network_and_system + "/" + subsystem + "/" + Late(device, "Name").ToString();
}

// The object path of a command for objects of `class_id`.
std::string ObjectPath(int16_t class_id, const Variant& network, const Variant& lns_object) {
    // Other classes, Network and Subsystem among them, are sent an empty path.
    if (class_id != lns_class::System && class_id != lns_class::AppDevice &&
        class_id != lns_class::LonMarkObject) {
        return {};
    }
    // Only the network's first system is used, whichever system the object belongs to.
    const std::string system =
        Late(Late(Late(network, "Systems"), "Item", {Variant(int32_t{1})}), "Name").ToString();
    const std::string network_and_system = Late(network, "Name").ToString() + "/" + system;
    if (class_id == lns_class::System) return network_and_system;
    if (class_id == lns_class::AppDevice) return DevicePath(network_and_system, lns_object);
    // A LonMark object's path is its device's path plus its own name, e.g. "Net/Sys/Sub/Dev/Obj";
    // the device is found by walking up the parents to an AppDevice.
    const Variant device = M_LnsUtils::FindParentByClassId(lns_object, lns_class::AppDevice);
    return DevicePath(network_and_system, device) + "/" + Late(lns_object, "Name").ToString();
}

}  // namespace

KD_CompApp::KD_CompApp() {
    AddMethod("KdLaunchComponentApp", 7, [this](auto args) {
        KdLaunchComponentApp(automation::Argument(args, 0), automation::Argument(args, 1));
        return Variant();
    });
    AddMethod("KdAddComponentApp", 8, [this](auto args) {
        const Variant update_only = lns_access::OptionalArgument(args, 9);
        return Variant(KdAddComponentApp(
            automation::Argument(args, 0), automation::Argument(args, 1).ToString(),
            automation::Argument(args, 2).ToInt32(), automation::Argument(args, 3).ToInt16(),
            automation::Argument(args, 4).ToBool(), automation::Argument(args, 5).ToString(),
            automation::Argument(args, 6).ToString(), automation::Argument(args, 7).ToString(),
            automation::Argument(args, 8).ToString(),
            !update_only.IsMissing() && update_only.ToBool()));
    });
}

void KD_CompApp::KdLaunchComponentApp(const Variant& component_app, const Variant& lns_object) {
    // Errors finding the network or reading the entry reach the caller before any server is
    // created.
    const Variant network = M_LnsUtils::FindParentByClassId(lns_object, lns_class::Network);
    const std::string network_name = Late(network, "Name").ToString();
    const int32_t command_id = Late(component_app, "CommandId").ToInt32();
    const int16_t class_id = Late(component_app, "ComponentClassId").ToInt16();
    const std::string path = ObjectPath(class_id, network, lns_object);
    const std::string server = Late(component_app, "RegisteredServer").ToString();

    // A failure to create the server reaches the caller; each of the three later calls runs under
    // its own ResumeNext, so a server lacking NetworkName still gets the command and Visible.
    const Variant program(automation::CreateObject(server));
    auto target = automation::DispatchOf(program);
    runtime::ResumeNext([&] { target->Let("NetworkName", Variant(network_name)); });
    runtime::ResumeNext([&] {
        target->Call("SendCommand", {Variant(command_id), Variant(class_id), Variant(path)});
    });
    runtime::ResumeNext([&] { target->Let("Visible", Variant(true)); });
}

bool KD_CompApp::KdAddComponentApp(const Variant& component_apps, const std::string& name,
                                   int32_t command_id, int16_t component_class_id, bool is_default,
                                   const std::string& registered_server,
                                   const std::string& description, const std::string& version,
                                   const std::string& manufacturer_id, bool update_comp_app_only) {
    Variant entry;
    // An error while searching leaves `entry` empty, so the add below is tried as if there were no
    // match.
    runtime::ResumeNext([&] {
        entry = FindEntry(component_apps, registered_server, component_class_id, command_id);
    });
    // In update-only mode a missing entry is not added, so nothing is written.
    if (!entry.IsObject() && !update_comp_app_only) {
        runtime::ResumeNext([&] {
            // If Add fails, `entry` stays empty and the method answers false.
            entry = Late(component_apps, "Add",
                           {Variant(name), Variant(registered_server), Variant(component_class_id)});
        });
    }
    if (entry.IsObject()) {
        // The three matching keys are written again too, with the values they already hold on a
        // found entry; for a newly added entry this is where CommandId is first set.
        const std::pair<const char*, Variant> fields[] = {
            {"Name", Variant(name)},
            {"CommandId", Variant(command_id)},
            {"Default", Variant(is_default)},
            {"Description", Variant(description)},
            {"Version", Variant(version)},
            {"RegisteredServer", Variant(registered_server)},
            {"ComponentClassId", Variant(component_class_id)},
            {"ManufacturerId", Variant(manufacturer_id)},
        };
        for (const auto& [field, value] : fields) {
            // Each field is set under its own ResumeNext, so one failing field neither stops the
            // later ones nor is reported.
            runtime::ResumeNext([&] { automation::DispatchOf(entry)->Let(field, value); });
        }
    }
    // Example: update-only with no match answers true although nothing was written; normal mode
    // with a failed Add answers false.
    return update_comp_app_only || entry.IsObject();
}
