/*
 * Declares the constant light controller's parameters, binds most of them to the main window's
 * controls, and prepares each write. The later methods look parameters up by the names and control
 * indexes that FetchCPs registers, and they dereference what they find. SettingsRead and
 * SettingsWritten copy the controller mode between the CtrlMode list and an extension record of
 * the configured LonMark object, and CopiedTo writes that record to a copy target. All three act
 * only for application-dependent templates. PrepareParametersForWrite fixes three property parts,
 * lifts the switched thresholds and then calls SelectParametersToWrite, which the window's
 * SetControls also calls.
 */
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

// The mode is kept in slot kModeSlot of this record; reads and writes use the same record and
// slot.
constexpr const char* kCtrlModeRecord = "5183C07-61539_CtrlMode";
constexpr int16_t kModeSlot = 1;
// The CheckBox value that means checked.
constexpr int16_t kChecked = 1;

// Only the two modes the CtrlMode list offers count as a mode; any other stored number is ignored
// by SettingsRead.
bool IsMode(int32_t value) { return value == specific::CL_ONOFF || value == specific::CL_CONSTANT; }

}  // namespace

// The base gets the window's configuration view and the plug-in's ini section. The window is also
// kept here because LiftThresholdsForWrite reads the reset check boxes and their options directly.
ConstLightConfiguration::ConstLightConfiguration(std::shared_ptr<ConstLightWindow> window)
    : cConfiguration(window->AsConfigurationWindow(), specific::kIniFileCpSection), form_(std::move(window)) {}

void ConstLightConfiguration::FetchCPs() {
    if (decl::gobjErrMng) decl::gobjErrMng->VqCallStack("[M_PlugIn] Public Sub FetchCPs()");
    cParams& parameters = *Parameters();
    frmMain& form = *form_;
    // Each item takes the next piece of one resource string, so the n-th value gets piece n. For
    // example, CL_CONSTANT gets piece 1 of string 1032 and CL_ONOFF gets piece 2.
    auto add_items = [](cParamComboBox& parameter, int16_t text_id, std::initializer_list<int32_t> values) {
        int16_t piece = 1;
        for (int32_t value : values) parameter.AddComboBoxItem(gLoadResString(text_id, piece++), value);
    };
    auto title = [](cParamTextBox& parameter, int16_t text_id) { parameter.SetTextBoxTitle(gLoadResString(text_id, 1)); };

    std::shared_ptr<cParamComboBox> combo;
    // Each Add...Cp returns whether the property was found, and the set-up in its block runs only
    // on true.
    if (M_Controls::AddComboBoxCp(parameters, form, "CtrlMode", 0, combo)) {
        add_items(*combo, 1032, {specific::CL_CONSTANT, specific::CL_ONOFF});
    }
    // PowerUpState is one property split over three parameters with their own names: this list
    // edits part 1, a byte part 2 and a two-byte value part 3.
    if (M_Controls::AddComboBoxCp(parameters, form, "PowerUpState", 1, combo, "PowerUpState_Function")) {
        combo->ConsiderPartOfCpOnly(1, 1);
        add_items(*combo, 1042, {0, 1});
    }
    std::shared_ptr<cParam1Byte> byte;
    if (M_Controls::Add1ByteCp(parameters, "PowerUpState", byte, "PowerUpState_Setting")) byte->ConsiderPartOfCpOnly(2);
    std::shared_ptr<cParam2Byte> pair;
    if (M_Controls::Add2ByteCp(parameters, "PowerUpState", pair, "PowerUpState_Rotation")) pair->ConsiderPartOfCpOnly(3);

    std::shared_ptr<cParamTextBox> text;
    // The lux setpoint is limited to 1 to 65533.
    if (M_Controls::AddTextBoxCp(parameters, form, "LuxSetpoint", 0, text)) {
        text->SetSnvtType(SNVT_lux);
        text->SetTextBoxRangeMin(1.0f);
        text->SetTextBoxRangeMax(65533.0f);
        title(*text, 1036);
    }
    // PrimeVal is split the same way: the text box edits the value part 1 and a byte holds the
    // state part 2.
    if (M_Controls::AddTextBoxCp(parameters, form, "PrimeVal", 1, text, "PrimeVal_Value")) {
        text->ConsiderPartOfCpOnly(1, 1);
        text->SetSnvtType(SNVT_lev_cont);
        text->SetTextBoxRangeMin(0.5f);
        title(*text, 1152);
    }
    if (M_Controls::Add1ByteCp(parameters, "PrimeVal", byte, "PrimeVal_State")) byte->ConsiderPartOfCpOnly(2);
    if (M_Controls::AddTextBoxCp(parameters, form, "OnDelay", 2, text)) {
        text->SetSnvtType(SNVT_time_sec);
        title(*text, 1106);
    }
    if (M_Controls::AddTextBoxCp(parameters, form, "OffDelay", 3, text)) {
        text->SetSnvtType(SNVT_time_sec);
        title(*text, 1107);
    }
    if (M_Controls::AddTextBoxCp(parameters, form, "OnOffHyst", 4, text)) {
        text->SetSnvtType(SNVT_lev_cont);
        // The on/off hysteresis is shown at resolution 1 with factor 4, within 1 to 50.
        text->SetResolution(RES_1);
        text->SetFactor(4);
        text->SetTextBoxRangeMin(1.0f);
        text->SetTextBoxRangeMax(50.0f);
        title(*text, 1108);
    }
    if (M_Controls::AddTextBoxCp(parameters, form, "LuxHystHigh", 5, text)) {
        text->SetSnvtType(SNVT_lux);
        title(*text, 1161);
    }
    if (M_Controls::AddTextBoxCp(parameters, form, "Step", 6, text)) {
        text->SetSnvtType(SNVT_lev_cont);
        text->SetRangeMin(0.5f);
        title(*text, 1121);
    }
    if (M_Controls::AddTextBoxCp(parameters, form, "MaxOut", 7, text)) {
        text->SetSnvtType(SNVT_lev_cont);
        title(*text, 1122);
    }
    if (M_Controls::AddTextBoxCp(parameters, form, "MinDeltaLevel", 8, text)) {
        text->SetSnvtType(SNVT_lev_cont);
        text->SetResolution(RES_0_5);
        title(*text, 1126);
    }
    std::shared_ptr<cParamCheckBox> check;
    // A ticked box is stored as 1 and a cleared one as 0.
    if (M_Controls::AddCheckBoxCp(parameters, form, "LearnEnabled", 0, check)) {
        check->SetValueChecked(1);
        check->SetValueUnchecked(0);
    }
    // Without the property the window works with one lighting group, which cannot be changed.
    const bool groups_found = M_Controls::AddComboBoxCp(parameters, form, "DiscLevels", 2, combo);
    add_items(*combo, 1047, {1, 2});
    if (!groups_found) {
        combo->SetWindowOnly(true);
        combo->SetLockMode(LM_DISABLED);
        combo->SetValue(1);
    }
    // The second group's setpoint is limited to 1 to 65534.
    if (M_Controls::AddTextBoxCp(parameters, form, "LuxSetpoint2", 9, text)) {
        text->SetSnvtType(SNVT_lux);
        text->SetTextBoxRangeMin(1.0f);
        text->SetTextBoxRangeMax(65534.0f);
        title(*text, 1151);
    }
    if (M_Controls::AddTextBoxCp(parameters, form, "LuxHystHigh2", 13, text)) {
        text->SetSnvtType(SNVT_lux);
        title(*text, 1161);
    }
    if (M_Controls::AddTextBoxCp(parameters, form, "SecondOffset", 11, text)) {
        text->SetSnvtType(SNVT_lev_cont);
        title(*text, 1152);
    }
    // The tolerance boxes edit the hysteresis on the switching pages: no property of their own,
    // yet editable.
    for (const auto& [name, box] : {std::pair{"TXT_Tolerance", int16_t{10}}, std::pair{"TXT_Tolerance_2", int16_t{12}}}) {
        // Boxes 10 and 12 get window-only parameters named after the boxes; the editing rules copy
        // their value into OnOffHyst.
        M_Controls::AddTextBoxCp(parameters, form, name, box, text);
        text->SetWindowOnly(true);
        text->SetLockMode(LM_UNLOCKED);
        text->SetSnvtType(SNVT_lev_cont);
        text->SetResolution(RES_1);
        title(*text, 1157);
    }
}

void ConstLightConfiguration::SettingsRead() {
    // Without an application-dependent template the property alone decides the mode and no record
    // is read.
    if (!specific::gblnAppDependent) return;
    const int32_t mode = ReadCtrlModeExtension();
    // A record that holds no mode (made by something else) leaves the property's mode in force.
    if (IsMode(mode)) Parameters()->ComboBoxParameterByName("CtrlMode")->SetValue(mode);
}

void ConstLightConfiguration::SettingsWritten() {
    if (!specific::gblnAppDependent) return;
    // After a write the list's mode goes to the record of the configured object, so a later read
    // shows the same mode.
    WriteCtrlModeExtension(Parameters()->ComboBoxParameterByName("CtrlMode")->Value(), decl::gobjLonMarkObject);
}

void ConstLightConfiguration::CopiedTo(const std::shared_ptr<lns::LonMarkObject>& Target, lns::AppDevice& Device) {
    const auto target_template = Device.DeviceTemplate();
    // The target device's own template decides, since it may differ from the configured one; a
    // device without a template gets no record.
    if (!target_template || !specific::IsAppDependent(*target_template)) return;
    WriteCtrlModeExtension(Parameters()->ComboBoxParameterByName("CtrlMode")->Value(), Target);
}

int32_t ConstLightConfiguration::ReadCtrlModeExtension() const {
    // The mode stays 0 when the store or the configured object is missing.
    int32_t mode = 0;
    runtime::ResumeNext([&] {
        const auto& store = decl::gobjExtensionStore;
        if (!store || !decl::gobjLonMarkObject) return;
        // A slot with nothing in it comes back as the empty-text default rather than failing.
        const runtime::Variant stored =
            store->Read(decl::gobjLonMarkObject->Extensions(), kCtrlModeRecord, runtime::Variant(std::string()), kModeSlot);
        // The stored text is read as a number and then as a long, so a stored "1" gives 1.
        mode = runtime::CLng(runtime::Val(stored.ToString()));
    });
    return mode;
}

void ConstLightConfiguration::WriteCtrlModeExtension(int32_t Mode,
                                                     const std::shared_ptr<lns::LonMarkObject>& LonmarkObject) const {
    runtime::ResumeNext([&] {
        const auto& store = decl::gobjExtensionStore;
        if (!store || !LonmarkObject) return;
        // The mode is stored as a number in the same slot that ReadCtrlModeExtension reads.
        store->Write(LonmarkObject->Extensions(), kCtrlModeRecord, runtime::Variant(Mode), kModeSlot);
    });
}

void ConstLightConfiguration::PrepareParametersForWrite() {
    cParams& parameters = *Parameters();
    // Each write sends PowerUpState parts 2 and 3 as zeros and PrimeVal's state as 1, whatever was
    // read.
    parameters.Parameter1ByteByName("PowerUpState_Setting")->SetValue(0);
    auto rotation = parameters.Parameter2ByteByName("PowerUpState_Rotation");
    rotation->SetValue1(0);
    rotation->SetValue2(0);
    parameters.Parameter1ByteByName("PrimeVal_State")->SetValue(1);
    // Thresholds matter only when switching, and they are lifted before the selection so the
    // corrected values are the ones judged and written.
    if (parameters.ComboBoxParameterByName("CtrlMode")->Value() == specific::CL_ONOFF) LiftThresholdsForWrite();
    SelectParametersToWrite(parameters);
}

void ConstLightConfiguration::LiftThresholdsForWrite() const {
    cParams& parameters = *Parameters();
    ConstLightWindow& form = *form_;
    // check is the reset check box, default_option its "set default value" option, and the two
    // indexes the text boxes of threshold and setpoint. Each threshold ends at least setpoint + 1.
    // For example, with setpoint 300 and threshold 250 and the box unchecked, 250 <= 300 gives
    // 301. With the box checked and the default option chosen, the threshold becomes 301 even if
    // it was 500.
    auto lift = [&](int16_t check, int16_t default_option, int16_t threshold_index, int16_t setpoint_index) {
        const auto threshold = parameters.TextBoxParameterByControlIndex(threshold_index);
        const auto setpoint = parameters.TextBoxParameterByControlIndex(setpoint_index);
        // A page whose boxes have no parameter is left alone.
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
    // The lamp group page always checks box 5 over box 0. The inner page, box 13 over box 9, is
    // checked only with two groups.
    lift(2, 0, 5, 0);
    if (parameters.ComboBoxParameterByName("DiscLevels")->Value() == 2) lift(3, 2, 13, 9);
}

void ConstLightConfiguration::SelectParametersToWrite(cParams& parameters) {
    // Each named text box parameter is marked to be written or not. Every name must exist, because
    // the lookups are not checked.
    auto send = [&](std::initializer_list<const char*> names, bool written) {
        for (const char* name : names) parameters.TextBoxParameterByName(name)->SetDontWriteToLns(!written);
    };
    const int32_t mode = parameters.ComboBoxParameterByName("CtrlMode")->Value();
    const int32_t groups = parameters.ComboBoxParameterByName("DiscLevels")->Value();
    // With a group count other than 1 or 2, the second group's parameters keep their previous
    // write marks.
    const bool known_groups = groups == 1 || groups == 2;
    // For example, constant with one group writes the dim settings but not SecondOffset or
    // LuxSetpoint2. Any mode other than the two changes no marks.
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
