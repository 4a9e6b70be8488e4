#pragma once

#include <string>

class LightSensorWindow;

// What a scripted user does in the light sensor's window, for the tour, the tests and the
// benchmark that run the real program.
namespace lightsensor {

// Shows the calibration page, types the reference illuminance, presses Calibrate and waits (the
// event loop running, on the system's clock) until the calibration has ended; answers the result
// the window shows.
std::string Calibrate(LightSensorWindow& window, const std::string& lux);

// Types the illumination difference for resending (percent) and presses OK.
void TypeDifferenceAndPressOK(LightSensorWindow& window, const std::string& percent);

}  // namespace lightsensor
