/*
 * Ties a number parameter to a combo box whose entries carry property values as item data. Showing
 * the value searches the list and selects the matching entry; a pick by the user copies that
 * entry's item data into the value. Lock modes set the enabled state and background and may blank
 * the selection. While control updates are off, SetComboBox leaves the box untouched; turning them
 * back on shows the value again.
 */
#include "framework/params/cParamComboBox.h"

#include <string>

#include "framework/params/cConfigProp.h"
#include "framework/params/cParams.h"
#include "platform/runtime/errors.h"

forms::ComboBox& cParamComboBox::Box() const {
    return BoundControl(box_, Name());
}

void cParamComboBox::SetComboBoxControl(const forms::ControlRef& control) {
    auto box = ControlAs<forms::ComboBox>(control, "a combo box");
    // Clear runs before binding, so the list starts empty and holds only what AddComboBoxItem adds
    // afterwards.
    box->Clear();
    box_ = std::move(box);
}

void cParamComboBox::SetValue(int32_t value) {
    value_ = value;
    SetComboBox();
    SetChanged(true);
}

void cParamComboBox::SetComboBox() {
    if (!control_updates_enabled_ || ShowsNoValue(LockMode())) return;
    forms::ComboBox& box = Box();
    int32_t found = -1;
    for (int32_t at = 0; at < box.ListCount(); ++at) {
        if (box.ItemData(at) == value_) {
            found = at;
            break;
        }
    }
    // Index -1 clears the selection when no entry matches; the fore colour is left as it was, so a
    // red mark stays until a matching value arrives.
    box.SetListIndex(found);
    if (found >= 0) ShowValidity();
}

void cParamComboBox::ShowValidity() {
    if (CurrentValueIsInComboList()) Box().SetForeColor(forms::color::WindowText);
}

void cParamComboBox::ComboBox_Change_Event() {
    if (updating_control_) return;
    forms::ComboBox& box = Box();
    // Nothing is selected, so there is no item data to take and the value stays.
    if (box.ListIndex() < 0) return;
    value_ = box.ItemData(box.ListIndex());
    SetChanged(true);
    ShowValidity();
}

void cParamComboBox::ApplyLockMode(eLockMode value) {
    StoreLockMode(value);
    if (value == LM_LOCKED || value > LM_DISABLED_GREY_NO_VALUE) return;
    forms::ComboBox& box = Box();
    const bool grey = value == LM_DISABLED_GREY || value == LM_DISABLED_GREY_NO_VALUE;
    box.SetEnabled(value == LM_UNLOCKED);
    box.SetBackColor(grey ? forms::color::ButtonFace : forms::color::WindowBackground);
    if (ShowsNoValue(value)) {
        // Holding updating_control_ makes ComboBox_Change_Event ignore any change this selection
        // reset triggers.
        UpdatingControl hold(updating_control_);
        box.SetListIndex(-1);
    } else {
        SetComboBox();
    }
}

void cParamComboBox::SetAvailable(bool value) {
    // This ApplyLockMode does not test availability, so mode 5 is applied whichever way the flag
    // reads, without forcing it true first.
    if (!value) SetLockMode(LM_DISABLED_GREY_NO_VALUE);
    BoundNumberParam::SetAvailable(value);
}

void cParamComboBox::AddComboBoxItem(const std::string& Text, int32_t ItemData) {
    forms::ComboBox& box = Box();
    box.AddItem(Text);
    // The new entry is the last one, so its item data goes at ListCount - 1.
    box.SetItemData(box.ListCount() - 1, ItemData);
    if (ItemData < 0) signed_value_ = true;
}

void cParamComboBox::RemoveComboBoxItem(int16_t ItemIndex) { Box().RemoveItem(ItemIndex); }

void cParamComboBox::RemoveComboBoxItemByItemData(int32_t ItemData) {
    forms::ComboBox& box = Box();
    for (int32_t at = 0; at < box.ListCount(); ++at) {
        if (box.ItemData(at) == ItemData) {
            box.RemoveItem(at);
            return;
        }
    }
}

void cParamComboBox::ClearComboBox() { Box().Clear(); }

bool cParamComboBox::ValueIsInComboList(int32_t Value) const {
    const forms::ComboBox& box = Box();
    for (int32_t at = 0; at < box.ListCount(); ++at) {
        if (box.ItemData(at) == Value) return true;
    }
    return false;
}

void cParamComboBox::CheckValueFits(int32_t value) const {
    if (!Available() || ValueIsInComboList(value)) return;
    runtime::RaiseAbout(runtime::err::InvalidCall,
                        "the list of " + Name() + " holds no entry for " + std::to_string(value));
}

void cParamComboBox::ShowInvalidItem() {
    forms::ComboBox& box = Box();
    // Setting item data at index 0 relies on AddItem having put the text at index 0, ahead of the
    // earlier entries.
    box.AddItem(invalid_item_string_, 0);
    box.SetItemData(0, 0);
    box.SetListIndex(0);
    box.SetForeColor(kInvalidValueColor);
}

void cParamComboBox::SetValueByComboListItemIndex(int16_t ItemIndex) { Box().SetListIndex(ItemIndex); }

void cParamComboBox::SetControlUpdatesEnabled(bool value) {
    control_updates_enabled_ = value;
    // Turning updates back on shows the current value again through SetValue, which also sets
    // Changed.
    if (value) UpdateComboBox();
}
