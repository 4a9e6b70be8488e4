/*
 * Reads the plug-in's command line and picks what one start does. It can store the language and
 * end, unregister and end, show the standalone window, or validate a command against an object
 * path. With no object path, it shows the about box, launches the program's own file with
 * /regserver and ends. Pieces are handled in command-line order, and REG, UNREG, S and DEVX2963
 * act at once, so pieces after them are not read.
 */
#include <optional>

#include "framework/host/M_LNS_Utilities.h"
#include "framework/host/M_PlugIn.h"
#include "framework/host/M_PlugIn_Declarations.h"
#include "framework/host/M_Resources.h"
#include "framework/host/PlugInProgram.h"
#include "framework/host/command_line.h"
#include "framework/host/host_steps.h"
#include "libs/splash/VQ_SplScr.h"
#include "platform/files/program_dir.h"
#include "platform/process/process.h"

using namespace M_PlugIn_Declarations;

namespace M_PlugIn {

namespace {

void StartRegistrationOfServer() {
    const auto& program = host::Program();
    process::Start(files::ProgramFile(program.ProgramFileName()), {"/regserver"});
}

void ShowStandalone(bool with_splash) {
    glngCommandMode = kModeStandalone;
    if (with_splash && gobjSplash) gobjSplash->VqSplashShow();
    if (host::Program().Display) host::Program().Display();
}

}  // namespace

void Main(const std::string& CommandLine) {
    InitApp();
    // InitApp may already have started the ending; nothing else runs then.
    if (gblnEnding) return;
    host::Trace("[M_PlugIn] Public Sub Main()");

    int16_t class_id = 0;
    int32_t command_id = 0;
    // The texts start at "0", so a refusal before the other id has been read shows 0 for it. For
    // example, an invalid COMMANDID=x alone refuses with "x" and class id 0.
    std::string class_text = "0";
    std::string command_text = "0";
    std::string object_name;
    bool object_given = false;

    for (const auto& piece : host::SplitCommandLine(CommandLine)) {
        const std::string& key = piece.Key;
        if (key == "REG") {
            const auto language = host::CommandLineInteger(piece.Value);
            // A language value that is not an integer is refused, shown in the message as the
            // command id.
            if (!language) return RefuseCommand(piece.Value, class_text);
            M_Resources::gintLanguageOffset = *language;
            SaveLanguage();
            EndApp();
            return;
        }
        if (key == "UNREG") {
            gblnUnregister = true;
            M_LNS_Utilities::Unregister();
            DeleteProductKey();
            EndApp();
            return;
        }
        if (key == "CLASSID") {
            const auto number = host::CommandLineInteger(piece.Value);
            if (!number) return RefuseCommand(command_text, piece.Value);
            class_id = *number;
            class_text = piece.Value;
        } else if (key == "COMMANDID") {
            const auto number = host::CommandLineLong(piece.Value);
            if (!number) return RefuseCommand(piece.Value, class_text);
            command_id = *number;
            command_text = piece.Value;
        } else if (key == "REMOTE") {
            gblnRemote = true;
        } else if (key == "NI") {
            gstrNetworkInterfaceName = piece.Value;
        } else if (key == "OBJECTNAME") {
            object_name = piece.Value;
            object_given = true;
        } else if (key == "S") {
            return ShowStandalone(true);
        } else if (key == "DEVX2963") {
            return ShowStandalone(false);
        }
    }

    // Absent CLASSID or COMMANDID stay 0, and ValidateCommand then looks for a slot with those
    // ids.
    if (object_given) {
        ValidateCommand(command_id, class_id, object_name);
        return;
    }
    if (host::Program().ShowAbout) host::Program().ShowAbout();
    // The started process takes the /regserver branch of RunPlugIn and writes this program's
    // automation server entries.
    StartRegistrationOfServer();
    EndApp();
}

}  // namespace M_PlugIn
