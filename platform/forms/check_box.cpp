#include "platform/forms/check_box.h"

#include "platform/forms/errors.h"
#include "platform/forms/form.h"

namespace forms {

CheckBox::CheckBox(std::string name, int16_t index)
    : Control(ControlKind::CheckBox, std::move(name), index) {}

void CheckBox::SetValue(int16_t value) {
    if (value < check_value::Unchecked || value > check_value::Grayed)
        Raise(err::InvalidPropertyValue);
    if (Assign(value_, value, "Value")) Click();
}

void CheckBox::UserClick() {
    SetValue(value_ == check_value::Checked ? check_value::Unchecked : check_value::Checked);
}

void CheckBox::DefaultKeyAction(KeyAscii key) {
    if (key == ' ') UserClick();
}

OptionButton::OptionButton(std::string name, int16_t index)
    : Control(ControlKind::OptionButton, std::move(name), index) {}

void OptionButton::SetValue(bool value) {
    if (value == value_) return;
    value_ = value;
    NotifyChanged("Value");
    if (!value) return;
    // One selected option per container: the others of this container are cleared.
    if (Parent() != nullptr) {
        for (auto* other : Parent()->ControlsIn(Container())) {
            auto* option = dynamic_cast<OptionButton*>(other);
            if (option != nullptr && option != this) option->SetValue(false);
        }
    }
    Click();
}

void OptionButton::UserClick() { SetValue(true); }

}  // namespace forms
