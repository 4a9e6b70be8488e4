#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/params/param_common.h"
#include "platform/forms/check_box.h"

// A whole property chosen with a group of option buttons: each button stands for one complete
// value of the property as its "RAW" text (bytes as tab-separated decimal numbers), and Value is
// such a text.
class cParamOptBtn : public ControlBoundParam {
  public:
    int16_t ClassId() const override { return PA_CLASSID_OPTIONBUTTON_PARAMETER; }

    // Writes Value as the property's RAW text. A refused write raises with Changed still set.
    void WriteToLns() override;
    // No data moves through a mirror; an external group only clears Changed.
    void WriteToExtCp() override;
    void ReadFromLns() override;
    void ReadFromExtCp() override;

    const std::string& Value() const { return value_; }
    // Stores the text without blanks around it and checks the first button that stands for it.
    void SetValue(const std::string& value);
    // 5 when an available group has no button for the text (blanks around it aside).
    void CheckValueFits(const std::string& value) const;
    // The button's Tag becomes the group's Name; 13 for a control that is not an option button.
    // A button of an unavailable group is disabled and cleared at once.
    void AddOptionButton(const forms::ControlRef& OptionButtonControl, const std::string& ItemData);
    // Position from 1; 9 outside 1..OptionButtonsCount.
    std::shared_ptr<forms::OptionButton> OptionButton(int32_t Index) const;
    int32_t OptionButtonsCount() const { return static_cast<int32_t>(buttons_.size()); }

    void OptionButton_Click_Event(int32_t Index);
    // Unavailable: lock mode 5 is applied while the flag still reads true, then it is cleared.
    void SetAvailable(bool value) override;

  protected:
    // Only mode 0 enables the buttons; modes 3 and 5 clear them.
    void ApplyLockMode(eLockMode value) override;

  private:
    void ShowOptionButtonValue();
    size_t PositionOf(int32_t Index) const;

    std::vector<std::shared_ptr<forms::OptionButton>> buttons_;
    std::vector<std::string> values_;
    std::string value_;
};
