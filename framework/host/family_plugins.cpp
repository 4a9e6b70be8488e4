/*
 * Marks and recognizes the plug-in programs of a family by a component category key under each
 * class's registry entry, and starts one of them against the current LonMark object.
 * StartFamilyPlugIn checks the ProgID with IsFamilyPlugIn and creates the out-of-process object.
 * Through late-bound dispatch it then sets the connection properties and sends the configure
 * command. Each step after creation runs under ResumeNext, so a failing step is passed over and
 * the next one still runs. The current object path is built from the global network, system,
 * device and LonMark object.
 */
#include "framework/host/family_plugins.h"

#include <filesystem>

#include "framework/host/M_Controls_LogLines.h"
#include "framework/host/M_PlugIn_Declarations.h"
#include "framework/host/M_Resources.h"
#include "libs/utilities/LnsPathParser.h"
#include "libs/utilities/StringTokenizer.h"
#include "platform/automation/dispatch.h"
#include "platform/automation/remote.h"
#include "platform/lns/device.h"
#include "platform/lns/lonmark_object.h"
#include "platform/lns/network.h"
#include "platform/lns/object_server.h"
#include "platform/registry/registry.h"
#include "platform/runtime/error_scope.h"
#include "platform/runtime/errors.h"

using namespace M_PlugIn_Declarations;

namespace host {

namespace {

constexpr registry::Hive kRoot = registry::Hive::ClassesRoot;
constexpr int32_t kNotAFamilyPlugIn = 1560;
constexpr int32_t kConfigureCommand = 13;
constexpr int16_t kLonMarkObjectClass = 28;
// The object server's remote flag, read by its dispatch id as every LNS client does.
constexpr automation::DispId kRemoteFlagId = 9;
constexpr const char* kInternetInterface = "Internet";

// For a class id X, the key is "CLSID\X\Implemented Categories\" followed by the family category
// id.
std::string CategoryKey(std::string_view class_id) {
    return "CLSID\\" + std::string(class_id) + "\\Implemented Categories\\" + std::string(kFamilyCategoryId);
}

// A server opened for a remote client, or one that cannot tell, makes the started program
// connect the same way.
bool ServerIsRemote() {
    try {
        // A missing server, or a failure to read the flag, counts as remote.
        return !gobjObjectServer || gobjObjectServer->Get(kRemoteFlagId).ToBool();
    } catch (const runtime::AutomationError&) {
        return true;
    }
}

}  // namespace

// The value written is empty; the key's existence alone is the mark.
void MarkFamilyPlugIn(std::string_view class_id) { registry::WriteValue(kRoot, CategoryKey(class_id), "", ""); }

bool IsFamilyPlugIn(std::string_view prog_id) {
    const auto server = automation::remote::RegisteredServer(prog_id);
    // A class counts only when its program path is not empty and the category key exists.
    if (server.Program.empty() || !registry::KeyExists(kRoot, CategoryKey(server.ClassId))) return false;
    std::error_code error;
    // The error_code overload makes a missing or unreadable path give False instead of throwing.
    return std::filesystem::is_regular_file(server.Program, error);
}

std::string CurrentObjectPath() {
    // All four globals must be set. The subsystem part is the path of the device's first
    // subsystem.
    if (!gobjNetwork || !gobjSystem || !gobjAppDevice || !gobjLonMarkObject) runtime::Raise(runtime::err::ObjectNotSet);
    return LnsPathParser().JoinObjectPath(gobjNetwork->Name(), gobjSystem->Name(),
                                          gobjAppDevice->Subsystems()->Item(1)->Path(), gobjAppDevice->Name(),
                                          gobjLonMarkObject->Name());
}

bool StartFamilyPlugIn(const std::string& prog_id) {
    bool family = false;
    // A check that fails with an error counts as not being of the family.
    runtime::ResumeNext([&] { family = IsFamilyPlugIn(prog_id); });
    if (!family) {
        const std::string line = StringTokenizer().FillPlaceholders(M_Resources::gLoadResString(kNotAFamilyPlugIn),
                                                                    {runtime::Variant(prog_id)});
        M_Controls::WriteToLogBox(line, M_Controls::log_color::Error);
        return false;
    }
    auto object = automation::remote::CreateServerObject(prog_id);
    if (!object) runtime::RaiseAbout(runtime::err::CannotCreateObject, prog_id);
    std::shared_ptr<automation::Dispatch> plugin;
    runtime::ResumeNext([&] { plugin = automation::DispatchOf(runtime::Variant(object)); });
    // An object with no dispatch interface is sent nothing, and the result is still True.
    if (!plugin) return true;
    if (ServerIsRemote()) {
        // For a remote server, the interface and the Remote flag are set before the network name
        // and the command.
        runtime::ResumeNext([&] { plugin->Let("NetworkInterfaceName", runtime::Variant(kInternetInterface)); });
        runtime::ResumeNext([&] { plugin->Let("Remote", runtime::Variant(true)); });
    }
    runtime::ResumeNext([&] { plugin->Let("NetworkName", runtime::Variant(gobjNetwork->Name())); });
    runtime::ResumeNext([&] {
        // The argument order is command, object class, object path. If CurrentObjectPath raises,
        // only this call is skipped.
        std::vector<runtime::Variant> args = {runtime::Variant(kConfigureCommand), runtime::Variant(kLonMarkObjectClass),
                                              runtime::Variant(CurrentObjectPath())};
        plugin->Call("SendCommand", args);
    });
    // The program is made visible last, after it has the network and the command.
    runtime::ResumeNext([&] { plugin->Let("Visible", runtime::Variant(true)); });
    return true;
}

}  // namespace host
