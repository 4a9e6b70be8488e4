/*
 * Wraps the LNS object chain in operations that answer with a flag instead of raising.
 * OpenObjectServer uses or creates a server of the connection mode's kind and hands back its
 * networks. OpenNetwork, FindSubsystem, FindDevice and FindLonMarkObject each take the collection
 * that the step before returned, and give back the next object and its child collection. CloseAll
 * releases that chain from the innermost object outward. RegisterCommand adds or updates a
 * component application entry at one of four levels. Only OpenObjectServer records why it failed;
 * the others run inside Succeeds, which turns a std::exception into false.
 */
#include "libs/utilities/LnsConnector.h"

#include <vector>

#include "platform/automation/class_table.h"
#include "platform/lns/text.h"
#include "platform/lns/xif_importer.h"
#include "platform/pgstore/server_address.h"
#include "platform/runtime/text_split.h"

namespace {

// Runs an operation that answers with a flag: any error is a failure.
template <class F>
bool Succeeds(F&& work) {
    // Only exceptions derived from std::exception are caught. A false returned by the work itself
    // passes through unchanged.
    try {
        return work();
    } catch (const std::exception&) {
        return false;
    }
}

// Descends from `top` one name at a time, starting at names[from]. Each name is looked up in the
// current level, and that subsystem's own subsystems become the next level. For names {"Building",
// "Floor1"} and from 0, the result is Floor1 inside Building. A start past the last name gives
// nullptr. Errors from Item are not caught here, because FindSubsystem relies on them to try
// again.
std::shared_ptr<lns::Subsystem> Walk(const std::shared_ptr<lns::Subsystems>& top,
                                     const std::vector<std::string_view>& names, size_t from) {
    if (from >= names.size()) return nullptr;
    auto level = top;
    std::shared_ptr<lns::Subsystem> found;
    for (size_t i = from; i < names.size(); ++i) {
        found = level->Item(names[i]);
        level = found->Subsystems();
    }
    return found;
}

}  // namespace

bool LnsConnector::OpenObjectServer(std::shared_ptr<lns::ObjectServer>& ObjectServer,
                                    int32_t ConnectionMode, std::shared_ptr<lns::Networks>& Networks) {
    // Cleared first, so LastFailure describes only this call and is empty after a success.
    last_failure_.clear();
    try {
        // Only modes 0, 1 and 2 exist. Mode 3, for example, fails with "There is no connection
        // mode 3." and leaves the server that was passed in untouched.
        if (ConnectionMode < 0 || ConnectionMode > 2) {
            last_failure_ = "There is no connection mode " + std::to_string(ConnectionMode) + ".";
            return false;
        }
        // A server handed in (the main window's control) serves when it is of the mode's kind;
        // otherwise the mode's own takes its place and is given back.
        const bool remote = ConnectionMode != 0;
        if (!ObjectServer || ObjectServer->OnServer() != remote) {
            ObjectServer = remote ? lns::ObjectServer::CreateOnServer(pgstore::ConfiguredServer())
                                  : lns::ObjectServer::Create();
        }
        // The flag is set on a reused server as well, so any server leaves with its mode's flag
        // before Open.
        ObjectServer->SetRemoteFlag(remote);
        ObjectServer->Open();
        // Networks is written only after Open succeeded. ObjectServer, however, may already hold
        // the mode's new server when Open raises.
        Networks = ObjectServer->Networks();
        return true;
    } catch (const runtime::AutomationError& e) {
        // The description is made for the user and names no password; the detail may quote
        // what the server said and stays out of it.
        last_failure_ = e.Description;
    } catch (const std::exception&) {
        // Errors other than automation errors get this fixed text rather than their own message.
        last_failure_ = "The LNS object server cannot be opened.";
    }
    return false;
}

bool LnsConnector::OpenNetwork(const std::shared_ptr<lns::Networks>& Networks,
                               std::string_view NetworkName, bool Remote,
                               std::shared_ptr<lns::Network>& Network,
                               std::shared_ptr<lns::Systems>& Systems,
                               std::shared_ptr<lns::System>& System,
                               std::shared_ptr<lns::Subsystems>& Subsystems) {
    return Succeeds([&] {
        if (!Networks) return false;
        // Where the networks are was decided when the server was opened.
        (void)Remote;
        // Each lookup goes into a local variable, and the out parameters are assigned only after
        // all four lookups succeed. A failure part-way therefore leaves the caller's references as
        // they were.
        auto network = Networks->Item(NetworkName);
        auto systems = network->Systems();
        // Collections count from 1, and the network's system is taken to be its first.
        auto system = systems->Item(1);
        auto subsystems = system->Subsystems();
        Network = network;
        Systems = systems;
        System = system;
        Subsystems = subsystems;
        return true;
    });
}

bool LnsConnector::FindSubsystem(const std::shared_ptr<lns::Subsystems>& Subsystems,
                                 std::string_view Path, std::shared_ptr<lns::Subsystem>& Subsystem,
                                 std::shared_ptr<lns::AppDevices>& AppDevices) {
    return Succeeds([&] {
        if (!Subsystems || Path.empty()) return false;
        // The path splits at ".", so "Demo.Building.Floor1" gives three names.
        const auto names = runtime::SplitText(Path, ".");
        std::shared_ptr<lns::Subsystem> found;
        try {
            // The first walk treats every name as a subsystem. Only an automation error leads to
            // comparing the first name with the parent system's name and, when they match,
            // skipping it. For example, in system Demo with no subsystem named Demo, the first
            // walk fails on "Demo" and the second walks Building and then Floor1.
            found = Walk(Subsystems, names, 0);
        } catch (const runtime::AutomationError&) {
            // The path may start with the system's name.
            auto system = std::dynamic_pointer_cast<lns::System>(Subsystems->Parent());
            if (!system || !lns::EqualNoCase(system->Name(), names[0])) return false;
            found = Walk(Subsystems, names, 1);
        }
        // A path that is only the system's name leaves nothing to walk from index 1, so Walk gives
        // nullptr and the call fails here.
        if (!found) return false;
        // The out parameters are set only on success.
        AppDevices = found->AppDevices();
        Subsystem = found;
        return true;
    });
}

bool LnsConnector::FindDevice(const std::shared_ptr<lns::AppDevices>& AppDevices,
                              std::string_view DeviceName, std::string_view ProgramId,
                              std::shared_ptr<lns::AppDevice>& AppDevice,
                              std::shared_ptr<lns::LonMarkObjects>& LonMarkObjects) {
    return Succeeds([&] {
        if (!AppDevices) return false;
        // The first device wins whose name matches (letter case ignored) and, when ProgramId is
        // not empty, whose program id matches as well; an empty ProgramId accepts any program.
        for (const auto& device : AppDevices->All()) {
            if (!lns::EqualNoCase(device->Name(), DeviceName)) continue;
            if (!ProgramId.empty() && !lns::EqualNoCase(device->ProgramId(), ProgramId)) continue;
            LonMarkObjects = device->Interface()->LonMarkObjects();
            AppDevice = device;
            return true;
        }
        return false;
    });
}

bool LnsConnector::FindLonMarkObject(const std::shared_ptr<lns::LonMarkObjects>& LonMarkObjects,
                                     std::string_view Name,
                                     std::shared_ptr<lns::LonMarkObject>& LonMarkObject) {
    return Succeeds([&] {
        if (!LonMarkObjects) return false;
        // A lookup that raises becomes false through Succeeds.
        LonMarkObject = LonMarkObjects->Item(Name);
        return true;
    });
}

void LnsConnector::CloseAll(std::shared_ptr<lns::ObjectServer>& ObjectServer,
                            std::shared_ptr<lns::Networks>& Networks,
                            std::shared_ptr<lns::Network>& Network,
                            std::shared_ptr<lns::Systems>& Systems,
                            std::shared_ptr<lns::System>& System,
                            std::shared_ptr<lns::Subsystems>& Subsystems,
                            std::shared_ptr<lns::Subsystem>& Subsystem,
                            std::shared_ptr<lns::AppDevices>& AppDevices,
                            std::shared_ptr<lns::AppDevice>& AppDevice,
                            std::shared_ptr<lns::LonMarkObjects>& LonMarkObjects,
                            std::shared_ptr<lns::LonMarkObject>& LonMarkObject) {
    try {
        // A pending transaction is cancelled first, while System is still held.
        if (System && System->InTransaction()) System->CancelTransaction();
    } catch (const std::exception&) {
        // Closing goes on; the database rolls back what was not committed when it is released.
    }
    // References are released innermost first (object, devices, subsystems, system), so each child
    // goes before the parent it came from.
    LonMarkObject.reset();
    LonMarkObjects.reset();
    AppDevice.reset();
    AppDevices.reset();
    Subsystem.reset();
    Subsystems.reset();
    System.reset();
    Systems.reset();
    if (Network) {
        // Errors from closing the network are swallowed, so the network and server references are
        // still released.
        try {
            Network->Close();
        } catch (const std::exception&) {
        }
    }
    Network.reset();
    Networks.reset();
    // The server is closed last, after everything opened through it has been released.
    if (ObjectServer) ObjectServer->Close();
    ObjectServer.reset();
}

bool LnsConnector::RegisterCommand(const std::shared_ptr<lns::ObjectServer>& ObjectServer,
                                   int32_t Scope, std::string_view Name, int32_t CommandId,
                                   int16_t ClassId, bool IsDefault, std::string_view ProjectName,
                                   std::string_view ClassName, std::string_view Description,
                                   std::string_view Version, std::string_view ManufacturerId,
                                   const std::shared_ptr<lns::Network>& Network,
                                   std::string_view DeviceTemplateName, std::string_view ProgramId,
                                   bool ImportTemplate, std::string_view XifFileName,
                                   int32_t LonMarkObjectIndex, int32_t Options) {
    return Succeeds([&] {
        // Options other than 0, or an empty project name, fail before anything is looked up or
        // written.
        if (Options != 0 || ProjectName.empty()) return false;
        // The registered-server name, such as "Project.Class", is one of the three keys that find
        // an existing entry.
        const std::string server = std::string(ProjectName) + "." + std::string(ClassName);
        std::shared_ptr<lns::ComponentApps> apps;
        // Searches the first system's device templates for ProgramId, ignoring letter case;
        // without a network there is nothing to search.
        auto find_template = [&]() -> std::shared_ptr<lns::DeviceTemplate> {
            if (!Network) return nullptr;
            auto templates =
                Network->Systems()->Item(1)->TemplateLibrary()->DeviceTemplates()->All();
            for (const auto& t : templates) {
                if (lns::EqualNoCase(t->ProgramId(), ProgramId)) return t;
            }
            return nullptr;
        };
        switch (Scope) {
            case 1:
                if (!ObjectServer) return false;
                apps = ObjectServer->ComponentApps();
                break;
            case 2:
                if (!Network) return false;
                apps = Network->Systems()->Item(1)->ComponentApps();
                break;
            case 3:
            case 4: {
                auto templ = find_template();
                // An import is tried only when the template is missing, an import was asked for
                // and a network exists. The importer fills templ, which is checked again next.
                if (!templ && ImportTemplate && Network) {
                    lns::XifImporter importer;
                    importer.ImportDeviceTemplate(
                        Network->Systems()->Item(1)->TemplateLibrary()->DeviceTemplates(),
                        DeviceTemplateName, XifFileName, templ, ProgramId);
                }
                if (!templ) return false;
                if (Scope == 3) {
                    apps = templ->ComponentApps();
                } else {
                    // The INI registration lists give LonMark object numbers, the index + 1.
                    if (LonMarkObjectIndex < 1) return false;
                    // LonMarkObjectIndex 2, for example, picks ItemByIndex(1).
                    apps = templ->Interface()->LonMarkObjects()->ItemByIndex(LonMarkObjectIndex - 1)
                               ->ComponentApps();
                }
                break;
            }
            default: return false;
        }
        std::shared_ptr<lns::ComponentApp> entry;
        // An existing entry matches only when server, class id and command id are all equal. Name
        // is not a key, so a renamed command updates its entry instead of adding a second one.
        for (const auto& existing : apps->All()) {
            if (existing->RegisteredServer() == server && existing->ComponentClassId() == ClassId &&
                existing->CommandId() == CommandId) {
                entry = existing;
                break;
            }
        }
        if (!entry) entry = apps->Add(Name, server, ClassId);
        // These setters run on new and found entries alike, so every descriptive field reflects
        // this call, even right after Add.
        entry->SetName(Name);
        entry->SetCommandId(CommandId);
        entry->SetDefault(IsDefault);
        entry->SetDescription(Description);
        entry->SetVersion(Version);
        entry->SetManufacturerId(ManufacturerId);
        return true;
    });
}

void RegisterLnsConnectorClass() {
    automation::RegisterClass(kLnsConnectorProgId, kLnsConnectorClassId,
                              [] { return std::make_shared<LnsConnector>(); });
}
