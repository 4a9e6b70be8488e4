#pragma once

#include <cstdint>

#include "framework/window/frmMain.h"

// The command module's share of the main window: five pages (General, Fan, Nv timing and the
// logger on the first tab strip, Monitoring on the second), the parameter controls, the
// heartbeat switch of MaxSendTime and the "occupied" time's option buttons of HoldTimeMin. The
// parameters behind the controls are the configuration set's (CmdModuleConfiguration).
class CmdModuleWindow : public frmMain {
public:
    void SetControls() override;
    // "infinite" (0) or "fall back after" (1) for the "occupied" time.
    void OptionButton_Click(int16_t Index);

protected:
    void CreatePages() override;
    int16_t LoggerFrameIndex() const override { return 4; }
    PageLayout Layout() const override { return {5400, 1, 0}; }
    void InitForCommand(int32_t Mode) override;
};
