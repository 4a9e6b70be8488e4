// The constant light controller program with a scripted user, for the tests that let a network
// tool start it (as a registered server or by its command line): once the window is shown, the
// user types the setpoint given in TORVA_SCRIPTED_SETPOINT and presses OK. The program notes its
// steps in the file TORVA_SCRIPTED_LOG, one line each: "started <pid>", "shown", "ended <status>".
#include <unistd.h>

#include <string>

#include "framework/host/RunPlugIn.h"
#include "framework/window/testing/ScriptedUser.h"
#include "platform/forms/desktop.h"
#include "platform/forms/text_box.h"
#include "plugins/constlight/constlight_program.h"

using frame_testing::NoteStep;
using frame_testing::Setting;

int main(int argc, char** argv) {
    NoteStep("started " + std::to_string(::getpid()));
    const forms::Desktop desktop(argc, argv);
    const frame_testing::ScriptedUser user(constlight::MainWindow(), [](frmMain& window) {
        NoteStep("shown");
        window.Item<forms::TextBox>("TextBox", 0).SetText(Setting("TORVA_SCRIPTED_SETPOINT"));
        window.VQButtonLine->UserOK();
    });
    const int status = host::RunPlugIn(argc, argv, constlight::Program());
    NoteStep("ended " + std::to_string(status));
    return status;
}
