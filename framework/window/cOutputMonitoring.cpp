/*
 * Shows each output point's value in its text box and greys and empties every box when the device
 * stops answering. SetMonitoring creates the points once through FetchNVs, switches them on and
 * forces a first read; values then arrive in mobjMonitorPoints_NvUpdate and failures in
 * mobjMonitorPoints_CommunicationFailed. Three flags link these handlers: greyed_ marks boxes
 * emptied by a failure, failure_told_ whether the message was shown since the last answer, and
 * once_per_switch_on_ whether that limit applies; SetMonitoring resets the first two.
 */
#include "framework/window/cOutputMonitoring.h"

#include <utility>

#include "framework/host/M_PlugIn_Declarations.h"
#include "framework/window/M_Controls_Binding.h"
#include "framework/window/frmMain.h"
#include "libs/errmng/VQ_ErrMng.h"
#include "platform/forms/simple_controls.h"
#include "platform/forms/text_box.h"
#include "platform/forms/ui_services.h"
#include "platform/runtime/error_scope.h"

namespace decl = M_PlugIn_Declarations;

namespace {

constexpr int16_t kNotWrittenHint = 30;
// Tenths of a second between two looks at an output.
constexpr int32_t kPollInterval = 10;
// Switched on by the point itself, with the variable's monitoring option off.
constexpr int32_t kMonitoringType = 2;

}  // namespace

cOutputMonitoring::cOutputMonitoring(const std::shared_ptr<frmMain>& Window, std::vector<Output> Outputs,
                                     std::vector<int16_t> DerivedBoxes)
    : cMonitoring(Window), outputs_(std::move(Outputs)), derived_boxes_(std::move(DerivedBoxes)) {}

void cOutputMonitoring::FetchNVs() {
    if (decl::gobjErrMng) decl::gobjErrMng->VqCallStack("[M_PlugIn] Public Sub FetchNVs()");
    // Repeated calls return at once after the first complete pass.
    if (mblnNvsFetched) return;
    runtime::ErrorScope scope(decl::gobjErrMng.get(), "M_PlugInSpecific", "FetchNVs");
    // Steps 10, 20, … per output; with two outputs the fetched mark is step 30.
    int32_t line = 10;
    for (const auto& output : outputs_) {
        scope.Step(line, [&] {
            std::shared_ptr<cMonitorPoint> point;
            // A false return skips this output's settings; the loop goes on with the next output.
            if (!M_Controls::AddMonitorPointNv(*MonitorPoints(), output.Point, true, point)) return;
            point->ReportByException(true);
            point->MonitoringType(kMonitoringType);
            point->PollInterval(kPollInterval);
        });
        line += 10;
    }
    scope.Step(line, [&] { mblnNvsFetched = true; });
}

void cOutputMonitoring::SetMonitoring(bool Activate) {
    using runtime::ResumeNext;
    // Every switch, on or off, starts with no failure recorded, so the first failure after it is
    // told again.
    ResumeNext([] { decl::gblnCommunicationFailed = false; });
    failure_told_ = false;
    greyed_ = false;
    if (!Activate) {
        ResumeNext([&] { MonitorPoints()->DeactivateMonitoring(); });
        // Each box in its own ResumeNext: a missing box leaves the others switched off.
        for (const auto& output : outputs_) ResumeNext([&] { ShowMonitorBox(output.Box, false); });
        for (int16_t box : derived_boxes_) ResumeNext([&] { ShowMonitorBox(box, false); });
        return;
    }
    ResumeNext([] { forms::Ui().SetMousePointer(forms::pointer::Hourglass); });
    ResumeNext([&] { FetchNVs(); });
    ResumeNext([&] {
        // The hint follows the changed mark as it stands at switch-on; it is not updated while
        // monitoring runs.
        Window().Item<forms::Label>("Label", kNotWrittenHint).SetVisible(decl::gblnParametersChanged);
    });
    for (const auto& output : outputs_) {
        ResumeNext([&] { MonitorPoints()->GetMonitorPointByName(output.Point)->ActivateMonitoring(); });
        // Read at once instead of waiting for the first report by exception.
        ResumeNext([&] { MonitorPoints()->ForceNvUpdate(output.Point); });
        ResumeNext([&] { ShowMonitorBox(output.Box, true); });
    }
    for (int16_t box : derived_boxes_) ResumeNext([&] { ShowMonitorBox(box, true); });
    ResumeNext([] { forms::Ui().SetMousePointer(forms::pointer::Default); });
}

void cOutputMonitoring::mobjMonitorPoints_NvUpdate(const std::string& MonitorPointName, const std::string& Value) {
    decl::gblnCommunicationFailed = false;
    // A value the device sent ends its silence: a later one is told again.
    const bool answered = !MonitorPoints()->Silent();
    if (answered) failure_told_ = false;
    // The first value after a failure makes every box live again, derived ones included.
    if (greyed_) {
        greyed_ = false;
        for (const auto& output : outputs_) ShowMonitorBox(output.Box, true);
        for (int16_t box : derived_boxes_) ShowMonitorBox(box, true);
        // The failure emptied the boxes of every output, also of those that kept answering and,
        // unchanged, send nothing: once the device answers they are read again.
        if (answered && !ShowOthersAgain(MonitorPointName)) return;
    }
    // Reached also after a successful re-read, so the answering point's own value is shown last.
    for (const auto& output : outputs_) {
        if (MonitorPointName == output.Point) ShowOutput(output, Value);
    }
}

bool cOutputMonitoring::ShowOthersAgain(const std::string& Answered) {
    for (const auto& output : outputs_) {
        if (output.Point == Answered) continue;
        std::string value;
        // A failed read is passed over and leaves the value empty.
        runtime::ResumeNext([&] { value = MonitorPoints()->GetMonitorPointByName(output.Point)->Value(); });
        // greyed_ set again during a read means the boxes were emptied once more; the remaining
        // outputs are left empty.
        if (greyed_) return false;
        ShowOutput(output, value);
    }
    return true;
}

void cOutputMonitoring::ShowOutput(const Output& output, const std::string& Value) {
    Window().Item<forms::TextBox>("TextBox", output.Box).SetText(Value);
    OutputUpdated(output.Point, Value);
}

void cOutputMonitoring::mobjMonitorPoints_CommunicationFailed(cMonitorPoint&) {
    // Set on every failure and cleared by the next value or the next switch.
    decl::gblnCommunicationFailed = true;
    // Greyed and empty until the device sends a value again.
    for (const auto& output : outputs_) ShowMonitorBox(output.Box, false);
    for (int16_t box : derived_boxes_) ShowMonitorBox(box, false);
    greyed_ = true;
    // Without TellFailureOncePerSwitchOn every failure shows the message; with it only the first
    // does, until a value arrives or monitoring is switched again.
    if (once_per_switch_on_ && failure_told_) return;
    failure_told_ = true;
    ShowCommunicationFailed();
}
