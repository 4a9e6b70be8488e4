#pragma once

#include <cstdint>
#include <string>

#include "platform/forms/control.h"

namespace forms {

namespace check_value {
inline constexpr int16_t Unchecked = 0;
inline constexpr int16_t Checked = 1;
inline constexpr int16_t Grayed = 2;
}  // namespace check_value

// A check box. Setting Value to another state raises Click; a user's click checks an unchecked
// or grayed box and unchecks a checked one.
class CheckBox : public Control {
public:
    CheckBox(std::string name, int16_t index = -1);

    bool Focusable() const override { return true; }

    int16_t Value() const { return value_; }
    // 0, 1 or 2; anything else raises 380.
    void SetValue(int16_t value);

    void UserClick() override;
    void DefaultKeyAction(KeyAscii key) override;

private:
    int16_t value_ = check_value::Unchecked;
};

// An option button. Setting Value to True selects it, clears the other option buttons of the same
// container and raises Click; setting False only clears it.
class OptionButton : public Control {
public:
    OptionButton(std::string name, int16_t index = -1);

    bool Focusable() const override { return true; }

    bool Value() const { return value_; }
    void SetValue(bool value);

    void UserClick() override;

private:
    bool value_ = false;
};

}  // namespace forms
