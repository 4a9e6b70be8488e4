#pragma once

#include <cstdint>
#include <memory>

#include "framework/window/frmMain.h"

// The occupancy sensor's share of the main window: five pages (General, Intrusion alarm, Nv
// timing and the logger on the first tab strip, Monitoring on the second), the parameter
// controls and their handlers, the resend switch of MaxSendTime. The parameters behind the
// controls are the configuration set's (OccSensorConfiguration, configure mode only).
class OccSensorWindow : public frmMain {
public:
    void SetControls() override;
    void FillComboBox(int16_t Index) override;

protected:
    void CreatePages() override;
    int16_t LoggerFrameIndex() const override { return 4; }
    LogBoxPlace LoggerBoxPlace() const override { return {360, 540}; }
    PageLayout Layout() const override { return {5400, 1, 0}; }
    void InitForCommand(int32_t Mode) override;
};
