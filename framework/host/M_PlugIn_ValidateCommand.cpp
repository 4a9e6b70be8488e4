/*
 * Matches the command and class ids from the command line against the command table and starts the
 * session the match needs. When nothing matches, it refuses the command with a message that ends
 * the program. Command id 50 is taken before the table as the project registration request.
 */
#include "framework/host/M_PlugIn.h"
#include "framework/host/M_PlugIn_Declarations.h"
#include "framework/host/M_PlugIn_LMO.h"
#include "framework/host/M_Resources.h"
#include "framework/host/PlugInProgram.h"
#include "framework/host/host_steps.h"
#include "platform/forms/ui_services.h"

using namespace M_PlugIn_Declarations;

namespace M_PlugIn {

namespace {

// 0 for a local connection, 1 for remote, 2 for remote over the network interface named
// "Internet".
int32_t ConnectionMode() {
    if (!gblnRemote) return 0;
    return gstrNetworkInterfaceName == "Internet" ? 2 : 1;
}

}  // namespace

void RefuseCommand(const std::string& CommandIdText, const std::string& ClassIdText) {
    forms::MsgBox("The transmitted CommandId (" + CommandIdText + ") is not\r\nsupported for  ClassId " +
                      ClassIdText + " !",
                  forms::msgbox::Exclamation, host::Program().ProductName);
    host::EndProgram();
}

void ValidateCommand(int32_t& CommandId, int16_t& ClassId, std::string& ObjectName) {
    host::Trace("[M_PlugIn] Public Sub ValidateCommand()");
    int32_t mode = ConnectionMode();
    // Id 50 registers whatever the class id.
    if (CommandId == 50) {
        host::SplashStatus(M_Resources::gLoadResString(1513));
        M_PlugIn_LMO::RegisterInProject(ObjectName, mode);
        EndApp();
        return;
    }
    for (int slot = 1; slot <= kCommandSlots; ++slot) {
        const PlugInCommand& command = gudtCommands(slot);
        // The first enabled slot with both ids matching wins, and its slot number becomes the
        // command mode.
        if (!command.Enabled || command.CommandId != CommandId || command.ClassId != ClassId) continue;
        glngCommandMode = slot;
        if (gblnObjectsByTool) {
            M_PlugIn_LMO::AttachToToolObject();
        } else {
            host::SplashStatus(M_Resources::gLoadResString(1504, 2));
            M_PlugIn_LMO::OpenSession(ObjectName, mode);
        }
        return;
    }
    RefuseCommand(std::to_string(CommandId), std::to_string(ClassId));
}

}  // namespace M_PlugIn
