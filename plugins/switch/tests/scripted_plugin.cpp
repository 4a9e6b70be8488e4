// The switch program with a scripted user, for the tests that let a network tool start it: once
// the window is shown, the user notes what it read (the short hold time box) and the red lines
// of its log box, and presses Cancel. The program notes its steps in the file
// TORVA_SCRIPTED_LOG, one line each: "started <pid>", "shown", "short hold time <text>",
// "red <text>" for each red line, "ended <status>".
#include <unistd.h>

#include <string>

#include "framework/host/RunPlugIn.h"
#include "framework/window/testing/ScriptedUser.h"
#include "platform/forms/button_line.h"
#include "platform/forms/desktop.h"
#include "platform/forms/text_box.h"
#include "plugins/switch/switch_program.h"

using frame_testing::NoteStep;

int main(int argc, char** argv) {
    NoteStep("started " + std::to_string(::getpid()));
    const forms::Desktop desktop(argc, argv);
    const frame_testing::ScriptedUser user(switch_plugin::MainWindow(), [](frmMain& window) {
        NoteStep("shown");
        NoteStep("short hold time " + window.Item<forms::TextBox>("TextBox", 0).Text());
        for (const auto& line : frame_testing::RedLines(window)) NoteStep("red " + line);
        window.VQButtonLine->UserCancel();
    });
    const int status = host::RunPlugIn(argc, argv, switch_plugin::Program());
    NoteStep("ended " + std::to_string(status));
    return status;
}
