// The headless tour of the constant light controller plug-in: the real program on the scripted
// desktop, started with the command line a network tool gives it, with a user who reads what the
// window shows, types a new setpoint and presses OK. Usage:
//   TorvaConstLightCtrlTour <lux> /CLASSID:28/COMMANDID:13/OBJECTNAME:<object path>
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
#include "plugins/constlight/constlight_program.h"

namespace {

// The captions and values of the mode, the groups and the setpoint, as the window shows them.
void PrintValues(const frmMain& window) {
    const struct {
        int16_t Label;
        const char* Array;
        int16_t Index;
    } rows[] = {{8, "ComboBox", 0}, {20, "ComboBox", 2}, {3, "TextBox", 0}};
    for (const auto& row : rows) {
        const auto& control = window.Item<forms::Control>(row.Array, row.Index);
        const std::string value = std::string(row.Array) == "TextBox" ? static_cast<const forms::TextBox&>(control).Text()
                                                                       : static_cast<const forms::ComboBox&>(control).Text();
        std::printf("  %-28s %s\n", window.Item<forms::Label>("Label", row.Label).Caption().c_str(), value.c_str());
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <lux> /CLASSID:28/COMMANDID:13/OBJECTNAME:<object path>\n", argv[0]);
        return 2;
    }
    const std::string lux = argv[1];
    auto ui = std::make_shared<forms::ScriptedUi>();
    forms::SetUi(ui);
    const frame_testing::ScriptedUser user(constlight::MainWindow(), [&](frmMain& window) {
        std::printf("The window \"%s\" read the device:\n", window.Caption().c_str());
        PrintValues(window);
        std::printf("The user types %s lux as the setpoint and presses OK.\n", lux.c_str());
        window.Item<forms::TextBox>("TextBox", 0).SetText(lux);
        window.VQButtonLine->UserOK();
    });
    std::vector<char*> args = {argv[0]};
    for (int i = 2; i < argc; ++i) args.push_back(argv[i]);
    const int status = host::RunPlugIn(static_cast<int>(args.size()), args.data(), constlight::Program());
    for (const auto& line : ui->Log) std::printf("  (%s)\n", line.c_str());
    if (!user.Acted()) {
        std::fprintf(stderr, "The plug-in did not show its window.\n");
        return 1;
    }
    return status;
}
