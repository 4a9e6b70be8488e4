#include "plugins/switch/SwitchConfiguration.h"

#include <type_traits>
#include <vector>

#include "framework/host/M_Controls_LogLines.h"
#include "framework/host/M_PlugIn_Declarations.h"
#include "framework/host/M_Resources.h"
#include "framework/params/cParam1Byte.h"
#include "framework/params/cParam2Byte.h"
#include "framework/params/cParamCheckBox.h"
#include "framework/params/cParamComboBox.h"
#include "framework/params/cParamOptBtn.h"
#include "framework/params/cParamTextBox.h"
#include "framework/params/cParams.h"
#include "framework/params/device_enums.h"
#include "framework/window/M_Controls_Binding.h"
#include "libs/errmng/VQ_ErrMng.h"
#include "libs/inifile/vq_inifil.h"
#include "libs/utilities/StringTokenizer.h"
#include "platform/files/file_io.h"
#include "platform/forms/check_box.h"
#include "platform/lns/device.h"
#include "platform/lns/device_template.h"
#include "platform/lns/lonmark_object.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/errors.h"
#include "plugins/switch/SwitchWindow.h"
#include "plugins/switch/cQD16.h"
#include "plugins/switch/cRadioReceiver.h"
#include "plugins/switch/std_functions.h"
#include "plugins/switch/switch_controls.h"
#include "plugins/switch/switch_declarations.h"
#include "plugins/switch/switch_enums.h"

namespace decl = M_PlugIn_Declarations;
using namespace switch_controls;
using M_Resources::gLoadResString;

namespace {

constexpr const char* kSection = M_PlugInSpecific_Declarations::kIniFileCpSection;
constexpr int32_t kConfigureMode = 1;
// The automation error of a byte part outside its property.
constexpr int32_t kInvalidParameters = static_cast<int32_t>(0x800403E8);

// Texts of the lists and of the red lines.
constexpr int16_t kInputTexts = 1043;       // "Input¦not assigned"
constexpr int16_t kButtonMapTexts = 1044;   // not assigned, group 1 entry, pair top, pair bottom
constexpr int16_t kLedTexts = 1065;
constexpr int16_t kOccupancyTexts = 1073;
constexpr int16_t kOverrideResetTexts = 1092;
constexpr int16_t kPartTooShort = 1870;
constexpr int16_t kTableMissing = 1871;
constexpr int16_t kInputNoNotANumber = 1872;
constexpr int16_t kTemplateNotListed = 1873;

// The INI keys that tell the variant and the number of inputs.
constexpr const char* kQD16Key = "QD16";
constexpr const char* kRadioReceiverKey = "RadioReceiver";
constexpr const char* kInputNoKey = "InputNo";

constexpr const char* kPanelType1 = "PanelType_1";
constexpr const char* kPanelType2 = "PanelType_2";

// A variant flag of the plug-in INI: the value's leading number is above 0 ("0.5" counts).
bool MarkedAboveZero(const std::string& value) {
    try {
        return runtime::Val(value) > 0;
    } catch (const runtime::AutomationError& error) {
        if (error.Number != runtime::err::Overflow) throw;
        return value.find('-') == std::string::npos;  // too large to read, but a number all the same
    }
}

std::string Filled(int16_t text_id, const std::vector<runtime::Variant>& values, int16_t piece = 1) {
    const std::string text = gLoadResString(text_id, piece);
    if (!decl::gobjStringTokenizer) return text;
    return decl::gobjStringTokenizer->FillPlaceholders(text, values);
}

void RedLine(const std::string& text) { M_Controls::WriteToLogBox(text, M_Controls::log_color::Error, true, true); }

std::string TemplateName() { return decl::gobjDeviceTemplate ? decl::gobjDeviceTemplate->Name() : std::string(); }

std::shared_ptr<lns::DeviceTemplate> TemplateOf(const std::shared_ptr<lns::AppDevice>& device) {
    auto dvt = device ? device->DeviceTemplate() : decl::gobjDeviceTemplate;
    if (!dvt) runtime::Raise(runtime::err::ObjectNotSet);
    return dvt;
}

std::string VariantKey(const char* key, const std::shared_ptr<lns::AppDevice>& device) {
    if (!decl::gobjIniFile) runtime::Raise(runtime::err::ObjectNotSet);
    const auto dvt = TemplateOf(device);
    return decl::gobjIniFile->VqIniGetString20(key, kSection, *dvt);
}

// The values from `first` to `last`, each with its piece of the text, in order from piece 1.
void AddItems(cParamComboBox& parameter, int16_t text_id, int32_t first, int32_t last) {
    for (int32_t value = first; value <= last; ++value) {
        parameter.AddComboBoxItem(gLoadResString(text_id, static_cast<int16_t>(value - first + 1)), value);
    }
}

// A table file the variant needs and does not find: the window still opens, its lists stay empty.
void CheckTable(const std::string& path) {
    if (!files::Exists(path)) RedLine(Filled(kTableMissing, {runtime::Variant(path)}));
}

}  // namespace

SwitchConfiguration::SwitchConfiguration(std::shared_ptr<SwitchWindow> window)
    : cConfiguration(window->AsConfigurationWindow(), kSection), form_(std::move(window)) {
    if (IsQD16()) {
        qd16_ = std::make_shared<cQD16>();
        CheckTable(qd16_->Table().IniFilename());
    }
    if (IsRadioReceiver()) {
        radio_receiver_ = std::make_shared<cRadioReceiver>();
        radio_receiver_->AddStartPlugInMember();
        CheckTable(radio_receiver_->ProfileTable().IniFilename());
        CheckTable(radio_receiver_->SenderTable().IniFilename());
    }
}

SwitchConfiguration::~SwitchConfiguration() = default;

bool SwitchConfiguration::IsQD16(const std::shared_ptr<lns::AppDevice>& Device) {
    const bool current =
        !Device || (decl::gobjAppDevice && Device->Handle() == decl::gobjAppDevice->Handle());
    if (!current) return MarkedAboveZero(VariantKey(kQD16Key, Device));
    if (!qd16_known_) {
        is_qd16_ = MarkedAboveZero(VariantKey(kQD16Key, nullptr));
        qd16_known_ = true;
    }
    return is_qd16_;
}

bool SwitchConfiguration::IsRadioReceiver(const std::shared_ptr<lns::AppDevice>& Device) const {
    return MarkedAboveZero(VariantKey(kRadioReceiverKey, Device));
}

void SwitchConfiguration::FetchCPs() {
    if (decl::gobjErrMng) decl::gobjErrMng->VqCallStack("[M_PlugIn] Public Sub FetchCPs()");
    DeclareParameters();
    declared_ = true;
    ReportBadInputNo();
    ReportTemplateNotListed();
}

void SwitchConfiguration::ReportTemplateNotListed() const {
    // Nothing to configure found: the INI's table for this template is missing.
    if (Parameters()->GetAllParamsShouldBeWrittenToLns()->Count() > 0) return;
    RedLine(Filled(kTemplateNotListed, {runtime::Variant(TemplateName())}));
}

void SwitchConfiguration::DeclareParameters() {
    cParams& parameters = *Parameters();
    frmMain& form = *form_;
    const bool configure = decl::glngCommandMode == kConfigureMode;

    std::shared_ptr<cParam2Byte> fpt_index;
    if (M_Controls::Add2ByteCp(parameters, "FptIndex", fpt_index)) {
        fpt_index->SetDontWriteToFile(true);
        fpt_index->SetDontWriteToLns(true);
        fpt_index->ReadFromLns(false);
        if (IsQD16() && qd16_) qd16_->FptIndex(fpt_index->Value());
        if (IsRadioReceiver() && radio_receiver_) radio_receiver_->FptIndex(fpt_index->Value());
    }

    std::shared_ptr<cParamTextBox> text;
    if (M_Controls::AddTextBoxCp(parameters, form, "SceneNumber", 1, text)) {
        text->SetSnvtType(unsigned_);
        text->SetRangeMin(0);
        text->SetRangeMax(255);
        text->SetTextBoxTitle(gLoadResString(1051));
    }
    if (M_Controls::AddTextBoxCp(parameters, form, "StepValue", 6, text)) {
        text->SetSnvtType(SNVT_lev_cont);
        text->SetRangeMin(0.5f);
        text->SetRangeMax(50);
        text->SetTextBoxTitle(gLoadResString(1107));
    }

    std::shared_ptr<cParamComboBox> combo;
    if (M_Controls::AddComboBoxCp(parameters, form, "DualSwitchMap", kButtonPairMap, combo)) FillButtonPairList(*combo);

    if (configure) {
        std::shared_ptr<cParam1Byte> read_only;
        for (const char* name : {"ModuleChannel", "SwitchType"}) {
            if (M_Controls::Add1ByteCp(parameters, name, read_only)) {
                read_only->SetDontWriteToLns(true);
                read_only->SetDontWriteToFile(true);
            }
        }
    }

    for (int column = 0; column < std_functions::kEventCount; ++column) {
        if (M_Controls::AddComboBoxCp(parameters, form, std_functions::kEventParameters[column], kEventLists[column],
                                      combo)) {
            form_->FillEventCBOs(*combo);
        }
    }

    if (configure) {
        if (M_Controls::AddComboBoxCp(parameters, form, "OccCmdOn", 3, combo)) {
            AddItems(*combo, kOccupancyTexts, OC_OCCUPIED, OC_STANDBY);
        }
        if (M_Controls::AddComboBoxCp(parameters, form, "OccCmdOff", 4, combo)) {
            AddItems(*combo, kOccupancyTexts, OC_OCCUPIED, OC_STANDBY);
        }
        std::shared_ptr<cParamCheckBox> check;
        if (M_Controls::AddCheckBoxCp(parameters, form, "RepeatedSetting", kRadioRepeatBox, check)) {
            check->SetValueChecked(1);
            check->SetValueUnchecked(0);
        }
        // The buttons belong to the group also where the device lacks the property, so that
        // the group keeps them locked and empty.
        std::shared_ptr<cParamOptBtn> memory;
        M_Controls::AddOptionButtonCp(parameters, "Memory", memory);
        memory->AddOptionButton(form.Item<forms::OptionButton>("OptionButton", kLastBrightness).shared_from_this(), "1");
        memory->AddOptionButton(form.Item<forms::OptionButton>("OptionButton", kDefinedValue).shared_from_this(), "0");
        if (M_Controls::AddTextBoxCp(parameters, form, "ShortHoldTime", 0, text)) {
            text->SetSnvtType(SNVT_time_sec);
            text->SetRangeMin(0);
            text->SetTextBoxRangeMin(0.1f);
            text->SetRangeMax(30);
            text->SetTextBoxTitle(gLoadResString(1046));
        }
        if (M_Controls::AddTextBoxCp(parameters, form, "MaxSendTime", 2, text)) {
            text->SetSnvtType(SNVT_time_sec);
            text->SetRangeMin(0);
            text->SetTextBoxRangeMin(1);
            text->SetResolution(RES_1);
            text->SetTextBoxTitle(gLoadResString(1076));
        }
        if (M_Controls::AddTextBoxCp(parameters, form, "SlatAngleStep", 3, text)) {
            text->SetSnvtType(SNVT_angle_deg);
            text->SetResolution(RES_1);
            text->SetRangeMin(0);
            text->SetRangeMax(90);
            text->SetTextBoxTitle(gLoadResString(1081));
        }
        if (M_Controls::AddTextBoxCp(parameters, form, "MinSendTime", 5, text)) {
            text->SetSnvtType(SNVT_time_sec);
            text->SetRangeMin(0.1f);
            text->SetRangeMax(2);
            text->SetTextBoxTitle(gLoadResString(1106));
        }
        struct Level {
            const char* Name;
            int16_t Box;
            int16_t Title;
        };
        for (const Level& level : {Level{"SwitchOnValue", 4, 1102}, Level{"MinOut", 7, 1116}, Level{"MaxOut", 8, 1117}}) {
            if (M_Controls::AddTextBoxCp(parameters, form, level.Name, level.Box, text)) {
                text->SetSnvtType(SNVT_lev_cont);
                text->SetTextBoxTitle(gLoadResString(level.Title));
            }
        }
    }

    std::shared_ptr<cParam1Byte> panel;
    const char* panel_parts[] = {kPanelType1, kPanelType2};
    for (int16_t part = 1; part <= 2; ++part) {
        if (!M_Controls::Add1ByteCp(parameters, "PanelType", panel, panel_parts[part - 1], true)) continue;
        if (!RestrictToPart(*panel, "PanelType", part, 1)) continue;
        panel->ReadFromLns(false);
        panel->SetDontReadFromLns(true);
        panel->SetDontWriteToLns(true);
    }
    for (int16_t part = 1; part <= 2; ++part) {
        const std::string name = "SwitchMap_" + std::to_string(part);
        if (!M_Controls::AddComboBoxCp(parameters, form, "SwitchMap", part, combo, name)) continue;
        if (RestrictToPart(*combo, "SwitchMap", part, 1)) FillButtonMapList(*combo, panel_parts[part - 1]);
    }

    if (!configure) return;
    for (const auto& [name, box] : {std::pair{"LedMode1", int16_t{14}}, std::pair{"LedMode2", int16_t{15}}}) {
        if (!M_Controls::AddComboBoxCp(parameters, form, name, box, combo)) continue;
        combo->SetSignedValue(true);
        AddItems(*combo, kLedTexts, LEDTYPE_NUL, LEDTYPE_UNTIL_FB);
    }
    M_Controls::AddComboBoxCp(parameters, form, "SecInputPriority", kPriorityList, combo);
    if (M_Controls::AddComboBoxCp(parameters, form, "OvrResetBehave", 20, combo)) {
        AddItems(*combo, kOverrideResetTexts, OR_NO_CHANGE, OR_LAST_VAL);
    }

    // The input's use exists only where the object has an input beside its output.
    if (decl::gobjLonMarkObject && decl::gobjLonMarkObject->NetworkVariables()->Count() > 1) {
        if (M_Controls::AddComboBoxCp(parameters, form, "InputUse", kInputUseList, combo)) combo->SetSignedValue(true);
    } else {
        parameters.AddComboBoxParameter("InputUse",
                                        std::static_pointer_cast<forms::ComboBox>(
                                            form.Item<forms::ComboBox>("ComboBox", kInputUseList).shared_from_this()),
                                        nullptr, "InputUse");
    }
}

template <class Param>
bool SwitchConfiguration::RestrictToPart(Param& parameter, const std::string& CpName, int16_t BytePos,
                                         uint8_t ByteLength) {
    try {
        if constexpr (std::is_same_v<Param, cParam1Byte>) {
            parameter.ConsiderPartOfCpOnly(BytePos);
        } else {
            parameter.ConsiderPartOfCpOnly(BytePos, ByteLength);
        }
        return true;
    } catch (const runtime::AutomationError& error) {
        if (error.Number != kInvalidParameters) throw;
    }
    parameter.SetAvailable(false);
    RedLine(Filled(kPartTooShort, {runtime::Variant(CpName), runtime::Variant(TemplateName())}));
    return false;
}

void SwitchConfiguration::FillButtonPairList(cParamComboBox& parameter) {
    parameter.AddComboBoxItem(gLoadResString(kInputTexts, 2), 0);
    const int16_t pairs = SwitchCount();
    for (int32_t i = 1; i <= pairs; ++i) {
        parameter.AddComboBoxItem(std::string(1, static_cast<char>('A' + i - 1)), (2 * i - 1) * 256 + 2 * i);
    }
}

void SwitchConfiguration::FillButtonMapList(cParamComboBox& parameter, const std::string& PanelTypePart) {
    if (!PanelTypeAvailable(PanelTypePart)) {
        parameter.AddComboBoxItem(gLoadResString(kInputTexts, 2), 0);
        const int16_t inputs = SwitchCount();
        for (int32_t i = 1; i <= inputs; ++i) {
            parameter.AddComboBoxItem(gLoadResString(kInputTexts, 1) + " " + std::to_string(i), i);
        }
        return;
    }
    parameter.AddComboBoxItem(gLoadResString(kButtonMapTexts, 1), 0);
    for (int32_t i = 1; i <= PanelTypeValue(kPanelType1); ++i) {
        parameter.AddComboBoxItem(Filled(kButtonMapTexts, {runtime::Variant(i)}, 2), i);
    }
    for (int32_t i = 1; i <= PanelTypeValue(kPanelType2); ++i) {
        const bool top = i % 2 == 1;
        const int32_t pair = top ? (i + 1) / 2 : i / 2;
        parameter.AddComboBoxItem(Filled(kButtonMapTexts, {runtime::Variant(pair)}, top ? 3 : 4), i + 4);
    }
}

bool SwitchConfiguration::PanelTypeAvailable(const std::string& Part) const {
    const auto& parameters = *Parameters();
    for (int32_t i = 1; i <= parameters.Parameter1ByteCount(); ++i) {
        const auto parameter = parameters.Parameter1Byte(i);
        if (parameter->Name() == Part) return parameter->Available();
    }
    return false;
}

int32_t SwitchConfiguration::PanelTypeValue(const std::string& Part) const {
    const auto& parameters = *Parameters();
    for (int32_t i = 1; i <= parameters.Parameter1ByteCount(); ++i) {
        const auto parameter = parameters.Parameter1Byte(i);
        if (parameter->Name() == Part) return parameter->Value();
    }
    return 0;  // not declared (yet): no entries
}

int16_t SwitchConfiguration::SwitchCount() {
    if (switch_count_known_) return switch_count_;
    int16_t count = 0;
    if (decl::gobjIniFile && decl::gobjDeviceTemplate) {
        count = decl::gobjIniFile->VqIniGetCpIndex10(kInputNoKey, kSection, *decl::gobjDeviceTemplate);
    }
    if (count <= 0) count = static_cast<int16_t>(PanelTypeValue(kPanelType1) + PanelTypeValue(kPanelType2));
    // The panel types are declared late in the set: the count holds once the whole set is.
    if (declared_) {
        switch_count_ = count;
        switch_count_known_ = true;
    }
    return count;
}

bool SwitchConfiguration::TwoButtonOperationOnly() {
    if (two_button_known_) return two_button_only_;
    const bool only = Parameters()->ComboBoxParameterByName("DualSwitchMap")->Available();
    if (declared_) {
        two_button_only_ = only;
        two_button_known_ = true;
    }
    return only;
}

std::shared_ptr<runtime::Collection> SwitchConfiguration::GetSwitchEventCollection() const {
    auto events = std::make_shared<runtime::Collection>();
    for (const char* name : std_functions::kEventParameters) {
        events->Add(runtime::Variant(Parameters()->ComboBoxParameterByName(name)->Value()));
    }
    return events;
}

void SwitchConfiguration::ReportBadInputNo() const {
    if (!decl::gobjIniFile || !decl::gobjDeviceTemplate) return;
    const std::string text = decl::gobjIniFile->VqIniGetString10(kInputNoKey, kSection, *decl::gobjDeviceTemplate);
    try {
        if (text.empty() || runtime::ParseNumber(text)) return;
    } catch (const runtime::AutomationError&) {
        return;  // a number, if one too large to count inputs with
    }
    RedLine(Filled(kInputNoNotANumber, {runtime::Variant(text), runtime::Variant(TemplateName())}));
}
