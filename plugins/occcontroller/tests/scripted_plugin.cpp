// The occupancy controller program with a scripted user, for the tests that let a network tool
// start it: once the window is shown, the user types the hold time given in
// TORVA_SCRIPTED_HOLD_TIME and presses OK. The program notes its steps in the file
// TORVA_SCRIPTED_LOG.
#include <unistd.h>

#include <string>

#include "framework/host/RunPlugIn.h"
#include "framework/window/testing/ScriptedUser.h"
#include "platform/forms/desktop.h"
#include "platform/forms/text_box.h"
#include "plugins/occcontroller/occcontroller_program.h"

using frame_testing::NoteStep;
using frame_testing::Setting;

int main(int argc, char** argv) {
    NoteStep("started " + std::to_string(::getpid()));
    const forms::Desktop desktop(argc, argv);
    const frame_testing::ScriptedUser user(occcontroller::MainWindow(), [](frmMain& window) {
        NoteStep("shown");
        window.Item<forms::TextBox>("TextBox", 1).SetText(Setting("TORVA_SCRIPTED_HOLD_TIME"));
        window.VQButtonLine->UserOK();
    });
    const int status = host::RunPlugIn(argc, argv, occcontroller::Program());
    NoteStep("ended " + std::to_string(status));
    return status;
}
