#include "plugins/switch/SwitchMonitoring.h"

#include <cstdint>
#include <algorithm>
#include <optional>

#include "framework/host/M_PlugIn_Declarations.h"
#include "framework/window/M_Controls_Binding.h"
#include "libs/errmng/VQ_ErrMng.h"
#include "framework/params/cParamComboBox.h"
#include "framework/params/cParamTextBox.h"
#include "framework/params/param_utilities.h"
#include "framework/window/frmMain.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/simple_controls.h"
#include "platform/forms/text_box.h"
#include "platform/forms/ui_services.h"
#include "platform/lns/lonmark_object.h"
#include "plugins/switch/SwitchConfiguration.h"
#include "plugins/switch/SwitchWindow.h"
#include "plugins/switch/switch_controls.h"
#include "platform/runtime/error_scope.h"

namespace decl = M_PlugIn_Declarations;
using namespace switch_controls;

namespace {

// Watched points are switched on by the point itself; the others are never monitored and
// serve value writes and type reads.
constexpr int32_t kWatched = 2;
constexpr int32_t kNotMonitored = 0;

struct PointSpec {
    const char* Name;
    bool OfObject;  // a variable of the LonMark object, else of the device
    int32_t MonitoringType;
    std::optional<int32_t> PollInterval;  // tenths of a second; with report by exception
    const char* Format;                   // "" keeps the variable's own
};

constexpr PointSpec kPoints[] = {
    {"nvoSwSwitch", true, kWatched, 2, ""},
    {"nvoSwSetting", true, kWatched, 2, ""},
    {"nvoSwOccupancy", true, kWatched, 10, ""},
    {"nvoSwScene", true, kWatched, 10, ""},
    {"nvoIOMonitor", false, kWatched, 5, "RAW"},
    {"nviIOControl", false, kNotMonitored, std::nullopt, "RAW"},
    {"nviPrimeValue", true, kNotMonitored, std::nullopt, "RAW"},
    {"nviSecValue", true, kNotMonitored, std::nullopt, "RAW"},
    {"nvoValue", true, kNotMonitored, std::nullopt, "RAW"},
};
constexpr const char* kRadioInput = "nviValue";
constexpr const char* kInputMonitor = "nvoIOMonitor";
constexpr const char* kInputControl = "nviIOControl";

// The four outputs lead the table and show in the monitor boxes.
constexpr int16_t kOutputCount = kLastMonitorBox - kFirstMonitorBox + 1;
constexpr int32_t kConfigureMode = 1;
constexpr int32_t kUserDefined = 13;
constexpr int32_t kSceneFunction = 11;
constexpr int32_t kNoSelection = M_Controls::kNoItemData;

constexpr forms::Color kLedOff = 0x808080;
constexpr forms::Color kLedActive = 0x00FF00;
constexpr forms::Color kLedInactive = 0x008000;

const SwitchWindow& Switch(const frmMain& window) { return dynamic_cast<const SwitchWindow&>(window); }

cParams* Parameters() {
    auto* configuration = dynamic_cast<SwitchConfiguration*>(decl::gobjConfiguration.get());
    return configuration ? configuration->Parameters().get() : nullptr;
}

bool SceneNumberAvailable() {
    auto* params = Parameters();
    if (!params) return false;
    bool available = false;
    runtime::ResumeNext([&] { available = params->TextBoxParameterByName("SceneNumber")->Available(); });
    return available;
}

// The input a push button is assigned to by its map parameter; none when it is missing.
int32_t ButtonInput(const char* name) {
    auto* params = Parameters();
    if (!params) return kNoSelection;
    int32_t input = kNoSelection;
    runtime::ResumeNext([&] {
        const auto parameter = params->ComboBoxParameterByName(name);
        if (parameter->Available()) input = parameter->Value();
    });
    return input;
}

}  // namespace

void SwitchMonitoring::FetchNVs() {
    if (decl::gobjErrMng) decl::gobjErrMng->VqCallStack("[M_PlugIn] Public Sub FetchCPs()");
    if (nvs_fetched_) return;
    runtime::ErrorScope scope(decl::gobjErrMng.get(), "M_PlugInSpecific", "FetchNVs");
    int32_t line = 10;
    for (const auto& point_row : kPoints) {
        scope.Step(line, [&] {
            // A point already there (an earlier run that ended early) is kept as it is.
            if (MonitorPoints()->Contains(point_row.Name)) return;
            std::shared_ptr<cMonitorPoint> point;
            if (!M_Controls::AddMonitorPointNv(*MonitorPoints(), point_row.Name, point_row.OfObject, point)) return;
            point->MonitoringType(point_row.MonitoringType);
            if (point_row.PollInterval) {
                point->ReportByException(true);
                point->PollInterval(*point_row.PollInterval);
            }
            if (*point_row.Format != '\0') point->Format(point_row.Format);
        });
        line += 10;
    }
    // The radio receiver's input exists only where the object has more than its output.
    scope.Step(line, [&] {
        if (MonitorPoints()->Contains(kRadioInput)) return;
        if (decl::gobjLonMarkObject && decl::gobjLonMarkObject->NetworkVariables()->Count() > 1) {
            std::shared_ptr<cMonitorPoint> point;
            if (M_Controls::AddMonitorPointNv(*MonitorPoints(), kRadioInput, true, point)) {
                point->MonitoringType(kNotMonitored);
            }
        } else {
            MonitorPoints()->AddMonitorPoint(kRadioInput, nullptr, kNotMonitored);
        }
    });
    scope.Step(line + 10, [&] { nvs_fetched_ = true; });
}

void SwitchMonitoring::SetMonitoring(bool Activate) {
    using runtime::ResumeNext;
    ResumeNext([] { decl::gblnCommunicationFailed = false; });
    failure_told_ = false;
    greyed_ = false;
    if (!Activate) {
        SwitchOff();
        return;
    }
    ResumeNext([] { forms::Ui().SetMousePointer(forms::pointer::Hourglass); });
    // The pointer comes back however the switch-on ends.
    struct DefaultPointer {
        ~DefaultPointer() {
            runtime::ResumeNext([] { forms::Ui().SetMousePointer(forms::pointer::Default); });
        }
    } pointer;
    FetchNVs();
    Window().Item<forms::Label>("Label", kNotWrittenHint).SetVisible(decl::gblnParametersChanged);
    SwitchOnOutputs();
    SwitchOnInputs();
}

void SwitchMonitoring::SwitchOff() {
    using runtime::ResumeNext;
    ResumeNext([&] { MonitorPoints()->DeactivateMonitoring(); });
    for (int16_t box = kFirstMonitorBox; box < kFirstMonitorBox + kOutputCount; ++box) {
        ResumeNext([&] { ShowMonitorBox(box, false); });
    }
    for (int16_t i = 0; i < kInputCount; ++i) {
        ResumeNext([&] { Window().Item<forms::CommandButton>("cmdButton", i).SetEnabled(false); });
        ResumeNext([&] { Window().Item<forms::Shape>("shpButton", i).SetFillColor(kLedOff); });
    }
}

void SwitchMonitoring::SwitchOnOutputs() {
    const int32_t function = M_Controls::GetSelectedItemData(Window().Item<forms::ComboBox>("ComboBox", kFunctionList));
    const bool any = function == kUserDefined;
    const bool up_to_8 = function >= 0 && function <= 8;
    const bool watched[kOutputCount] = {
        up_to_8 || any,                                    // nvoSwSwitch
        (function >= 0 && function <= 10) || any,          // nvoSwSetting
        up_to_8 || any,                                    // nvoSwOccupancy
        (function == kSceneFunction || any) && SceneNumberAvailable(),  // nvoSwScene
    };
    for (int16_t k = 0; k < kOutputCount; ++k) {
        if (!watched[k]) continue;
        const auto& point_row = kPoints[k];
        const auto point = MonitorPoints()->GetMonitorPointByName(point_row.Name);
        if (!point->Available()) continue;
        point->ActivateMonitoring();
        MonitorPoints()->ForceNvUpdate(point_row.Name);
        ShowMonitorBox(static_cast<int16_t>(kFirstMonitorBox + k), true);
    }
}

void SwitchMonitoring::SwitchOnInputs() {
    const auto monitor = MonitorPoints()->GetMonitorPointByName(kInputMonitor);
    if (!monitor->Available()) return;
    int32_t first = kNoSelection;
    int32_t second = kNoSelection;
    if (decl::glngCommandMode == kConfigureMode) {
        first = M_Controls::GetSelectedItemData(Window().Item<forms::ComboBox>("ComboBox", kButtonOneMap));
        second = M_Controls::GetSelectedItemData(Window().Item<forms::ComboBox>("ComboBox", kButtonTwoMap));
    } else {
        first = ButtonInput("SwitchMap_1");
        second = ButtonInput("SwitchMap_2");
    }
    // A list without a selection assigns no input, so it enables no button.
    for (int16_t i = 1; i <= InputCount(); ++i) {
        const bool assigned = (first != kNoSelection && i == first) || (second != kNoSelection && i == second);
        Window().Item<forms::CommandButton>("cmdButton", static_cast<int16_t>(i - 1)).SetEnabled(assigned);
    }
    monitor->ActivateMonitoring();
    MonitorPoints()->ForceNvUpdate(kInputMonitor);
}

int16_t SwitchMonitoring::InputCount() const {
    auto* configuration = Switch(Window()).Configuration();
    const int16_t count = configuration ? configuration->SwitchCount() : 0;
    return std::clamp<int16_t>(count, 0, kInputCount);
}

void SwitchMonitoring::mobjMonitorPoints_NvUpdate(const std::string& MonitorPointName, const std::string& Value) {
    decl::gblnCommunicationFailed = false;
    // A value the device sent ends its silence: a later one is told again.
    if (!MonitorPoints()->Silent()) failure_told_ = false;
    if (greyed_) {
        // The outputs that are watched come back; the others stay idle.
        greyed_ = false;
        for (int16_t k = 0; k < kOutputCount; ++k) {
            runtime::ResumeNext([&] {
                if (MonitorPoints()->GetMonitorPointByName(kPoints[k].Name)->MonitoringIsActive()) {
                    ShowMonitorBox(static_cast<int16_t>(kFirstMonitorBox + k), true);
                }
            });
        }
    }
    for (int16_t k = 0; k < kOutputCount; ++k) {
        if (MonitorPointName != kPoints[k].Name) continue;
        Window().Item<forms::TextBox>("TextBox", static_cast<int16_t>(kFirstMonitorBox + k)).SetText(Value);
        return;
    }
    if (MonitorPointName != kInputMonitor) return;
    const int64_t inputs = param_utilities::Tokenizer().RawBytesToNumber(Value, 2);
    for (int16_t i = 1; i <= InputCount(); ++i) {
        const bool active = (inputs >> (16 - i)) & 1;
        Window().Item<forms::Shape>("shpButton", static_cast<int16_t>(i - 1)).SetFillColor(active ? kLedActive : kLedInactive);
    }
}

void SwitchMonitoring::mobjMonitorPoints_CommunicationFailed(cMonitorPoint& MonitorPoint) {
    decl::gblnCommunicationFailed = true;
    if (MonitorPoint.Name() == kInputControl) return InputNotTaken();
    // Greyed and empty until the device sends a value again.
    for (int16_t box = kFirstMonitorBox; box < kFirstMonitorBox + kOutputCount; ++box) ShowMonitorBox(box, false);
    greyed_ = true;
    if (failure_told_) return;
    failure_told_ = true;
    ShowCommunicationFailed();
}

void SwitchMonitoring::SimulateInput(int16_t Index, bool Pressed) {
    const std::string value = std::to_string(Index + 1) + "\t" + (Pressed ? "1" : "0");
    if (Pressed) press_told_ = false;
    MonitorPoints()->GetMonitorPointByName(kInputControl)->Value(value);
}

// A press or release the device did not take is told, once per press: the user acted and nothing
// happened. The watched outputs say whether the device answers at all: each is read, and one the
// device does not give greys them (told once per silence, as a failed poll is); a device that
// only refused the input keeps showing its outputs.
void SwitchMonitoring::InputNotTaken() {
    const bool silence_told_before = failure_told_;
    for (int16_t k = 0; k < kOutputCount; ++k) {
        const auto point = MonitorPoints()->GetMonitorPointByName(kPoints[k].Name);
        if (point->MonitoringIsActive()) point->Value();
    }
    const bool silence_told_now = failure_told_ && !silence_told_before;
    if (press_told_ || silence_told_now) {
        press_told_ = true;
        return;
    }
    press_told_ = true;
    ShowCommunicationFailed();
}
