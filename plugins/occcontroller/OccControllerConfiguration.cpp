#include "plugins/occcontroller/OccControllerConfiguration.h"

#include <cstdint>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "framework/host/M_PlugIn_Declarations.h"
#include "framework/host/M_Resources.h"
#include "framework/params/cParam1Byte.h"
#include "framework/params/cParamComboBox.h"
#include "framework/params/cParamTextBox.h"
#include "framework/params/cParams.h"
#include "framework/params/device_enums.h"
#include "framework/params/param_utilities.h"
#include "framework/window/M_Controls_Binding.h"
#include "framework/window/frmMain.h"
#include "libs/errmng/VQ_ErrMng.h"
#include "plugins/occcontroller/occcontroller_declarations.h"

using M_Resources::gLoadResString;

namespace {

constexpr int16_t kOnOffTextLamp = 1102;
constexpr int16_t kOnOffTextControl = 1107;
constexpr int16_t kLogOnText = 1041;
constexpr int16_t kButtonMapText = 1053;
constexpr int16_t kLedText = 1055;

// The push-button commands the controller's panel sends: on when pushed, off when released.
constexpr int32_t EV_OFF = 0;
constexpr int32_t EV_ON = 1;
// The second group of the button map starts after the first group's largest possible number.
constexpr int32_t kSecondGroupOffset = 4;
constexpr int32_t kNotAssigned = 0;
constexpr int32_t kLargestByte = 255;

// The LED modes the panel offers, in list order; piece n of the text describes the type n - 2.
constexpr eKivonLedType kLedItems[] = {LEDTYPE_PRESSED, LEDTYPE_SYNC, LEDTYPE_INVERT, LEDTYPE_NUL};
constexpr int16_t LedPiece(eKivonLedType Type) { return static_cast<int16_t>(Type + 2); }

std::string Numbered(int16_t piece, int32_t number) {
    return param_utilities::Tokenizer().FillPlaceholders(gLoadResString(kButtonMapText, piece),
                                                         {runtime::Variant(std::to_string(number))});
}

void AddOnOffList(cParamComboBox& parameter, int16_t text_id) {
    parameter.AddComboBoxItem(gLoadResString(text_id, 1), 0);
    parameter.AddComboBoxItem(gLoadResString(text_id, 2), 1);
}

// A panel part is read once, now, and then left alone by every later read and write.
void ReadOnceAndKeep(cParam1Byte& part, int16_t byte_pos) {
    part.ConsiderPartOfCpOnly(byte_pos);
    part.ReadFromLns(false);
    part.SetDontReadFromLns(true);
    part.SetDontWriteToLns(true);
}

}  // namespace

OccControllerConfiguration::OccControllerConfiguration(std::shared_ptr<frmMain> window)
    : cConfiguration(window->AsConfigurationWindow(), M_PlugInSpecific_Declarations::kIniFileCpSection),
      form_(std::move(window)) {}

void OccControllerConfiguration::FetchCPs() {
    namespace decl = M_PlugIn_Declarations;
    if (decl::gobjErrMng) decl::gobjErrMng->VqCallStack("[M_PlugIn] Public Sub FetchCPs()");
    cParams& parameters = *Parameters();
    frmMain& form = *form_;
    std::shared_ptr<cParamTextBox> text;
    std::shared_ptr<cParamComboBox> combo;
    std::shared_ptr<cParam1Byte> byte;

    if (M_Controls::AddTextBoxCp(parameters, form, "MaxReceiveTime", 0, text)) {
        text->SetSnvtType(SNVT_time_sec);
        text->SetTextBoxTitle(gLoadResString(1031));
    }
    if (M_Controls::AddTextBoxCp(parameters, form, "HoldTime", 1, text)) {
        text->SetSnvtType(SNVT_time_sec);
        text->SetTextBoxTitle(gLoadResString(1035));
    }
    if (M_Controls::AddTextBoxCp(parameters, form, "PrimeVal", 2, text, "PrimeVal_Value")) {
        text->ConsiderPartOfCpOnly(1, 1);
        text->SetSnvtType(SNVT_lev_cont);
        text->SetTextBoxRangeMin(0.5f);
        text->SetTextBoxTitle(gLoadResString(1103));
    }
    if (M_Controls::Add1ByteCp(parameters, "PrimeVal", prime_state_, "PrimeVal_State")) {
        prime_state_->ConsiderPartOfCpOnly(2);
    }
    for (const auto& [name, index, title] : {std::tuple{"ScenePrimary", int16_t{3}, int16_t{1111}},
                                             std::tuple{"SceneOff", int16_t{4}, int16_t{1112}}}) {
        if (!M_Controls::AddTextBoxCp(parameters, form, name, index, text)) continue;
        text->SetSnvtType(unsigned_);
        text->SetRangeMax(kLargestByte);
        text->SetTextBoxTitle(gLoadResString(title));
    }
    if (M_Controls::AddComboBoxCp(parameters, form, "LampOnOffMode", 0, combo)) AddOnOffList(*combo, kOnOffTextLamp);
    if (M_Controls::AddComboBoxCp(parameters, form, "CtrlOnOffMode", 1, combo)) {
        AddOnOffList(*combo, kOnOffTextControl);
    }

    std::shared_ptr<cParam1Byte> first_group, second_group;
    if (M_Controls::Add1ByteCp(parameters, "PanelType", first_group, "PanelType_1", true)) {
        ReadOnceAndKeep(*first_group, 1);
    }
    if (M_Controls::Add1ByteCp(parameters, "PanelType", second_group, "PanelType_2", true)) {
        ReadOnceAndKeep(*second_group, 2);
    }
    const bool has_panel = first_group->Available();
    const int32_t first_count = has_panel ? first_group->Value() : 0;
    const int32_t second_count = second_group->Available() ? second_group->Value() : 0;

    if (M_Controls::AddComboBoxCp(parameters, form, "OccRemoteBeh", 2, combo)) FillLogOnList(*combo, has_panel);
    if (M_Controls::AddComboBoxCp(parameters, form, "SwitchMap", 3, combo, "SwitchMap_1")) {
        combo->ConsiderPartOfCpOnly(1, 1);
        FillButtonMapList(*combo, first_count, second_count);
    }
    if (M_Controls::AddComboBoxCp(parameters, form, "SwitchMap", 4, combo, "SwitchMap_2")) {
        combo->ConsiderPartOfCpOnly(2, 1);
        FillButtonMapList(*combo, first_count, second_count);
    }
    if (M_Controls::AddComboBoxCp(parameters, form, "LedMode1", 5, combo)) FillLedList(*combo);
    if (M_Controls::AddComboBoxCp(parameters, form, "LedMode2", 6, combo)) FillLedList(*combo);

    for (const auto& [name, value] : {std::pair{"PushEvent1", EV_ON}, std::pair{"PushEvent2", EV_OFF}}) {
        if (!M_Controls::Add1ByteCp(parameters, name, byte)) continue;
        byte->SetValue(value);
        byte->SetDontReadFromLns(true);
    }
}

void OccControllerConfiguration::FillLogOnList(cParamComboBox& parameter, bool HasPanel) const {
    parameter.AddComboBoxItem(gLoadResString(kLogOnText, 1), 0);
    const int16_t first = HasPanel ? 4 : 2;
    parameter.AddComboBoxItem(gLoadResString(kLogOnText, first), 1);
    parameter.AddComboBoxItem(gLoadResString(kLogOnText, first + 1), 2);
}

void OccControllerConfiguration::FillButtonMapList(cParamComboBox& parameter, int32_t FirstGroup,
                                                   int32_t SecondGroup) const {
    parameter.AddComboBoxItem(gLoadResString(kButtonMapText, 1), kNotAssigned);
    for (int32_t i = 1; i <= FirstGroup; ++i) parameter.AddComboBoxItem(Numbered(2, i), i);
    for (int32_t i = 1; i <= SecondGroup; ++i) {
        // The panel model is asked for each entry: the INI reader answers from its cache.
        std::string text;
        if (IsFrosaLCD()) {
            text = Numbered(5, i);
        } else {
            text = i % 2 == 1 ? Numbered(3, (i + 1) / 2) : Numbered(4, i / 2);
        }
        // An entry whose number does not fit the byte of its part stands for "not assigned".
        const int32_t value = i + kSecondGroupOffset;
        parameter.AddComboBoxItem(text, value <= kLargestByte ? value : kNotAssigned);
    }
}

void OccControllerConfiguration::FillLedList(cParamComboBox& parameter) {
    for (const auto type : kLedItems) parameter.AddComboBoxItem(gLoadResString(kLedText, LedPiece(type)), type);
}

void OccControllerConfiguration::BeforeWriteToLns() {
    if (prime_state_) prime_state_->SetValue(1);
}
