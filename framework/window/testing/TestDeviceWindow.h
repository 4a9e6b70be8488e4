#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/window/frmMain.h"
#include "platform/forms/string_table.h"

// A device layer for the frame's tests and benchmarks: five pages on two tab strips (General,
// Timing, Outputs and the logger on the first; Values, the monitoring page, on the second), two
// page buttons and forty controls. It records what the template asks of it.
class TestDeviceWindow : public frmMain {
public:
    TestDeviceWindow() = default;

    // What the template called, in order ("InitForCommand 1", "SetControls", "CheckValues",
    // "WriteParameters", "SetMonitoring 1", "FillComboBox 0", ...).
    std::vector<std::string> Calls;
    // What the value check and the write answer; the write runs `OnWrite` first.
    bool ValuesValid = true;
    bool WriteSucceeds = true;
    std::function<void()> OnWrite;

    void SetControls() override;
    void FillComboBox(int16_t Index) override;
    // The layer's monitoring switch, which the program record hands to the host and the frame.
    void SetMonitoring(bool On);

    // The number of controls the device layer adds.
    static constexpr int kControlCount = 40;
    static constexpr float kFrameHeight = 3600;

protected:
    void CreatePages() override;
    int16_t LoggerFrameIndex() const override { return 4; }
    LogBoxPlace LoggerBoxPlace() const override { return {120, 120}; }
    PageLayout Layout() const override { return {kFrameHeight, 1, 0}; }
    void InitForCommand(int32_t Mode) override;

    bool WriteParameters() override;
    bool CheckValues() override;
};

// The texts of the test device layer.
const forms::StringTable& TestDeviceTexts();
