// The headless tour of the command module plug-in: the real program on the scripted desktop,
// started with the command line a network tool gives it, with a user who reads what the window
// shows, chooses another room operating mode for an occupied room and presses OK. Usage:
//   TorvaQmxCmdModuleIRTour <mode: -1 auto, 0 comfort, 3 standby, 1 economy> /CLASSID:28/COMMANDID:13/OBJECTNAME:<object path>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "framework/host/RunPlugIn.h"
#include "framework/window/testing/ScriptedUser.h"
#include "platform/forms/check_box.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/scripted_ui.h"
#include "platform/forms/simple_controls.h"
#include "platform/forms/text_box.h"
#include "platform/forms/ui_services.h"
#include "platform/runtime/convert.h"
#include "plugins/cmdmodule/cmdmodule_program.h"
#include "plugins/cmdmodule/tour/scripted_user.h"

namespace {

// The label and value of each parameter control, as the window shows them.
void PrintValues(const CmdModuleWindow& window) {
    auto combo = [&](int16_t label, int16_t box) {
        std::printf("  %-28s %s\n", window.Item<forms::Label>("Label", label).Caption().c_str(),
                    window.Item<forms::ComboBox>("ComboBox", box).Text().c_str());
    };
    combo(8, 0);
    combo(15, 1);
    const auto& heartbeat = window.Item<forms::CheckBox>("CheckBox", 0);
    std::printf("  %-28s %s s\n", heartbeat.Caption().c_str(), window.Item<forms::TextBox>("TextBox", 0).Text().c_str());
    const bool infinite = window.Item<forms::OptionButton>("OptionButton", 0).Value();
    std::printf("  %-28s %s\n", window.Item<forms::OptionButton>("OptionButton", infinite ? 0 : 1).Caption().c_str(),
                infinite ? "" : (window.Item<forms::TextBox>("TextBox", 1).Text() + " min").c_str());
    combo(4, 2);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <mode> /CLASSID:28/COMMANDID:13/OBJECTNAME:<object path>\n", argv[0]);
        return 2;
    }
    const auto mode = static_cast<int32_t>(runtime::Val(argv[1]));
    auto ui = std::make_shared<forms::ScriptedUi>();
    forms::SetUi(ui);
    bool chosen = false;
    const frame_testing::ScriptedUser user(cmdmodule::MainWindow(), [&](CmdModuleWindow& window) {
        std::printf("The window \"%s\" read the device:\n", window.Caption().c_str());
        PrintValues(window);
        std::printf("The user chooses the entry %d for an occupied room and presses OK.\n", mode);
        chosen = cmdmodule::ChooseOccupiedCommandAndPressOK(window, mode);
    });
    std::vector<char*> args = {argv[0]};
    for (int i = 2; i < argc; ++i) args.push_back(argv[i]);
    const int status = host::RunPlugIn(static_cast<int>(args.size()), args.data(), cmdmodule::Program());
    for (const auto& line : ui->Log) std::printf("  (%s)\n", line.c_str());
    if (!user.Acted()) {
        std::fprintf(stderr, "The plug-in did not show its window.\n");
        return 1;
    }
    if (!chosen) {
        std::fprintf(stderr, "The list has no entry %d.\n", mode);
        return 1;
    }
    return status;
}
