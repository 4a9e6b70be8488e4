#pragma once

#include <string>

#include "framework/window/cMonitoring.h"

// The constant light controller monitors nothing: its monitoring has no points, so switching it
// on or off (the page buttons, the program's end) touches no variable.
class ConstLightMonitoring : public cMonitoring {
public:
    using cMonitoring::cMonitoring;

    void FetchNVs() override {}
    void SetMonitoring(bool Activate) override;

protected:
    void mobjMonitorPoints_NvUpdate(const std::string&, const std::string&) override {}
    void mobjMonitorPoints_CommunicationFailed(cMonitorPoint&) override {}
};
