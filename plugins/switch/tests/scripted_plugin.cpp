// The switch program with a scripted user, for the tests that let a network tool start it. Once
// the window is shown the user acts as TORVA_SCRIPTED_ACTION says:
//   (not set)              notes the short hold time box and presses Cancel;
//   function:<entry>       chooses that standard function and presses OK;
//   event:<name>:<command> chooses the command in a push-button event's list and presses OK;
//   types:<out>,<in1>,<in2> chooses a channel's output, primary and secondary input types, OK;
//   press                  presses and releases the first enabled input button, then Cancel.
// The program notes its steps in the file TORVA_SCRIPTED_LOG, one line each: "started <pid>",
// "shown", "short hold time <text>", "chose <entry>", "chose <name> <command>", "pressed <input>", "red <text>" for each
// red line of its log box once the user acted, "ended <status>".
#include <unistd.h>

#include <string>

#include "framework/host/RunPlugIn.h"
#include "platform/forms/button_line.h"
#include "platform/forms/desktop.h"
#include "platform/forms/text_box.h"
#include "platform/runtime/convert.h"
#include "plugins/switch/SwitchWindow.h"
#include "plugins/switch/switch_program.h"
#include "plugins/switch/tour/scripted_user.h"

using frame_testing::NoteStep;

namespace {

void Act(SwitchWindow& window, const std::string& action) {
    if (action.starts_with("function:")) {
        const std::string entry = action.substr(9);
        NoteStep(switch_tour::ChooseFunctionAndPressOK(window, entry) ? "chose " + entry : "no such function");
    } else if (action.starts_with("event:")) {
        const size_t colon = action.find(':', 6);
        const std::string event = action.substr(6, colon - 6);
        const auto command = static_cast<int32_t>(runtime::Val(action.substr(colon + 1)));
        NoteStep(switch_tour::ChooseEventAndPressOK(window, event, command)
                     ? "chose " + event + " " + std::to_string(command)
                     : "no such command");
    } else if (action.starts_with("types:")) {
        int16_t types[3] = {};
        std::string rest = action.substr(6);
        for (auto& type : types) {
            const size_t comma = rest.find(',');
            type = static_cast<int16_t>(runtime::Val(rest.substr(0, comma)));
            rest = comma == std::string::npos ? "" : rest.substr(comma + 1);
        }
        switch_tour::ChooseChannelTypesAndPressOK(window, {types[0], types[1], types[2]});
        NoteStep("chose types");
    } else if (action == "press") {
        NoteStep("pressed " + std::to_string(switch_tour::PressFirstInput(window)));
        window.VQButtonLine->UserCancel();
    } else {
        NoteStep("short hold time " + window.Item<forms::TextBox>("TextBox", 0).Text());
        window.VQButtonLine->UserCancel();
    }
}

}  // namespace

int main(int argc, char** argv) {
    NoteStep("started " + std::to_string(::getpid()));
    const forms::Desktop desktop(argc, argv);
    const switch_tour::ScriptedUser user([](SwitchWindow& window) {
        NoteStep("shown");
        Act(window, frame_testing::Setting("TORVA_SCRIPTED_ACTION"));
        for (const auto& line : frame_testing::RedLines(window)) NoteStep("red " + line);
    });
    const int status = host::RunPlugIn(argc, argv, switch_plugin::Program());
    NoteStep("ended " + std::to_string(status));
    return status;
}
