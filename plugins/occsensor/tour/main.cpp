// The headless tour of the occupancy sensor plug-in: the real program on the scripted desktop,
// started with the command line a network tool gives it, with a user who reads what the window
// shows, types a new debounce (hold) time and presses OK. Usage:
//   TorvaOccSensorTour <seconds> /CLASSID:28/COMMANDID:13/OBJECTNAME:<object path>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "framework/host/RunPlugIn.h"
#include "platform/forms/scripted_ui.h"
#include "platform/forms/simple_controls.h"
#include "platform/forms/text_box.h"
#include "platform/forms/ui_services.h"
#include "plugins/occsensor/occsensor_program.h"
#include "plugins/occsensor/tour/scripted_user.h"

namespace {

// The label and value of each parameter box, as the window shows them.
void PrintValues(const OccSensorWindow& window) {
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
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <seconds> /CLASSID:28/COMMANDID:13/OBJECTNAME:<object path>\n", argv[0]);
        return 2;
    }
    const std::string seconds = argv[1];
    auto ui = std::make_shared<forms::ScriptedUi>();
    forms::SetUi(ui);
    const occsensor::ScriptedUser user([&](OccSensorWindow& window) {
        std::printf("The window \"%s\" read the device:\n", window.Caption().c_str());
        PrintValues(window);
        std::printf("The user types %s s as the debounce time and presses OK.\n", seconds.c_str());
        occsensor::TypeDebounceAndPressOK(window, seconds);
    });
    std::vector<char*> args = {argv[0]};
    for (int i = 2; i < argc; ++i) args.push_back(argv[i]);
    const int status = host::RunPlugIn(static_cast<int>(args.size()), args.data(), occsensor::Program());
    for (const auto& line : ui->Log) std::printf("  (%s)\n", line.c_str());
    if (!user.Acted()) {
        std::fprintf(stderr, "The plug-in did not show its window.\n");
        return 1;
    }
    return status;
}
