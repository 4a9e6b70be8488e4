#include "plugins/lightsensor/tour/scripted_user.h"

#include <chrono>
#include <thread>

#include "platform/forms/event_loop.h"
#include "platform/forms/simple_controls.h"
#include "platform/forms/text_box.h"
#include "platform/forms/timer.h"
#include "platform/forms/user_input.h"
#include "platform/runtime/clock.h"
#include "plugins/lightsensor/LightSensorWindow.h"

namespace lightsensor {

namespace {

constexpr int16_t kDifferenceBox = 2;
constexpr const char* kCalibrationPage = "2";

}  // namespace

std::string Calibrate(LightSensorWindow& window, const std::string& lux) {
    window.ButtonBar->UserClickButton(window.ButtonBar->Group(1).Button(kCalibrationPage));
    window.ReferenceBox().SetText(lux);
    forms::user::Click(window.CalibrateButton());
    // The user waits for the steps on the system's clock.
    while (window.tmrLuxCal().Enabled()) {
        forms::DoEvents();
        const int64_t wait = forms::NextTimerDueMs() - runtime::CurrentClock().MonotonicMs();
        if (wait > 0) std::this_thread::sleep_for(std::chrono::milliseconds(wait));
    }
    return window.lblCalibLux().Caption();
}

void TypeDifferenceAndPressOK(LightSensorWindow& window, const std::string& percent) {
    window.Item<forms::TextBox>("TextBox", kDifferenceBox).SetText(percent);
    window.VQButtonLine->UserOK();
}

}  // namespace lightsensor
