#pragma once

#include <memory>
#include <string>

#include "framework/window/cMonitoring.h"

class SwitchWindow;

// The switch's monitor points: the four outputs of the object and the device's input monitor,
// watched while the controlling page is shown; the device's input control, written by the
// input simulation; the variables whose types the NV settings page of the variants reads.
class SwitchMonitoring : public cMonitoring {
public:
    using cMonitoring::cMonitoring;

    // Adds the points once; a later call adds nothing.
    void FetchNVs() override;
    // On: the points made (once) and the watched ones switched on. Off: every point off.
    void SetMonitoring(bool Activate) override;

    // The input simulation: input Index + 1 pressed (written "n<tab>1") or released ("n<tab>0").
    void SimulateInput(int16_t Index, bool Pressed);

protected:
    // The four output boxes follow their points; the LEDs follow the device's input monitor.
    void mobjMonitorPoints_NvUpdate(const std::string& MonitorPointName, const std::string& Value) override;
    void mobjMonitorPoints_CommunicationFailed(cMonitorPoint& MonitorPoint) override;

private:
    void InputNotTaken();
    void SwitchOff();
    void SwitchOnOutputs();
    void SwitchOnInputs();
    // The number of inputs whose buttons and LEDs the page serves (at most the eight it has).
    int16_t InputCount() const;

    bool nvs_fetched_ = false;
    // The failure message is shown once per switch-on of the page or silence of the device,
    // however many points fail.
    bool failure_told_ = false;
    bool greyed_ = false;  // the output boxes, by a failure, until the next value
    // The press under way (and its release) was told not taken.
    bool press_told_ = false;
};
