/*
 * Binds a number parameter to a check box: showing maps the value onto the checked or unchecked
 * state, and a click maps the state back. Lock modes enable or disable the box and can blank it,
 * and SetCheckBox repaints after value, mode or click changes.
 */
#include "framework/params/cParamCheckBox.h"

#include <string>

#include "framework/params/cConfigProp.h"
#include "framework/params/cParams.h"
#include "platform/runtime/errors.h"

forms::CheckBox& cParamCheckBox::Box() const {
    return BoundControl(box_, Name());
}

void cParamCheckBox::SetCheckBoxControl(const forms::ControlRef& control) {
    auto box = ControlAs<forms::CheckBox>(control, "a check box");
    box_ = std::move(box);
}

void cParamCheckBox::SetValue(int32_t value) {
    if (!Available()) return;
    value_ = value;
    SetCheckBox();
    SetChanged(true);
}

void cParamCheckBox::CheckValueFits(int32_t value) const {
    if (!Available() || value == value_checked_ || value == value_unchecked_) return;
    runtime::RaiseAbout(runtime::err::InvalidCall,
                        std::to_string(value) + " is neither state of " + Name());
}

// Checked wins when both numbers are equal.
void cParamCheckBox::SetCheckBox() {
    if (ShowsNoValue(LockMode())) return;
    forms::CheckBox& box = Box();
    // A value matching neither state keeps the box's last tick and only turns its text the invalid
    // colour.
    if (value_ == value_checked_ || value_ == value_unchecked_) {
        box.SetForeColor(forms::color::WindowText);
        box.SetValue(value_ == value_checked_ ? forms::check_value::Checked
                                              : forms::check_value::Unchecked);
    } else {
        box.SetForeColor(kInvalidValueColor);
    }
}

void cParamCheckBox::SetValueChecked(int32_t value) {
    value_checked_ = value;
    if (value < 0) signed_value_ = true;
}

void cParamCheckBox::SetValueUnchecked(int32_t value) {
    value_unchecked_ = value;
    if (value < 0) signed_value_ = true;
}

void cParamCheckBox::CheckBox_Click_Event() {
    // The guard makes this handler ignore state changes written by ApplyLockMode. A state other
    // than checked or unchecked leaves value_ as it was.
    if (updating_control_) return;
    switch (Box().Value()) {
        case forms::check_value::Checked: value_ = value_checked_; break;
        case forms::check_value::Unchecked: value_ = value_unchecked_; break;
        default: break;
    }
    SetCheckBox();
    SetChanged(true);
}

void cParamCheckBox::ApplyLockMode(eLockMode value) {
    if (!Available()) return;
    StoreLockMode(value);
    // Mode 1 and modes above 5 are only stored, leaving the box as it was; this comparison relies
    // on the numeric order of eLockMode.
    if (value == LM_LOCKED || value > LM_DISABLED_GREY_NO_VALUE) return;
    forms::CheckBox& box = Box();
    box.SetEnabled(value == LM_UNLOCKED);
    if (ShowsNoValue(value)) {
        UpdatingControl hold(updating_control_);
        box.SetValue(forms::check_value::Unchecked);
    } else {
        SetCheckBox();
    }
}

void cParamCheckBox::SetAvailable(bool value) {
    if (!value) {
        // The flag is forced true first because ApplyLockMode does nothing while the parameter is
        // unavailable.
        BoundNumberParam::SetAvailable(true);
        SetLockMode(LM_DISABLED_GREY_NO_VALUE);
    }
    BoundNumberParam::SetAvailable(value);
}
