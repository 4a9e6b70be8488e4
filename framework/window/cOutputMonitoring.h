#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/window/cMonitoring.h"

// The monitoring of a page that shows outputs of the LonMark object, each in a locked text box
// of its own, and the red not-written hint (label 30) while edits are pending. Each output's
// point reports by exception, is switched on by the point itself (monitoring type 2) and looked
// at every tenth of a second (poll interval 10); a point whose variable the INI does not list
// stays in the collection and is never switched on. Boxes that show a value derived from the
// outputs (`DerivedBoxes`) go live, idle and empty with the output boxes; the device layer
// fills them in OutputUpdated.
class cOutputMonitoring : public cMonitoring {
public:
    struct Output {
        std::string Point;  // the point's and the variable's INI name
        int16_t Box;
    };

    cOutputMonitoring(const std::shared_ptr<frmMain>& Window, std::vector<Output> Outputs,
                      std::vector<int16_t> DerivedBoxes = {});

    // The output points, made the first time only.
    void FetchNVs() override;
    // On: the points made (once), switched on and read at once, the boxes live. Off: every
    // point switched off, the boxes greyed and empty. Errors are passed over statement by
    // statement, so one missing box or point leaves the others working.
    void SetMonitoring(bool Activate) override;

protected:
    // One message for a device that fails the reads of a switch-on, or stays silent, however
    // many points and reads fail (the boxes are emptied at every failure); a value from the
    // device ends the silence.
    void TellFailureOncePerSwitchOn() { once_per_switch_on_ = true; }

    // A new value of an output, after its box shows it.
    virtual void OutputUpdated(const std::string& /*MonitorPointName*/, const std::string& /*Value*/) {}

    void mobjMonitorPoints_NvUpdate(const std::string& MonitorPointName, const std::string& Value) override;
    // Empties and greys every box and tells the user (text 1528); the next value makes them live
    // again.
    void mobjMonitorPoints_CommunicationFailed(cMonitorPoint& MonitorPoint) override;

private:
    // Reads every output but `Answered` again and shows it; false when a read failed, which
    // emptied the boxes once more.
    bool ShowOthersAgain(const std::string& Answered);
    // The output's box shows `Value`, and the boxes derived from it follow.
    void ShowOutput(const Output& output, const std::string& Value);

    std::vector<Output> outputs_;
    std::vector<int16_t> derived_boxes_;
    bool mblnNvsFetched = false;
    bool once_per_switch_on_ = false;
    bool failure_told_ = false;
    bool greyed_ = false;  // by a failure, until the next value
};
