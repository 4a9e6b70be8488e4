// The rules that keep the controller's values consistent while the user edits them: each
// threshold stays above its setpoint, the two tolerance boxes feed the hysteresis, the two
// start values of two switched groups are one, and the mode and group lists re-lay the window.
#include "framework/host/M_PlugIn_Declarations.h"
#include "framework/params/cParamComboBox.h"
#include "framework/params/cParamTextBox.h"
#include "framework/params/cParams.h"
#include "framework/window/M_Controls.h"
#include "platform/forms/check_box.h"
#include "platform/forms/simple_controls.h"
#include "platform/forms/text_box.h"
#include "platform/runtime/convert.h"
#include "plugins/constlight/ConstLightWindow.h"
#include "plugins/constlight/constlight_declarations.h"

namespace specific = M_PlugInSpecific_Declarations;

namespace {

// The automatic on/off hysteresis, in percent.
constexpr float kAutomaticHysteresis = 15.0f;
constexpr int16_t kChecked = 1;

float Rounded(float value) { return static_cast<float>(runtime::Round(value)); }

}  // namespace

void ConstLightWindow::OptionButton_Click(int16_t Index) {
    if (mblnNoEvents || !Parameters()) return;
    // Options 0 and 1 steer the threshold of the lamp group page, 2 and 3 that of the inner one.
    const bool inner = Index >= 2;
    const auto threshold = Box(inner ? 13 : 5);
    if (!threshold) return;
    if (Index % 2 == 0) {
        threshold->SetLockMode(LM_DISABLED_GREY);
    } else {
        threshold->SetLockMode(LM_UNLOCKED);
        LiftThresholdLimit(inner ? 13 : 5, inner ? 9 : 0);
    }
}

void ConstLightWindow::TextBox_Change(int16_t Index) {
    const auto parameters = Parameters();
    if (mblnNoEvents || !parameters) return;
    auto& box = Item<forms::TextBox>("TextBox", Index);
    parameters->TextBox_Change_Event(box);
    // Setting a box to the text it holds raises no Change, which ends each mirroring.
    auto mirror = [&](int16_t other) { Item<forms::TextBox>("TextBox", other).SetText(box.Text()); };
    if (Index == 10 || Index == 12) {
        mirror(Index == 10 ? 12 : 10);
        TextParameter("OnOffHyst")->SetValue(TextParameter("TXT_Tolerance")->Value());
    } else if ((Index == 1 || Index == 11) && ComboValue("DiscLevels") == 2 &&
               ComboValue("CtrlMode") == specific::CL_ONOFF) {
        mirror(Index == 1 ? 11 : 1);
    }
    ParametersEdited();
}

// Runs also while events are held back: leaving a setpoint box keeps its threshold above it.
void ConstLightWindow::TextBox_LostFocus(int16_t Index) {
    const auto parameters = Parameters();
    if (!parameters) return;
    auto& box = Item<forms::TextBox>("TextBox", Index);
    auto lift = [&](int16_t threshold_index, int16_t setpoint_index) {
        LiftThresholdLimit(threshold_index, setpoint_index);
        const auto threshold = Box(threshold_index);
        const auto setpoint = Box(setpoint_index);
        if (threshold && setpoint && threshold->ValueIsInvalid()) {
            threshold->SetValueCalc(Rounded(setpoint->ValueCalc()) + 1);
        }
    };
    if (Index == 0) {
        lift(5, 0);
        const bool two = ComboValue("DiscLevels") == 2;
        TextParameter("LuxSetpoint")->SetRangeMin(two ? TextParameter("LuxSetpoint2")->ValueCalc() + 1.0f : 0.0f);
        parameters->TextBox_Change_Event(box);
    } else if (Index == 9) {
        if (ComboValue("CtrlMode") == specific::CL_ONOFF) lift(13, 9);
        parameters->TextBox_Change_Event(box);
    } else {
        parameters->TextBox_LostFocus_Event(box);
    }
}

void ConstLightWindow::ResetAutomaticClicked(int16_t CheckIndex, int16_t FirstOption, int16_t Threshold,
                                             int16_t UnitLabel, int16_t CaptionLabel) {
    const bool on = Item<forms::CheckBox>("CheckBox", CheckIndex).Value() == kChecked;
    if (!on) {
        ResetSwitchOffSettings(CheckIndex, FirstOption, Threshold, UnitLabel, CaptionLabel);
        return;
    }
    auto& first = Item<forms::OptionButton>("OptionButton", FirstOption);
    first.SetEnabled(true);
    // Selecting "set default value" greys the threshold through its Click.
    first.SetValue(true);
    Item<forms::OptionButton>("OptionButton", static_cast<int16_t>(FirstOption + 1)).SetEnabled(true);
    for (int16_t label : {UnitLabel, CaptionLabel}) Item<forms::Control>("Label", label).SetEnabled(true);
}

void ConstLightWindow::CheckBox_Click(int16_t Index) {
    const auto parameters = Parameters();
    if (mblnNoEvents || !parameters) return;
    switch (Index) {
        case 1: {
            const bool on = Item<forms::CheckBox>("CheckBox", 1).Value() == kChecked;
            for (const char* name : {"OnDelay", "OffDelay", "OnOffHyst"}) {
                TextParameter(name)->SetLockMode(on ? LM_UNLOCKED : LM_DISABLED_GREY_NO_VALUE);
            }
            TextParameter("OnOffHyst")->SetValueCalc(on ? kAutomaticHysteresis : 0.0f);
            break;
        }
        case 2: ResetAutomaticClicked(2, 0, 5, 28, 30); break;
        case 3: ResetAutomaticClicked(3, 2, 13, 0, 15); break;
        default: parameters->CheckBox_Click_Event(Item<forms::Control>("CheckBox", Index)); break;
    }
    ParametersEdited();
}

void ConstLightWindow::ComboBox_Click(int16_t Index) {
    const auto parameters = Parameters();
    if (mblnNoEvents || !parameters) return;
    parameters->ComboBox_Change_Event(Item<forms::Control>("ComboBox", Index));
    if (Index == 0 || Index == 2) {
        ArrangeForMode(ComboValue("CtrlMode"), ComboValue("DiscLevels"));
        SetControls();
        if (ComboValue("DiscLevels") == 2) {
            auto first = TextParameter("LuxSetpoint");
            auto second = TextParameter("LuxSetpoint2");
            if (first->ValueCalc() < second->ValueCalc()) first->SetValueCalc(second->ValueCalc() + 1.0f);
            // The strip has five tabs again: the pages are laid out anew.
            M_Controls::ShowPage(0, *this);
        }
    }
    ParametersEdited();
}
