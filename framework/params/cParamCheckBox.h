#pragma once

#include <cstdint>
#include <memory>

#include "framework/params/param_common.h"
#include "platform/forms/check_box.h"

// A value set with a check box: ValueChecked and ValueUnchecked say what the two states stand
// for; a value that is neither marks the box red until the value is one of them again.
class cParamCheckBox : public BoundNumberParam {
  public:
    int16_t ClassId() const override { return PA_CLASSID_CHECKBOX_PARAMETER; }

    // Ignored while the parameter is unavailable.
    void SetValue(int32_t value);
    // 5 when an available box would hold a number that is neither of its two states.
    void CheckValueFits(int32_t value) const;
    void SetCheckBox();
    // A negative number makes the parameter signed for good.
    int32_t ValueChecked() const { return value_checked_; }
    void SetValueChecked(int32_t value);
    int32_t ValueUnchecked() const { return value_unchecked_; }
    void SetValueUnchecked(int32_t value);
    const std::shared_ptr<forms::CheckBox>& CheckBoxControl() const { return box_; }
    // 13 for a control that is not a check box.
    void SetCheckBoxControl(const forms::ControlRef& control);

    void CheckBox_Click_Event();
    // Unavailable: lock mode 5 is applied while the flag still reads true, then it is cleared.
    void SetAvailable(bool value) override;

  protected:
    // Nothing at all while the parameter is unavailable (its mode 5 stays).
    void ApplyLockMode(eLockMode value) override;

  private:
    void ShowValue() override { SetCheckBox(); }
    forms::CheckBox& Box() const;

    std::shared_ptr<forms::CheckBox> box_;
    int32_t value_checked_ = 0;
    int32_t value_unchecked_ = 0;
    bool updating_control_ = false;
};
