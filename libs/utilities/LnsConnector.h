#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/lns/lns.h"
#include "platform/runtime/object.h"

// Opens the object server and walks a network down to a LonMark object, closes that chain
// again, and registers a plug-in's command in a network. The open and find operations answer
// with a success flag and never raise: a caller decides what a failure means.
//
// Connection modes: 0 opens the networks of this computer ($TORVA_HOME/lns); 1 (remote) and
// 2 (over the Internet) open the networks on the database server named by the registry value
// HKEY_LOCAL_MACHINE\SOFTWARE\Torva\LNS "Server" (a connection string without a password), and
// fail when that value is not set or the server cannot be reached or refuses the login. The
// server's remote flag is set for modes 1 and 2.
class LnsConnector : public runtime::Object {
public:
    // ObjectServer: the server to open, or nullptr for a new one of the mode; a server of the
    // other kind (a local one in a remote mode, or the reverse) is replaced by one of the mode.
    bool OpenObjectServer(std::shared_ptr<lns::ObjectServer>& ObjectServer, int32_t ConnectionMode,
                          std::shared_ptr<lns::Networks>& Networks);
    // Why the last OpenObjectServer failed, in the user's words; empty after a success. It
    // never holds a password.
    const std::string& LastFailure() const { return last_failure_; }

    // The network by name; its system is item 1 of its systems. Remote is accepted for the
    // callers' sake: the server's folder already decides where the networks are.
    bool OpenNetwork(const std::shared_ptr<lns::Networks>& Networks, std::string_view NetworkName,
                     bool Remote, std::shared_ptr<lns::Network>& Network,
                     std::shared_ptr<lns::Systems>& Systems, std::shared_ptr<lns::System>& System,
                     std::shared_ptr<lns::Subsystems>& Subsystems);

    // The subsystem of a path such as "Building.Floor1" or "Demo.Building.Floor1" (with the
    // system's name in front); names compare without regard to letter case.
    bool FindSubsystem(const std::shared_ptr<lns::Subsystems>& Subsystems, std::string_view Path,
                       std::shared_ptr<lns::Subsystem>& Subsystem,
                       std::shared_ptr<lns::AppDevices>& AppDevices);

    // The device of that name; with a program id, only a device of that program (letter case
    // ignored).
    bool FindDevice(const std::shared_ptr<lns::AppDevices>& AppDevices, std::string_view DeviceName,
                    std::string_view ProgramId, std::shared_ptr<lns::AppDevice>& AppDevice,
                    std::shared_ptr<lns::LonMarkObjects>& LonMarkObjects);

    bool FindLonMarkObject(const std::shared_ptr<lns::LonMarkObjects>& LonMarkObjects,
                           std::string_view Name, std::shared_ptr<lns::LonMarkObject>& LonMarkObject);

    // Releases the chain and gives every reference back empty. A transaction left open on the
    // network is cancelled, so nothing half-written stays behind.
    void CloseAll(std::shared_ptr<lns::ObjectServer>& ObjectServer,
                  std::shared_ptr<lns::Networks>& Networks, std::shared_ptr<lns::Network>& Network,
                  std::shared_ptr<lns::Systems>& Systems, std::shared_ptr<lns::System>& System,
                  std::shared_ptr<lns::Subsystems>& Subsystems,
                  std::shared_ptr<lns::Subsystem>& Subsystem,
                  std::shared_ptr<lns::AppDevices>& AppDevices,
                  std::shared_ptr<lns::AppDevice>& AppDevice,
                  std::shared_ptr<lns::LonMarkObjects>& LonMarkObjects,
                  std::shared_ptr<lns::LonMarkObject>& LonMarkObject);

    // Registers one command as a component application entry, or updates the entry of the same
    // registered server ("ProjectName.ClassName"), class id and command id. The template is the
    // network's template with ProgramId (DeviceTemplateName is only descriptive). Scope says where:
    // 1 the object server, 2 the network's system, 3 the device template with ProgramId,
    // 4 that template's LonMark object numbered LonMarkObjectIndex, the object's index + 1 (as the
    // registration lists of the plug-in INI file give it; 0 and below name no object).
    // ImportTemplate asks for the template to be imported from XifFileName (as
    // DeviceTemplateName) when the network lacks it; a file that cannot be imported, or one of
    // another program id, fails the registration. Options must be 0.
    // Answers False (never raises) when anything fails.
    bool RegisterCommand(const std::shared_ptr<lns::ObjectServer>& ObjectServer, int32_t Scope,
                         std::string_view Name, int32_t CommandId, int16_t ClassId, bool IsDefault,
                         std::string_view ProjectName, std::string_view ClassName,
                         std::string_view Description, std::string_view Version,
                         std::string_view ManufacturerId,
                         const std::shared_ptr<lns::Network>& Network,
                         std::string_view DeviceTemplateName, std::string_view ProgramId,
                         bool ImportTemplate, std::string_view XifFileName,
                         int32_t LonMarkObjectIndex, int32_t Options);

private:
    std::string last_failure_;
};

inline constexpr std::string_view kLnsConnectorProgId = "TorvaUtilities.LnsConnector";
inline constexpr std::string_view kLnsConnectorClassId = "{9A4E2C17-63B8-4D0F-A5E1-7F2B8C3D6E90}";

void RegisterLnsConnectorClass();
