#pragma once

#include <cstdint>
#include <memory>

#include "framework/window/frmMain.h"

class cParams;

// The occupancy sensor's share of the main window: five pages (General, Intrusion alarm, Nv
// timing and the logger on the first tab strip, Monitoring on the second), the parameter
// controls and their handlers, the resend switch of MaxSendTime.
class OccSensorWindow : public frmMain {
public:
    // The parameter registry the controls are bound to (configure mode only).
    const std::shared_ptr<cParams>& Parameters() const { return parameters_; }

    void SetControls() override;
    void FillComboBox(int16_t Index) override;
    // Reads every parameter from the device again (configure mode).
    void ReadParameters() override;

    // Binds the seven properties of the sensor to their controls, with their ranges, titles
    // and list items, in the order the registry reads and writes them.
    void FetchCPs();

protected:
    void CreatePages() override;
    int16_t LoggerFrameIndex() const override { return 4; }
    PageLayout Layout() const override { return {5400, 1, 0}; }
    void InitForCommand(int32_t Mode) override;
    bool WriteParameters() override;
    bool CheckValues() override;

private:
    void CheckBox_Click(int16_t Index);
    void ReadAll();
    void ConnectHandlers();

    std::shared_ptr<cParams> parameters_;
};
