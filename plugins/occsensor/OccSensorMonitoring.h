#pragma once

#include <memory>

#include "framework/window/cOutputMonitoring.h"

// The occupancy sensor's Monitoring page: the occupancy output in text box 1 and the
// intrusion-alarm output in text box 5.
class OccSensorMonitoring : public cOutputMonitoring {
public:
    explicit OccSensorMonitoring(const std::shared_ptr<frmMain>& Window)
        : cOutputMonitoring(Window, {{"nvoOccupancy", 1}, {"nvoAlarm", 5}}) {}
};
