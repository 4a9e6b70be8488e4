/*
 * Connects the device layer's parameter controls to the parameter registry and keeps the value
 * switches in step with their parameters. ConnectParameterControls stores the switches and
 * connects each item of the TextBox, ComboBox and CheckBox arrays to the handlers below. Each
 * handler asks Parameters() for the registry at the moment of the event and does nothing without
 * one. A check box click either drives a value-switch parameter or goes to the registry, and an
 * edit ends in ParametersEdited. SetValueSwitches goes the other way, from values to switches, and
 * reads the same stored list, so ConnectParameterControls must run first.
 */
#include <utility>

#include "framework/host/M_PlugIn_Declarations.h"
#include "framework/params/cParamTextBox.h"
#include "framework/params/cParams.h"
#include "framework/window/frmMain.h"
#include "platform/forms/check_box.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/text_box.h"

namespace {

// The check box states this file compares and sets; in CheckBox_Click any value other than
// kChecked counts as unticked.
constexpr int16_t kUnchecked = 0;
constexpr int16_t kChecked = 1;

}  // namespace

void frmMain::ConnectParameterControls(std::vector<ValueSwitch> Switches, std::function<bool(int16_t)> IsMonitorBox) {
    // CheckBox_Click and SetValueSwitches read this list; a later call replaces it.
    value_switches_ = std::move(Switches);
    for (auto* control : ControlArray("TextBox")) {
        auto& box = static_cast<forms::TextBox&>(*control);
        // A monitor box gets no handler at all, so typing in it neither reaches the registry nor
        // marks the set changed.
        if (IsMonitorBox && IsMonitorBox(box.Index())) continue;
        const int16_t index = box.Index();
        // Change and LostFocus go through the overridable handlers by index, which look the box up
        // again; KeyPress and Validate hand the box itself straight to the registry.
        box.Change.Connect([this, index] { TextBox_Change(index); });
        box.LostFocus.Connect([this, index] { TextBox_LostFocus(index); });
        box.KeyPress.Connect([this, &box](forms::KeyAscii& key) {
            // Outside the configure mode there is no registry, and the key passes unchanged.
            if (const auto parameters = Parameters()) parameters->TextBox_KeyPress_Event(box, key);
        });
        box.Validate.Connect([this, &box](bool& cancel) {
            if (const auto parameters = Parameters()) parameters->TextBox_Validate_Event(box, cancel);
        });
    }
    for (auto* control : ControlArray("ComboBox")) {
        const int16_t index = control->Index();
        control->Click.Connect([this, index] { ComboBox_Click(index); });
    }
    for (auto* control : ControlArray("CheckBox")) {
        const int16_t index = control->Index();
        control->Click.Connect([this, index] { CheckBox_Click(index); });
    }
}

// Without a configuration set nothing is marked changed.
void frmMain::TextBox_Change(int16_t Index) {
    const auto parameters = Parameters();
    if (!parameters) return;
    parameters->TextBox_Change_Event(Item<forms::TextBox>("TextBox", Index));
    ParametersEdited();
}

void frmMain::TextBox_LostFocus(int16_t Index) {
    if (const auto parameters = Parameters()) parameters->TextBox_LostFocus_Event(Item<forms::TextBox>("TextBox", Index));
}

// Only this handler tests mblnNoEvents, so check boxes set while SetControls fills the window do
// not drive their parameters.
void frmMain::CheckBox_Click(int16_t Index) {
    const auto parameters = Parameters();
    if (mblnNoEvents || !parameters) return;
    const auto& check = Item<forms::CheckBox>("CheckBox", Index);
    bool switched = false;
    // Every switch on this box is driven. Example: {CheckBoxIndex 3, "Heartbeat", OnValue 60}:
    // ticking box 3 unlocks Heartbeat and sets 60; unticking greys and empties it and sets 0.
    for (const auto& value_switch : value_switches_) {
        if (value_switch.CheckBoxIndex != Index) continue;
        auto parameter = parameters->TextBoxParameterByName(value_switch.Parameter);
        if (check.Value() == kChecked) {
            parameter->SetLockMode(LM_UNLOCKED);
            parameter->SetValueCalc(value_switch.OnValue);
        } else {
            parameter->SetLockMode(LM_DISABLED_GREY_NO_VALUE);
            parameter->SetValueCalc(0);
        }
        switched = true;
    }
    // A check box that is a value switch never reaches the registry's check-box event.
    if (!switched) parameters->CheckBox_Click_Event(check);
    ParametersEdited();
}

// The registry takes the entry first, so the rules in ComboBoxChanged see the new value.
void frmMain::ComboBox_Click(int16_t Index) {
    const auto parameters = Parameters();
    if (!parameters) return;
    parameters->ComboBox_Change_Event(Item<forms::ComboBox>("ComboBox", Index));
    ComboBoxChanged(Index);
    ParametersEdited();
}

// Called from SetControls with mblnNoEvents set, so SetValue here does not run CheckBox_Click
// back.
void frmMain::SetValueSwitches() {
    const auto parameters = Parameters();
    if (!parameters) return;
    for (const auto& value_switch : value_switches_) {
        auto parameter = parameters->TextBoxParameterByName(value_switch.Parameter);
        auto& check = Item<forms::CheckBox>("CheckBox", value_switch.CheckBoxIndex);
        // A value never read from the device is neither on nor off: its switch is unticked and
        // takes no click until the value is read, as its box takes nothing.
        if (parameter->Available()) check.SetEnabled(!parameter->Unread());
        // An unavailable parameter keeps its switch's Enabled state but is still ticked or
        // unticked by value: 0 or unread gives unticked and greyed, anything else ticked and
        // unlocked.
        if (parameter->Value() == 0 || parameter->Unread()) {
            check.SetValue(kUnchecked);
            parameter->SetLockMode(LM_DISABLED_GREY_NO_VALUE);
        } else {
            check.SetValue(kChecked);
            parameter->SetLockMode(LM_UNLOCKED);
        }
    }
}
