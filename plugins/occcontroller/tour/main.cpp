// The headless tour of the occupancy controller plug-in: the real program on the scripted
// desktop, started with the command line a network tool gives it, with a user who reads what the
// window shows, types a new hold time and presses OK. Usage:
//   TorvaOccControllerTour <seconds> /CLASSID:28/COMMANDID:13/OBJECTNAME:<object path>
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
#include "plugins/occcontroller/occcontroller_program.h"

namespace {

constexpr int16_t kHoldTimeBox = 1;

// The label and value of the rows the tour shows, as the window shows them.
void PrintValues(const frmMain& window) {
    const struct {
        int16_t Label;
        const char* Kind;
        int16_t Box;
    } rows[] = {{10, "TextBox", 1}, {0, "ComboBox", 0}, {6, "TextBox", 2}, {9, "TextBox", 3}, {11, "TextBox", 4}};
    for (const auto& row : rows) {
        const auto& label = window.Item<forms::Label>("Label", row.Label).Caption();
        const std::string value = row.Kind == std::string("TextBox")
                                      ? window.Item<forms::TextBox>("TextBox", row.Box).Text()
                                      : window.Item<forms::ComboBox>("ComboBox", row.Box).Text();
        std::printf("  %-28s %s\n", label.c_str(), value.c_str());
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
    const frame_testing::ScriptedUser user(occcontroller::MainWindow(), [&](frmMain& window) {
        std::printf("The window \"%s\" read the device:\n", window.Caption().c_str());
        PrintValues(window);
        std::printf("The user types %s s as the hold time and presses OK.\n", seconds.c_str());
        window.Item<forms::TextBox>("TextBox", kHoldTimeBox).SetText(seconds);
        window.VQButtonLine->UserOK();
    });
    std::vector<char*> args = {argv[0]};
    for (int i = 2; i < argc; ++i) args.push_back(argv[i]);
    const int status = host::RunPlugIn(static_cast<int>(args.size()), args.data(), occcontroller::Program());
    for (const auto& line : ui->Log) std::printf("  (%s)\n", line.c_str());
    if (!user.Acted()) {
        std::fprintf(stderr, "The plug-in did not show its window.\n");
        return 1;
    }
    return status;
}
