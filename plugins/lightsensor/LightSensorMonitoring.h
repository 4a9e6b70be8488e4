#pragma once

#include <memory>
#include <string>

#include "framework/window/cOutputMonitoring.h"

// The light sensor's lux level on the Monitoring page (text box 5), live while the Monitoring or
// the Calibration page is shown; the calibration reads the level through it.
class LightSensorMonitoring : public cOutputMonitoring {
public:
    explicit LightSensorMonitoring(const std::shared_ptr<frmMain>& Window);

    // The lux level read from the device at this moment, not the last value delivered. A read
    // that fails raises CommunicationFailed first and gives the empty text.
    std::string ReadLuxLevel();
};
