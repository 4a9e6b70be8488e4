// The headless tour of the occupancy controller plug-in: the real program on the scripted
// desktop, started with the command line a network tool gives it, with a user who reads what the
// window shows, types a new hold time and presses OK. Usage:
//   TorvaOccControllerTour <seconds> /CLASSID:28/COMMANDID:13/OBJECTNAME:<object path>
#include <cstdio>
#include <string>

#include "framework/window/testing/ScriptedUser.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/simple_controls.h"
#include "platform/forms/text_box.h"
#include "plugins/occcontroller/occcontroller_program.h"

namespace {

constexpr int16_t kHoldTimeBox = 1;

// The label and value of the rows the tour shows, as the window shows them.
void PrintValues(const frmMain& window) {
    const struct {
        int16_t Label;
        bool IsList;
        int16_t Box;
    } rows[] = {{10, false, 1}, {0, true, 0}, {6, false, 2}, {9, false, 3}, {11, false, 4}};
    for (const auto& row : rows) {
        const std::string value = row.IsList ? window.Item<forms::ComboBox>("ComboBox", row.Box).Text()
                                             : window.Item<forms::TextBox>("TextBox", row.Box).Text();
        std::printf("  %-28s %s\n", window.Item<forms::Label>("Label", row.Label).Caption().c_str(), value.c_str());
    }
}

}  // namespace

int main(int argc, char** argv) {
    return frame_testing::RunTour(argc, argv, occcontroller::Program(), occcontroller::MainWindow(),
                                  [](frmMain& window, const std::string& seconds) {
                                      PrintValues(window);
                                      std::printf("The user types %s s as the hold time and presses OK.\n",
                                                  seconds.c_str());
                                      window.Item<forms::TextBox>("TextBox", kHoldTimeBox).SetText(seconds);
                                      window.VQButtonLine->UserOK();
                                  });
}
