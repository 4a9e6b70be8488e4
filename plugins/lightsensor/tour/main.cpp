// The headless tour of the light sensor plug-in: the real program on the scripted desktop,
// started with the command line a network tool gives it, with a user who reads what the window
// shows, calibrates the sensor to a reference illuminance, types a new illumination difference
// and presses OK. Usage:
//   TorvaLightSensorTour <lux> <percent> /CLASSID:28/COMMANDID:13/OBJECTNAME:<object path>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "framework/host/RunPlugIn.h"
#include "framework/window/testing/ScriptedUser.h"
#include "platform/forms/scripted_ui.h"
#include "platform/forms/simple_controls.h"
#include "platform/forms/text_box.h"
#include "platform/forms/ui_services.h"
#include "plugins/lightsensor/lightsensor_program.h"
#include "plugins/lightsensor/tour/scripted_user.h"

namespace {

// The label and value of each box, as the window shows them.
void PrintValues(const LightSensorWindow& window) {
    const struct {
        const char* Kind;
        int16_t Label;
        int16_t Box;
    } rows[] = {{"CheckBox", 0, 0}, {"CheckBox", 1, 1}, {"Label", 0, 2}, {"Label", 6, 4}};
    for (const auto& row : rows) {
        std::printf("  %-32s %s\n", window.Item<forms::Control>(row.Kind, row.Label).Caption().c_str(),
                    window.Item<forms::TextBox>("TextBox", row.Box).Text().c_str());
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s <lux> <percent> /CLASSID:28/COMMANDID:13/OBJECTNAME:<object path>\n",
                     argv[0]);
        return 2;
    }
    const std::string lux = argv[1];
    const std::string percent = argv[2];
    auto ui = std::make_shared<forms::ScriptedUi>();
    forms::SetUi(ui);
    const frame_testing::ScriptedUser user(lightsensor::MainWindow(), [&](frmMain& shown) {
        auto& window = static_cast<LightSensorWindow&>(shown);
        std::printf("The window \"%s\" read the device:\n", window.Caption().c_str());
        PrintValues(window);
        std::printf("The user calibrates the sensor to %s Lux: %s\n", lux.c_str(),
                    lightsensor::Calibrate(window, lux).c_str());
        std::printf("  %-32s %s\n", window.Item<forms::Label>("Label", 6).Caption().c_str(),
                    window.CalibrationDateBox().Text().c_str());
        std::printf("The user types %s %% as the illumination difference and presses OK.\n", percent.c_str());
        lightsensor::TypeDifferenceAndPressOK(window, percent);
    });
    std::vector<char*> args = {argv[0]};
    for (int i = 3; i < argc; ++i) args.push_back(argv[i]);
    const int status = host::RunPlugIn(static_cast<int>(args.size()), args.data(), lightsensor::Program());
    for (const auto& line : ui->Log) std::printf("  (%s)\n", line.c_str());
    if (!user.Acted()) {
        std::fprintf(stderr, "The plug-in did not show its window.\n");
        return 1;
    }
    return status;
}
