#pragma once

#include <memory>
#include <string>

#include "framework/window/cMonitoring.h"

// The occupancy sensor's Monitoring page: the occupancy output in text box 1 and the
// intrusion-alarm output in text box 5, live while the page is shown; the red not-written hint
// (label 30) when edits are pending.
class OccSensorMonitoring : public cMonitoring {
public:
    using cMonitoring::cMonitoring;

    void FetchNVs() override;
    // On: the points made (once), switched on and read at once, the boxes live. Off: every
    // point switched off, the boxes greyed and empty. Errors are passed over statement by
    // statement, so one missing box or point leaves the others working.
    void SetMonitoring(bool Activate) override;

protected:
    void mobjMonitorPoints_NvUpdate(const std::string& MonitorPointName, const std::string& Value) override;
    void mobjMonitorPoints_CommunicationFailed(cMonitorPoint& MonitorPoint) override;

private:
    bool nvs_fetched_ = false;
};
