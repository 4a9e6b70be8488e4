#include <functional>
#include <string>
#include <vector>

#include "framework/host/M_Controls_LogLines.h"
#include "framework/host/M_PlugIn_Declarations.h"
#include "framework/host/M_Resources.h"
#include "framework/params/cParamComboBox.h"
#include "framework/params/cParamTextBox.h"
#include "framework/params/cParams.h"
#include "framework/window/M_Controls_Binding.h"
#include "libs/pluginutils/table_files.h"
#include "libs/utilities/StringTokenizer.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/simple_controls.h"
#include "platform/runtime/errors.h"
#include "plugins/switch/SwitchConfiguration.h"
#include "plugins/switch/SwitchWindow.h"
#include "plugins/switch/cQD16.h"
#include "plugins/switch/cRadioReceiver.h"
#include "plugins/switch/switch_controls.h"

namespace decl = M_PlugIn_Declarations;
using namespace switch_controls;
using M_Resources::gLoadResString;

namespace {

constexpr int16_t kTableRuleFailed = 1874;

// Sets the window's event flag for a while and restores it, also when a rule fails.
class NoEventsWhile {
public:
    explicit NoEventsWhile(bool& flag) : flag_(flag), held_(flag) { flag_ = true; }
    ~NoEventsWhile() { flag_ = held_; }
    NoEventsWhile(const NoEventsWhile&) = delete;
    NoEventsWhile& operator=(const NoEventsWhile&) = delete;

private:
    bool& flag_;
    bool held_;
};

}  // namespace

void SwitchWindow::ComboBox_Click(int16_t Index) {
    // Outside the configure mode the lists show the device; nothing is passed on.
    const auto parameters = Parameters();
    if (decl::glngCommandMode != kConfigureMode || !Configuration() || !parameters) return;
    auto& box = Item<forms::ComboBox>("ComboBox", Index);
    switch (Index) {
        case kFunctionList:
            StdFunctionChosen();
            return;
        case kButtonOneMap:
        case kButtonTwoMap:
        case kButtonPairMap:
            if (mblnNoEvents) return;
            parameters->ComboBox_Change_Event(box);
            SetSwitchMapColours();
            break;
        case kPrimeInputTypeList:
            // Bound to no parameter: the write takes the list's choice.
            break;
        case kSecInputTypeList:
        case kPriorityList:
        case kOutputTypeList:
        case kInputUseList:
        case kRadioInputTypeList:
            if (mblnNoEvents) return;
            NvTypeChosen(Index);
            break;
        default:
            if (Index >= kFirstEventList && Index <= kLastEventList) {
                if (mblnNoEvents) return;
                CommandChosen(Index);
            } else {
                parameters->ComboBox_Change_Event(box);
            }
    }
    ParametersEdited();
}

void SwitchWindow::CheckBox_Click(int16_t Index) {
    if (decl::glngCommandMode != kConfigureMode) return;
    if (Index == kButtonTwoBox) {
        ButtonTwoAssigned();
        return;
    }
    frmMain::CheckBox_Click(Index);
}

void SwitchWindow::TextBox_Change(int16_t Index) {
    if (decl::glngCommandMode != kConfigureMode) return;
    frmMain::TextBox_Change(Index);
}

void SwitchWindow::CommandChosen(int16_t Index) {
    // Under a preset the command lists are locked and their clicks come from code; a command
    // that already holds the entry has nothing to pass on.
    const auto parameters = Parameters();
    auto& box = Item<forms::ComboBox>("ComboBox", Index);
    if (M_Controls::GetSelectedItemData(Item<forms::ComboBox>("ComboBox", kFunctionList)) !=
            std_functions::kUserDefined ||
        parameters->ComboBoxParameterByControlIndex(Index)->Value() == M_Controls::GetSelectedItemData(box)) {
        return;
    }
    parameters->ComboBox_Change_Event(box);
    RunTableRule([&] { AdjustNvTypesToEvents(); });
}

void SwitchWindow::NvTypeChosen(int16_t Index) {
    auto* configuration = Configuration();
    if (configuration->IsQD16()) {
        if (Index == kPriorityList) Parameters()->ComboBox_Change_Event(Item<forms::ComboBox>("ComboBox", Index));
        RunTableRule([&] {
            bool changed = false;
            AdjustQD16Types(changed);
        });
    } else if (configuration->IsRadioReceiver()) {
        if (Index == kInputUseList) Parameters()->ComboBox_Change_Event(Item<forms::ComboBox>("ComboBox", Index));
        // A channel without an input variable has nothing its output type could invalidate.
        if (HasInputVariable()) {
            RunTableRule([&] {
                bool changed = false;
                AdjustRadioTypes(changed);
            });
        }
    }
}

void SwitchWindow::AdjustNvTypesToEvents() {
    auto* configuration = Configuration();
    bool changed = false;
    if (configuration->IsQD16()) {
        AdjustQD16Types(changed);
    } else if (configuration->IsRadioReceiver()) {
        AdjustRadioTypes(changed);
    } else {
        return;
    }
    if (changed) NvSettingsDependingOnEventsChanged(true);
}

void SwitchWindow::AdjustQD16Types(bool& Changed) {
    const auto events = Configuration()->GetSwitchEventCollection();
    const NoEventsWhile quiet(mblnNoEvents);
    AdjustNvTypesQD16(SelectedType(kPrimeInputTypeList), SelectedType(kSecInputTypeList),
                      SelectedType(kOutputTypeList),
                      Parameters()->ComboBoxParameterByName("SecInputPriority")->Value(), *events, Changed);
}

void SwitchWindow::AdjustRadioTypes(bool& Changed) {
    const auto events = Configuration()->GetSwitchEventCollection();
    const NoEventsWhile quiet(mblnNoEvents);
    if (HasInputVariable()) {
        AdjustNvTypesRadio(SelectedType(kRadioInputTypeList), SelectedType(kOutputTypeList),
                           Parameters()->ComboBoxParameterByName("InputUse")->Value(), *events, Changed);
    } else {
        AdjustOutputNvTypeRadio(SelectedType(kOutputTypeList), *events, Changed);
    }
}

int32_t SwitchWindow::SelectedType(int16_t Index) const {
    return M_Controls::GetSelectedItemData(Item<forms::ComboBox>("ComboBox", Index));
}

void SwitchWindow::RunTableRule(const std::function<void()>& rule) {
    try {
        rule();
    } catch (const runtime::AutomationError& error) {
        // The lists stay as they were; the write refuses while a list has no valid choice.
        auto* configuration = Configuration();
        int32_t profile = 0;
        if (const auto& qd16 = configuration->QD16()) {
            profile = qd16->FptIndex();
        } else if (const auto& radio = configuration->RadioReceiver()) {
            profile = radio->FptIndex();
        }
        const table_files::TableKey& where = table_files::LastKeyRead();
        std::string text = gLoadResString(kTableRuleFailed);
        const std::vector<runtime::Variant> values = {
            runtime::Variant(where.File), runtime::Variant(profile), runtime::Variant(where.Section),
            runtime::Variant(where.Key), runtime::Variant(error.Description)};
        if (decl::gobjStringTokenizer) text = decl::gobjStringTokenizer->FillPlaceholders(text, values);
        M_Controls::WriteToLogBox(text, M_Controls::log_color::Error);
    }
}

void SwitchWindow::OptionButton_Click(int16_t Index) {
    const auto parameters = Parameters();
    if (!parameters || decl::glngCommandMode != kConfigureMode) return;
    parameters->OptionButton_Click_Event(Item<forms::Control>("OptionButton", Index));
    auto value = parameters->TextBoxParameterByName("SwitchOnValue");
    if (Index == kLastBrightness) value->SetLockMode(LM_DISABLED_GREY_NO_VALUE);
    if (Index == kDefinedValue) value->SetLockMode(LM_UNLOCKED);
    ParametersEdited();
}
