#pragma once

#include <memory>
#include <string>

#include "framework/window/cMonitoring.h"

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

protected:
    // The controlling page's boxes and LEDs follow the points with the input simulation.
    void mobjMonitorPoints_NvUpdate(const std::string&, const std::string&) override {}
    void mobjMonitorPoints_CommunicationFailed(cMonitorPoint&) override {}

private:
    bool nvs_fetched_ = false;
};
