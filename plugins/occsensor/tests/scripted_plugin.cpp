// The occupancy sensor program with a scripted user, for the tests that let a network tool start
// it (as a registered server or by its command line), headless or in real windows as the program
// itself chooses: once the window is shown, the user types
// the debounce time given in TORVA_SCRIPTED_DEBOUNCE and presses OK. The program notes its steps
// in the file TORVA_SCRIPTED_LOG, one line each: "started <pid>", "shown", "ended <status>".
// With TORVA_SCRIPTED_ACTION "copy-ok" or "copy-cancel" the user instead copies the parameters
// (closing the window of target devices with OK or Cancel) and chooses Exit.
#include <unistd.h>

#include <string>

#include "framework/host/RunPlugIn.h"
#include "framework/window/testing/ScriptedUser.h"
#include "platform/forms/desktop.h"
#include "plugins/occsensor/occsensor_program.h"
#include "plugins/occsensor/tour/scripted_user.h"

using frame_testing::NoteStep;
using frame_testing::Setting;

int main(int argc, char** argv) {
    NoteStep("started " + std::to_string(::getpid()));
    const forms::Desktop desktop(argc, argv);
    const frame_testing::ScriptedUser user(occsensor::MainWindow(), [](OccSensorWindow& window) {
        NoteStep("shown");
        const std::string action = Setting("TORVA_SCRIPTED_ACTION");
        if (action.starts_with("copy-")) return frame_testing::CopyParametersAndExit(window, action == "copy-ok");
        occsensor::TypeDebounceAndPressOK(window, Setting("TORVA_SCRIPTED_DEBOUNCE"));
    });
    const int status = host::RunPlugIn(argc, argv, occsensor::Program());
    NoteStep("ended " + std::to_string(status));
    return status;
}
