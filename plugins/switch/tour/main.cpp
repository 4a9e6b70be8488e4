// The headless tour of the switch plug-in: the real program on the scripted desktop, started
// with the command line a network tool gives it, with a user who reads what the window shows,
// types a new short hold time and presses OK. Usage:
//   TorvaSwitchTour <seconds> /CLASSID:28/COMMANDID:13/OBJECTNAME:<object path>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "framework/host/RunPlugIn.h"
#include "framework/window/testing/ScriptedUser.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/scripted_ui.h"
#include "platform/forms/simple_controls.h"
#include "platform/forms/text_box.h"
#include "platform/forms/ui_services.h"
#include "plugins/switch/switch_program.h"

namespace {

constexpr int16_t kShortHoldTimeBox = 0;

void PrintValues(const frmMain& window) {
    const auto& functions = window.Item<forms::ComboBox>("ComboBox", 0);
    std::printf("  %-28s %s\n", "Standard function", functions.Text().c_str());
    const struct {
        const char* Label;
        int16_t Box;
    } rows[] = {{"Short hold time (s)", kShortHoldTimeBox}, {"Scene number", 1}, {"Dim step width (%)", 6}};
    for (const auto& row : rows) {
        std::printf("  %-28s %s\n", row.Label, window.Item<forms::TextBox>("TextBox", row.Box).Text().c_str());
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <seconds> /CLASSID:28/COMMANDID:13/OBJECTNAME:<object path>\n", argv[0]);
        return 2;
    }
    const std::string seconds = argv[1];
    auto ui = std::make_shared<forms::ScriptedUi>();
    forms::SetUi(ui);
    const frame_testing::ScriptedUser user(switch_plugin::MainWindow(), [&](frmMain& window) {
        std::printf("The window \"%s\" read the device:\n", window.Caption().c_str());
        PrintValues(window);
        std::printf("The user types %s s as the short hold time and presses OK.\n", seconds.c_str());
        window.Item<forms::TextBox>("TextBox", kShortHoldTimeBox).SetText(seconds);
        window.VQButtonLine->UserOK();
    });
    std::vector<char*> args = {argv[0]};
    for (int i = 2; i < argc; ++i) args.push_back(argv[i]);
    const int status = host::RunPlugIn(static_cast<int>(args.size()), args.data(), switch_plugin::Program());
    for (const auto& line : ui->Log) std::printf("  (%s)\n", line.c_str());
    if (!user.Acted()) {
        std::fprintf(stderr, "The plug-in did not show its window.\n");
        return 1;
    }
    return status;
}
