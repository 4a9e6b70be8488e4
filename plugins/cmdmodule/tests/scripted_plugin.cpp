// The command module program with a scripted user, for the tests that let a network tool start
// it: once the window is shown, the user chooses the room operating mode TORVA_SCRIPTED_MODE
// (an item data: -1, 0, 3, 1) for an occupied room and presses OK. The program notes its steps
// in the file TORVA_SCRIPTED_LOG, one line each: "started <pid>", "shown", "ended <status>".
#include <unistd.h>

#include <string>

#include "framework/host/RunPlugIn.h"
#include "framework/window/testing/ScriptedUser.h"
#include "platform/forms/desktop.h"
#include "platform/runtime/convert.h"
#include "plugins/cmdmodule/cmdmodule_program.h"
#include "plugins/cmdmodule/tour/scripted_user.h"

using frame_testing::NoteStep;
using frame_testing::Setting;

int main(int argc, char** argv) {
    NoteStep("started " + std::to_string(::getpid()));
    const forms::Desktop desktop(argc, argv);
    const frame_testing::ScriptedUser user(cmdmodule::MainWindow(), [](CmdModuleWindow& window) {
        NoteStep("shown");
        const auto mode = static_cast<int32_t>(runtime::Val(Setting("TORVA_SCRIPTED_MODE")));
        if (!cmdmodule::ChooseOccupiedCommandAndPressOK(window, mode)) NoteStep("no such mode");
    });
    const int status = host::RunPlugIn(argc, argv, cmdmodule::Program());
    NoteStep("ended " + std::to_string(status));
    return status;
}
