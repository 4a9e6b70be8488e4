#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/params/param_common.h"
#include "platform/forms/combo_box.h"

// A value picked from a list: each entry's item data is the property value it stands for, and
// showing the value selects the first entry that carries it.
class cParamComboBox : public BoundNumberParam {
  public:
    int16_t ClassId() const override { return PA_CLASSID_COMBOBOX_PARAMTER; }

    void SetValue(int32_t value);
    // Selects the entry of Value, or nothing when no entry carries it; stands still while control
    // updates are off and in lock modes 3 and 5.
    void SetComboBox();

    const std::shared_ptr<forms::ComboBox>& ComboBoxControl() const { return box_; }
    // Binds the box and empties its list; 13 for a control that is not a combo box.
    void SetComboBoxControl(const forms::ControlRef& control);
    const std::string& InvalidItemString() const { return invalid_item_string_; }
    void SetInvalidItemString(const std::string& value) { invalid_item_string_ = value; }

    // A negative item data makes the parameter signed for good.
    void AddComboBoxItem(const std::string& Text, int32_t ItemData);
    void RemoveComboBoxItem(int16_t ItemIndex);
    // Removes the first entry with that item data; nothing when there is none.
    void RemoveComboBoxItemByItemData(int32_t ItemData);
    void ClearComboBox();
    void UpdateComboBox() { SetValue(value_); }
    bool ValueIsInComboList(int32_t Value) const;
    // 5 when an available box's list holds no entry for the value.
    void CheckValueFits(int32_t value) const;
    bool CurrentValueIsInComboList() const { return ValueIsInComboList(value_); }
    // Inserts InvalidItemString as entry 0 (item data 0), marks the box red and selects it.
    void ShowInvalidItem();
    void SetValueByComboListItemIndex(int16_t ItemIndex);

    bool ControlUpdatesEnabled() const { return control_updates_enabled_; }
    void SetControlUpdatesEnabled(bool value);

    void ComboBox_Change_Event();

    void SetAvailable(bool value) override;
    bool ValueIsInvalid() const { return !CurrentValueIsInComboList(); }

  protected:
    // Mode 1 and modes above 5 are only stored.
    void ApplyLockMode(eLockMode value) override;

  private:
    void ShowValue() override { SetComboBox(); }
    forms::ComboBox& Box() const;
    // The box shows what it should again once the value is one of its entries.
    void ShowValidity();

    std::shared_ptr<forms::ComboBox> box_;
    std::string invalid_item_string_;
    bool control_updates_enabled_ = true;
    bool updating_control_ = false;
};
