// The headless tour of the occupancy sensor plug-in: the real program on the scripted desktop,
// started with the command line a network tool gives it, with a user who reads what the window
// shows, types a new debounce (hold) time and presses OK. Usage:
//   TorvaOccSensorTour <seconds> /CLASSID:28/COMMANDID:13/OBJECTNAME:<object path>
#include <cstdio>
#include <string>

#include "framework/window/testing/ScriptedUser.h"
#include "platform/forms/simple_controls.h"
#include "platform/forms/text_box.h"
#include "plugins/occsensor/occsensor_program.h"
#include "plugins/occsensor/tour/scripted_user.h"

namespace {

// The label and value of each parameter box, as the window shows them.
void PrintValues(const frmMain& window) {
    const struct {
        int16_t Label;
        int16_t Box;
    } rows[] = {{22, 2}, {2, 3}, {4, 4}};
    for (const auto& row : rows) {
        std::printf("  %-28s %s\n", window.Item<forms::Label>("Label", row.Label).Caption().c_str(),
                    window.Item<forms::TextBox>("TextBox", row.Box).Text().c_str());
    }
}

}  // namespace

int main(int argc, char** argv) {
    return frame_testing::RunTour(argc, argv, occsensor::Program(), occsensor::MainWindow(),
                                  [](frmMain& window, const std::string& seconds) {
                                      PrintValues(window);
                                      std::printf("The user types %s s as the debounce time and presses OK.\n",
                                                  seconds.c_str());
                                      occsensor::TypeDebounceAndPressOK(static_cast<OccSensorWindow&>(window), seconds);
                                  });
}
