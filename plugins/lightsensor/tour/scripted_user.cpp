#include "plugins/lightsensor/tour/scripted_user.h"

#include "platform/forms/event_loop.h"
#include "platform/forms/simple_controls.h"
#include "platform/forms/text_box.h"
#include "platform/forms/timer.h"
#include "platform/forms/user_input.h"
#include "plugins/lightsensor/LightSensorWindow.h"

namespace lightsensor {

namespace {

constexpr int16_t kDifferenceBox = 2;

}  // namespace

std::string Calibrate(LightSensorWindow& window, const std::string& lux) {
    window.ReferenceBox().SetText(lux);
    forms::user::Click(window.CalibrateButton());
    forms::RunUntil([&] { return !window.tmrLuxCal().Enabled(); });
    return window.lblCalibLux().Caption();
}

void TypeDifferenceAndPressOK(LightSensorWindow& window, const std::string& percent) {
    window.Item<forms::TextBox>("TextBox", kDifferenceBox).SetText(percent);
    window.VQButtonLine->UserOK();
}

}  // namespace lightsensor
