#include "plugins/constlight/ConstLightConfiguration.h"

#include <string>

#include "framework/host/M_PlugIn_Declarations.h"
#include "framework/host/M_Resources.h"
#include "framework/params/cParam1Byte.h"
#include "framework/params/cParam2Byte.h"
#include "framework/params/cParamCheckBox.h"
#include "framework/params/cParamComboBox.h"
#include "framework/params/cParamTextBox.h"
#include "framework/params/cParams.h"
#include "framework/window/M_Controls_Binding.h"
#include "libs/errmng/VQ_ErrMng.h"
#include "libs/utilities/ExtensionStore.h"
#include "platform/forms/check_box.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/text_box.h"
#include "platform/lns/device.h"
#include "platform/lns/lonmark_object.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/error_scope.h"
#include "plugins/constlight/ConstLightWindow.h"
#include "plugins/constlight/constlight_declarations.h"

namespace decl = M_PlugIn_Declarations;
namespace specific = M_PlugInSpecific_Declarations;
using M_Resources::gLoadResString;

namespace {

constexpr const char* kCtrlModeRecord = "5183C07-61539_CtrlMode";
constexpr int16_t kModeSlot = 1;
constexpr int16_t kChecked = 1;

bool IsMode(int32_t value) { return value == specific::CL_ONOFF || value == specific::CL_CONSTANT; }

}  // namespace

ConstLightConfiguration::ConstLightConfiguration(std::shared_ptr<ConstLightWindow> window)
    : cConfiguration(window->AsConfigurationWindow(), specific::kIniFileCpSection), form_(std::move(window)) {}

void ConstLightConfiguration::SettingsRead() {
    if (!specific::gblnAppDependent) return;
    const int32_t mode = ReadCtrlModeExtension();
    // A record that holds no mode (made by something else) leaves the property's mode in force.
    if (IsMode(mode)) Parameters()->ComboBoxParameterByName("CtrlMode")->SetValue(mode);
}

void ConstLightConfiguration::SettingsWritten() {
    if (!specific::gblnAppDependent) return;
    WriteCtrlModeExtension(Parameters()->ComboBoxParameterByName("CtrlMode")->Value(), decl::gobjLonMarkObject);
}

void ConstLightConfiguration::CopiedTo(const std::shared_ptr<lns::LonMarkObject>& Target, lns::AppDevice& Device) {
    const auto target_template = Device.DeviceTemplate();
    if (!target_template || !specific::IsAppDependent(*target_template)) return;
    WriteCtrlModeExtension(Parameters()->ComboBoxParameterByName("CtrlMode")->Value(), Target);
}

void ConstLightConfiguration::CopyFinished() {
    // The copy wrote nothing to the own device: its pending changes outlive SetControls.
    const bool pending = decl::gblnParametersChanged;
    form_->SetControls();
    if (pending) form_->ParametersEdited();
}

int32_t ConstLightConfiguration::ReadCtrlModeExtension() const {
    int32_t mode = 0;
    runtime::ResumeNext([&] {
        const auto& store = decl::gobjExtensionStore;
        if (!store || !decl::gobjLonMarkObject) return;
        const runtime::Variant stored =
            store->Read(decl::gobjLonMarkObject->Extensions(), kCtrlModeRecord, runtime::Variant(std::string()), kModeSlot);
        mode = runtime::CLng(runtime::Val(stored.ToString()));
    });
    return mode;
}

void ConstLightConfiguration::WriteCtrlModeExtension(int32_t Mode,
                                                     const std::shared_ptr<lns::LonMarkObject>& LonmarkObject) const {
    runtime::ResumeNext([&] {
        const auto& store = decl::gobjExtensionStore;
        if (!store || !LonmarkObject) return;
        store->Write(LonmarkObject->Extensions(), kCtrlModeRecord, runtime::Variant(Mode), kModeSlot);
    });
}

void ConstLightConfiguration::PrepareParametersForWrite() {
    cParams& parameters = *Parameters();
    parameters.Parameter1ByteByName("PowerUpState_Setting")->SetValue(0);
    auto rotation = parameters.Parameter2ByteByName("PowerUpState_Rotation");
    rotation->SetValue1(0);
    rotation->SetValue2(0);
    parameters.Parameter1ByteByName("PrimeVal_State")->SetValue(1);
    if (parameters.ComboBoxParameterByName("CtrlMode")->Value() == specific::CL_ONOFF) LiftThresholdsForWrite();
    SelectParametersToWrite();
}

void ConstLightConfiguration::LiftThresholdsForWrite() const {
    cParams& parameters = *Parameters();
    ConstLightWindow& form = *form_;
    auto lift = [&](int16_t check, int16_t default_option, int16_t threshold_index, int16_t setpoint_index) {
        const auto threshold = parameters.TextBoxParameterByControlIndex(threshold_index);
        const auto setpoint = parameters.TextBoxParameterByControlIndex(setpoint_index);
        if (!threshold || !setpoint) return;
        const float lowest = setpoint->ValueCalc() + 1;
        const bool reset = form.Item<forms::CheckBox>("CheckBox", check).Value() == kChecked;
        if (reset) {
            // "set default value" puts the threshold just above the setpoint; the other option
            // keeps what the user set.
            if (form.Item<forms::OptionButton>("OptionButton", default_option).Value()) threshold->SetValueCalc(lowest);
        } else if (threshold->ValueCalc() <= setpoint->ValueCalc()) {
            threshold->SetValueCalc(lowest);
        }
    };
    lift(2, 0, 5, 0);
    if (parameters.ComboBoxParameterByName("DiscLevels")->Value() == 2) lift(3, 2, 13, 9);
}

void ConstLightConfiguration::SelectParametersToWrite() const {
    cParams& parameters = *Parameters();
    auto send = [&](std::initializer_list<const char*> names, bool written) {
        for (const char* name : names) parameters.TextBoxParameterByName(name)->SetDontWriteToLns(!written);
    };
    const int32_t mode = parameters.ComboBoxParameterByName("CtrlMode")->Value();
    const int32_t groups = parameters.ComboBoxParameterByName("DiscLevels")->Value();
    const bool known_groups = groups == 1 || groups == 2;
    if (mode == specific::CL_CONSTANT) {
        send({"LuxHystHigh", "LuxHystHigh2"}, false);
        send({"MinDeltaLevel", "Step", "MaxOut"}, true);
        if (known_groups) send({"SecondOffset", "LuxSetpoint2"}, groups == 2);
    } else if (mode == specific::CL_ONOFF) {
        send({"LuxHystHigh"}, true);
        send({"SecondOffset", "MinDeltaLevel", "Step", "MaxOut"}, false);
        if (known_groups) send({"LuxHystHigh2", "LuxSetpoint2"}, groups == 2);
    }
}

void ConstLightConfiguration::FetchCPs() {}
