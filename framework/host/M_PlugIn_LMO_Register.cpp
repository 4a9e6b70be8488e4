/*
 * Registers the plug-in's commands in an LNS network. RegisterInProject splits the object path,
 * opens the object server and the named network, then walks the device template entries of the
 * plug-in INI file that the program id list selects. For each LonMark object index listed under an
 * entry, it registers every enabled command slot. The outcome goes back through the registration
 * result object as 0 or -1, or, when there is none, as a message box on failure; a failure also
 * marks the start failed.
 */
#include "framework/host/M_PlugIn_Declarations.h"
#include "framework/host/M_PlugIn_LMO.h"
#include "framework/host/M_Resources.h"
#include "framework/host/PlugInProgram.h"
#include "framework/host/host_steps.h"
#include "libs/inifile/vq_inifil.h"
#include "libs/splash/VQ_SplScr.h"
#include "libs/utilities/FileUtility.h"
#include "libs/utilities/LnsConnector.h"
#include "libs/utilities/LnsPathParser.h"
#include "libs/utilities/StringTokenizer.h"
#include "platform/files/program_dir.h"
#include "platform/forms/ui_services.h"
#include "platform/runtime/text_case.h"

using namespace M_PlugIn_Declarations;

namespace M_PlugIn_LMO {

namespace {

// Manufacturer id handed unchanged to every command registration.
constexpr const char* kManufacturerId = "000C5";

// Case-insensitive substring test against the list of program ids to register; an empty list
// selects every id. Because it is a substring test, an empty program_id is found at position 0 and
// counts as selected, so the end-of-list entry still reaches the break below.
bool Selected(const std::string& program_id) {
    if (gstrProgramIdsToRegister.empty()) return true;
    return runtime::UCase(gstrProgramIdsToRegister).find(runtime::UCase(program_id)) != std::string::npos;
}

bool OpenNetwork(const std::string& network, int32_t mode) {
    return gobjLnsConnector->OpenObjectServer(gobjObjectServer, mode, gobjNetworks) &&
           gobjLnsConnector->OpenNetwork(gobjNetworks, network, gblnRemote, gobjNetwork, gobjSystems,
                                         gobjSystem, gobjSubsystems);
}

// Registers every enabled command for every listed template and object; false when no object
// was listed or one registration failed.
bool RegisterListedObjects() {
    const auto& program = host::Program();
    // ok becomes true at the first listed object and falls back to false for good on any failed
    // registration, so it ends true only when at least one object was listed and every
    // registration succeeded.
    bool ok = false;
    bool any_object = false;
    for (int16_t entry = 1; entry < INT16_MAX; ++entry) {
        std::string program_id, template_name, xif;
        gobjIniFile->VqIniReadDvTEntry10(entry, program_id, &template_name, &xif);
        // Unselected entries are skipped before the end test; this cannot skip the terminating
        // entry, since an empty id always passes Selected.
        if (!Selected(program_id)) continue;
        // The XIF name is made a full path under the program directory only when the entry also
        // names a template.
        if (!template_name.empty() && !xif.empty()) {
            xif = gobjFileUtility->FullPath(files::ProgramDir(), xif);
        }
        // An empty program id marks the end of the INI entries.
        if (program_id.empty()) break;
        for (int16_t number = 1; number < INT16_MAX; ++number) {
            const int16_t lmo = gobjIniFile->VqIniGetLmOIndex10(number, entry);
            // Index -1 means this entry lists no further LonMark object.
            if (lmo == -1) break;
            if (!any_object) ok = any_object = true;
            // Each object gets every enabled slot: with 2 objects and 3 enabled slots, 6
            // registrations are made.
            for (int slot = 1; slot <= kCommandSlots; ++slot) {
                const PlugInCommand& command = gudtCommands(slot);
                if (!command.Enabled) continue;
                const bool registered = gobjLnsConnector->RegisterCommand(
                    gobjObjectServer, command.Scope, command.Name, command.CommandId, command.ClassId,
                    true, program.ProjectName, "Application", command.Description, gstrVersion,
                    kManufacturerId, gobjNetwork, template_name, program_id, true, xif, lmo, 0);
                if (!registered) ok = false;
            }
        }
    }
    return ok;
}

}  // namespace

void RegisterInProject(std::string& ObjectName, int32_t& ConnectionMode) {
    const auto& program = host::Program();
    // The splash is shown only when no registration result object is set, and its progress bar
    // stays hidden.
    host::SplashStatus(M_Resources::gLoadResString(1513));
    gobjSplash->VqSplashProgressBarVisible(false);
    if (!gobjRegResult) gobjSplash->VqSplashShow();

    std::string network, system, subsystem_path, device, lmo;
    int16_t count = 0;
    gobjLnsPathParser->SplitObjectPath(ObjectName, network, system, subsystem_path, device, lmo, count);

    // Short-circuit: a failure to open the object server or the network skips registration
    // entirely. The failure message then shows the network name taken from the path.
    const bool ok = OpenNetwork(network, ConnectionMode) && RegisterListedObjects();
    if (!ok) host::MarkStartFailed();

    // With a result object the caller gets RegResult 0 on success or -1 on failure, and no message
    // box is shown.
    if (gobjRegResult) {
        gobjRegResult->Let("RegResult", runtime::Variant(static_cast<int16_t>(ok ? 0 : -1)));
    } else if (!ok) {
        forms::MsgBox(gobjStringTokenizer->FillPlaceholders(M_Resources::gLoadResString(1435, 2),
                                                            {runtime::Variant(network)}),
                      forms::msgbox::Critical, program.ProductName);
    }
}

}  // namespace M_PlugIn_LMO
