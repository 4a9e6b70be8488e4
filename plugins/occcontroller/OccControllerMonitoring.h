#pragma once

#include <string>

#include "framework/window/cMonitoring.h"

// The occupancy controller's monitoring: the controller has no output worth watching from
// here, so it declares no monitor point and switching it on or off changes nothing.
class OccControllerMonitoring : public cMonitoring {
public:
    using cMonitoring::cMonitoring;

    void FetchNVs() override;
    void SetMonitoring(bool Activate) override;

protected:
    void mobjMonitorPoints_NvUpdate(const std::string& MonitorPointName, const std::string& Value) override;
    void mobjMonitorPoints_CommunicationFailed(cMonitorPoint& MonitorPoint) override;

private:
    bool nvs_fetched_ = false;
};
