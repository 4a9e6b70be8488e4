#include "plugins/occsensor/OccSensorMonitoring.h"

#include <cstdint>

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

// The two outputs and the boxes that show them.
struct Output {
    const char* Point;
    int16_t Box;
};
constexpr Output kOutputs[] = {{"nvoOccupancy", 1}, {"nvoAlarm", 5}};

constexpr int16_t kNotWrittenHint = 30;
// Tenths of a second between two looks at an output.
constexpr int32_t kPollInterval = 10;
// Switched on by the point itself, with the variable's monitoring option off.
constexpr int32_t kMonitoringType = 2;

}  // namespace

void OccSensorMonitoring::FetchNVs() {
    if (decl::gobjErrMng) decl::gobjErrMng->VqCallStack("[M_PlugIn] Public Sub FetchNVs()");
    if (nvs_fetched_) return;
    runtime::ErrorScope scope(decl::gobjErrMng.get(), "M_PlugInSpecific", "FetchNVs");
    int32_t line = 10;
    for (const auto& output : kOutputs) {
        scope.Step(line, [&] {
            std::shared_ptr<cMonitorPoint> point;
            if (!M_Controls::AddMonitorPointNv(*MonitorPoints(), output.Point, true, point)) return;
            point->ReportByException(true);
            point->MonitoringType(kMonitoringType);
            point->PollInterval(kPollInterval);
        });
        line += 10;
    }
    scope.Step(line, [&] { nvs_fetched_ = true; });
}

void OccSensorMonitoring::SetMonitoring(bool Activate) {
    using runtime::ResumeNext;
    ResumeNext([] { decl::gblnCommunicationFailed = false; });
    if (!Activate) {
        ResumeNext([&] { MonitorPoints()->DeactivateMonitoring(); });
        for (const auto& output : kOutputs) ResumeNext([&] { ShowMonitorBox(output.Box, false); });
        return;
    }
    ResumeNext([] { forms::Ui().SetMousePointer(forms::pointer::Hourglass); });
    ResumeNext([&] { FetchNVs(); });
    ResumeNext([&] {
        Window().Item<forms::Label>("Label", kNotWrittenHint).SetVisible(decl::gblnParametersChanged);
    });
    for (const auto& output : kOutputs) {
        ResumeNext([&] { MonitorPoints()->GetMonitorPointByName(output.Point)->ActivateMonitoring(); });
        ResumeNext([&] { MonitorPoints()->ForceNvUpdate(output.Point); });
        ResumeNext([&] { ShowMonitorBox(output.Box, true); });
    }
    ResumeNext([] { forms::Ui().SetMousePointer(forms::pointer::Default); });
}

void OccSensorMonitoring::mobjMonitorPoints_NvUpdate(const std::string& MonitorPointName, const std::string& Value) {
    decl::gblnCommunicationFailed = false;
    for (const auto& output : kOutputs) {
        if (MonitorPointName == output.Point) Window().Item<forms::TextBox>("TextBox", output.Box).SetText(Value);
    }
}

void OccSensorMonitoring::mobjMonitorPoints_CommunicationFailed(cMonitorPoint&) {
    decl::gblnCommunicationFailed = true;
    for (const auto& output : kOutputs) Window().Item<forms::TextBox>("TextBox", output.Box).SetText("");
    ShowCommunicationFailed();
}
