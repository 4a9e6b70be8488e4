#pragma once

#include <cstdint>
#include <memory>

#include "framework/window/frmMain.h"

// The occupancy controller's share of the main window: operating behaviour (with the
// push-button panel's settings, shown only on a device with a panel), outputs, the receive
// heartbeat and the logger on the first tab strip, an output page on the second that no page
// button leads to. The parameters behind the controls are the configuration set's
// (OccControllerConfiguration, configure mode only).
class OccControllerWindow : public frmMain {
public:
    void SetControls() override;

protected:
    void CreatePages() override;
    int16_t LoggerFrameIndex() const override { return 3; }
    int16_t LoggerTabKey() const override { return 3; }
    PageLayout Layout() const override;
    void InitForCommand(int32_t Mode) override;
    // The lamp output's mode decides whether its switch-on value can be edited.
    void ComboBoxChanged(int16_t Index) override;
};
