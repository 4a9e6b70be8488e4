// The headless tour of the constant light controller plug-in: the real program on the scripted
// desktop, started with the command line a network tool gives it, with a user who reads what the
// window shows, types a new setpoint and presses OK. Usage:
//   TorvaConstLightCtrlTour <lux> /CLASSID:28/COMMANDID:13/OBJECTNAME:<object path>
#include <cstdio>
#include <string>

#include "framework/window/testing/ScriptedUser.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/simple_controls.h"
#include "platform/forms/text_box.h"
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
    return frame_testing::RunTour(argc, argv, constlight::Program(), constlight::MainWindow(),
                                  [](frmMain& window, const std::string& lux) {
                                      PrintValues(window);
                                      std::printf("The user types %s lux as the setpoint and presses OK.\n",
                                                  lux.c_str());
                                      window.Item<forms::TextBox>("TextBox", 0).SetText(lux);
                                      window.VQButtonLine->UserOK();
                                  });
}
