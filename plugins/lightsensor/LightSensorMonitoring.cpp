#include "plugins/lightsensor/LightSensorMonitoring.h"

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

constexpr const char* kLuxLevel = "nvoLuxLevel";
constexpr int16_t kLuxBox = 5;
constexpr int16_t kNotWrittenHint = 30;
// Tenths of a second between two looks at the output.
constexpr int32_t kPollInterval = 10;
// Switched on by the point itself, with the variable's monitoring option off.
constexpr int32_t kMonitoringType = 2;

}  // namespace

void LightSensorMonitoring::FetchNVs() {
    if (mblnNvsFetched) return;
    runtime::ErrorScope scope(decl::gobjErrMng.get(), "M_PlugInSpecific", "FetchNVs");
    scope.Step(10, [&] {
        std::shared_ptr<cMonitorPoint> point;
        if (!M_Controls::AddMonitorPointNv(*MonitorPoints(), kLuxLevel, true, point)) return;
        point->ReportByException(true);
        point->MonitoringType(kMonitoringType);
        point->PollInterval(kPollInterval);
    });
    scope.Step(20, [&] { mblnNvsFetched = true; });
}

void LightSensorMonitoring::SetMonitoring(bool Activate) {
    using runtime::ResumeNext;
    ResumeNext([] { decl::gblnCommunicationFailed = false; });
    if (!Activate) {
        ResumeNext([&] { MonitorPoints()->DeactivateMonitoring(); });
        ResumeNext([&] { ShowMonitorBox(kLuxBox, false); });
        return;
    }
    ResumeNext([] { forms::Ui().SetMousePointer(forms::pointer::Hourglass); });
    ResumeNext([&] { FetchNVs(); });
    ResumeNext([&] {
        Window().Item<forms::Label>("Label", kNotWrittenHint).SetVisible(decl::gblnParametersChanged);
    });
    ResumeNext([&] { MonitorPoints()->GetMonitorPointByName(kLuxLevel)->ActivateMonitoring(); });
    ResumeNext([&] { MonitorPoints()->ForceNvUpdate(kLuxLevel); });
    ResumeNext([&] { ShowMonitorBox(kLuxBox, true); });
    ResumeNext([] { forms::Ui().SetMousePointer(forms::pointer::Default); });
}

std::string LightSensorMonitoring::ReadLuxLevel() { return MonitorPoints()->GetMonitorPointByName(kLuxLevel)->Value(); }

void LightSensorMonitoring::mobjMonitorPoints_NvUpdate(const std::string& MonitorPointName, const std::string& Value) {
    decl::gblnCommunicationFailed = false;
    if (MonitorPointName == kLuxLevel) Window().Item<forms::TextBox>("TextBox", kLuxBox).SetText(Value);
}

void LightSensorMonitoring::mobjMonitorPoints_CommunicationFailed(cMonitorPoint&) {
    decl::gblnCommunicationFailed = true;
    runtime::ResumeNext([&] { Window().Item<forms::TextBox>("TextBox", kLuxBox).SetText(""); });
    ShowCommunicationFailed();
}
