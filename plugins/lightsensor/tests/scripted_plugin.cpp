// The light sensor program with a scripted user, for the tests that let a network tool start it
// (as a registered server or by its command line), headless or in real windows as the program
// itself chooses: once the window is shown, the user calibrates the sensor to the illuminance
// given in TORVA_SCRIPTED_LUX and presses OK. The program notes its steps in the file
// TORVA_SCRIPTED_LOG: "started <pid>", "shown", "<calibration result>", "ended <status>".
#include <unistd.h>

#include <string>

#include "framework/host/RunPlugIn.h"
#include "framework/window/testing/ScriptedUser.h"
#include "platform/forms/desktop.h"
#include "plugins/lightsensor/lightsensor_program.h"
#include "plugins/lightsensor/tour/scripted_user.h"

int main(int argc, char** argv) {
    frame_testing::NoteStep("started " + std::to_string(::getpid()));
    const forms::Desktop desktop(argc, argv);
    const frame_testing::ScriptedUser user(lightsensor::MainWindow(), [](frmMain& shown) {
        auto& window = static_cast<LightSensorWindow&>(shown);
        frame_testing::NoteStep("shown");
        frame_testing::NoteStep(lightsensor::Calibrate(window, frame_testing::Setting("TORVA_SCRIPTED_LUX")));
        window.VQButtonLine->UserOK();
    });
    const int status = host::RunPlugIn(argc, argv, lightsensor::Program());
    frame_testing::NoteStep("ended " + std::to_string(status));
    return status;
}
