#pragma once

#include <memory>
#include <string>

#include "framework/window/cMonitoring.h"

// The light sensor's lux level on the Monitoring page (text box 5), live while the Monitoring or
// the Calibration page is shown; the calibration reads the level through it.
class LightSensorMonitoring : public cMonitoring {
public:
    using cMonitoring::cMonitoring;

    void FetchNVs() override;
    // On: the point made (once), switched on and read at once, the box live. Off: the point
    // switched off, the box greyed and empty. Errors are passed over statement by statement.
    void SetMonitoring(bool Activate) override;

    // The lux level read from the device at this moment, not the last value delivered. A read
    // that fails raises CommunicationFailed first and gives the empty text.
    std::string ReadLuxLevel();

protected:
    void mobjMonitorPoints_NvUpdate(const std::string& MonitorPointName, const std::string& Value) override;
    void mobjMonitorPoints_CommunicationFailed(cMonitorPoint& MonitorPoint) override;

private:
    bool mblnNvsFetched = false;
};
