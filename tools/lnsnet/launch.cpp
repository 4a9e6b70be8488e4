#include "tools/lnsnet/launch.h"

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <thread>

#include "libs/utilities/LnsConnector.h"
#include "libs/utilities/LnsPathParser.h"
#include "platform/automation/class_table.h"
#include "platform/automation/dispatch.h"
#include "platform/automation/remote.h"
#include "platform/automation/remote_channel.h"
#include "platform/forms/desktop.h"
#include "platform/lns/lns.h"

namespace lnsnet {

namespace {

// The registered server ("Project.Application") of the first entry for the command.
std::string ServerIn(const std::shared_ptr<lns::ComponentApps>& apps, int32_t command_id) {
    for (const auto& app : apps->All()) {
        if (app->CommandId() == command_id) return app->RegisteredServer();
    }
    return {};
}

std::string RegisteredServer(const std::string& path, int32_t command_id, std::string& network_name) {
    std::string system, subsystem, device_name, object_name;
    int16_t count = 0;
    LnsPathParser().SplitObjectPath(path, network_name, system, subsystem, device_name, object_name, count);
    LnsConnector connector;
    std::shared_ptr<lns::ObjectServer> server;
    std::shared_ptr<lns::Networks> networks;
    std::shared_ptr<lns::Network> network;
    std::shared_ptr<lns::Systems> systems;
    std::shared_ptr<lns::System> sys;
    std::shared_ptr<lns::Subsystems> subsystems;
    std::shared_ptr<lns::Subsystem> sub;
    std::shared_ptr<lns::AppDevices> devices;
    std::shared_ptr<lns::AppDevice> device;
    std::shared_ptr<lns::LonMarkObjects> objects;
    std::shared_ptr<lns::LonMarkObject> object;
    if (!connector.OpenObjectServer(server, 0, networks) ||
        !connector.OpenNetwork(networks, network_name, false, network, systems, sys, subsystems) ||
        !connector.FindSubsystem(subsystems, subsystem, sub, devices) ||
        !connector.FindDevice(devices, device_name, "", device, objects) ||
        !connector.FindLonMarkObject(objects, object_name, object)) {
        lns::Fail(lns::err::ObjectNotFound, "No LonMark object at \"" + path + "\"");
    }
    auto templ = device->DeviceTemplate();
    for (const auto& apps : {templ->Interface()->LonMarkObjects()->ItemByIndex(object->Index())->ComponentApps(),
                             templ->ComponentApps(), sys->ComponentApps(), server->ComponentApps()}) {
        if (auto found = ServerIn(apps, command_id); !found.empty()) return found;
    }
    lns::Fail(lns::err::ObjectNotFound,
              "No plug-in is registered for command " + std::to_string(command_id) + " on \"" + path +
                  "\". A plug-in program registers itself in a network with: PROGRAM /regserver, then "
                  "PROGRAM /CLASSID:0/COMMANDID:50/OBJECTNAME:" + network_name + " (docs/lnsnet.md)");
}

// Whether the plug-in still shows its window; an ended plug-in shows none.
bool StillOpen(automation::Dispatch& plug_in) {
    try {
        return plug_in.Get("Visible").ToBool();
    } catch (const runtime::AutomationError& error) {
        if (error.Number == automation::remote::kCallFailed) return false;
        throw;
    }
}

// Waits until the plug-in's program has ended; its exit status (a program ended by a signal
// failed), 0 when lnsnet cannot know it.
int WaitForEnd(pid_t pid) {
    if (pid <= 0) return 0;
    for (;;) {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
        if (::kill(pid, 0) != 0) return 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

}  // namespace

int Launch(const std::string& object_path, int32_t command_id, std::ostream& out) {
    std::string network;
    const std::string prog_id = RegisteredServer(object_path, command_id, network);
    auto object = automation::CreateObject(prog_id);
    const pid_t server = automation::remote::ServerProcessOf(object);
    auto plug_in = automation::DispatchOf(runtime::Variant(object));
    object = {};
    plug_in->Let("NetworkName", runtime::Variant(network));
    plug_in->Call("SendCommand", {runtime::Variant(command_id), runtime::Variant(int16_t{28}),
                                  runtime::Variant(object_path)});
    if (StillOpen(*plug_in)) plug_in->Let("Visible", runtime::Variant(true));
    out << "launched " << prog_id << " for command " << command_id << " on " << object_path << "\n";
    if (!forms::HasDisplay()) {
        // Nobody could close a window the plug-in shows: it ran the command headless and ends
        // once let go, and so does lnsnet.
        plug_in.reset();
        // A plug-in that could not do its work (a device that does not answer, say) ended
        // with a status of its own: lnsnet does not tell that as done.
        if (const int status = WaitForEnd(server); status != 0) {
            out << prog_id << " ended with status " << status << "\n";
            return 1;
        }
        return 0;
    }
    while (StillOpen(*plug_in)) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return 0;
}

}  // namespace lnsnet
