#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/params/cParamEnums.h"
#include "framework/params/param_common.h"
#include "platform/forms/text_box.h"

// A number the user edits in a text box: the property's raw integer scaled by Factor (and
// shifted by OffsetCalc) into the number shown, with a resolution that sets the step, the
// pattern and the rounding, a valid range and a range for the box, a unit, presets of standard
// types, a key filter, red marking, clamping with a warning, and lock modes.
class cParamTextBox : public ControlBoundPartParam {
  public:
    // Stands for "no value given" in SetValidTextBoxValue.
    static constexpr float kNoCalculatedValue = 4294967296.0f;

    int16_t ClassId() const override { return PA_CLASSID_TEXTBOX_PARAMETER; }

    void WriteToLns() override;
    void WriteToExtCp() override;
    void ReadFromLns() override;
    void ReadFromExtCp() override;

    // The scaled integer: the raw number plus OffsetCalc x Factor. Setting shows it.
    int32_t Value() const { return value_; }
    void SetValue(int32_t value);
    // Value / Factor (11 for a Factor of 0); setting stores it x Factor rounded half to even
    // (6 when that is beyond a Long, Value unchanged).
    float ValueCalc() const;
    void SetValueCalc(float value);
    // What ValueCalc would be after ReadFromLns, read from the device's property now without
    // taking it: the value, the box and the changed mark stay as they are. 91 without a property;
    // the reads' own errors otherwise.
    float ValueCalcOnDevice() const;
    bool ValueNotSet() const { return value_not_set_; }
    void SetValueNotSet(bool value) { value_not_set_ = value; }

    const std::string& UnitMnemonic() const { return unit_mnemonic_; }
    // Sets Unit to UNIT_UserDefined with this text.
    void SetUnitMnemonic(const std::string& value);
    eUnit Unit() const { return unit_; }
    void SetUnit(eUnit value);
    eResolution Resolution() const { return resolution_; }
    void SetResolution(eResolution value);
    // The resolution as its step; a number that is no step changes nothing.
    float Resolution2() const { return MinStep(); }
    void SetResolution2(float value);
    int32_t Factor() const { return factor_; }
    void SetFactor(int32_t value) { factor_ = value; }
    float OffsetCalc() const { return offset_calc_; }
    void SetOffsetCalc(float value) { offset_calc_ = value; }

    // Clamps and rounds the box's text without a warning; when it had to be clamped and
    // CalculatedValue is given, ValueCalc takes that; ForceCpValueSetting runs the change handling.
    void SetValidTextBoxValue(float CalculatedValue, bool ForceCpValueSetting);

    eSnvtType SnvtType() const { return snvt_type_; }
    // Presets Factor, Resolution, RangeMin, RangeMax and Unit for the standard types that have one.
    void SetSnvtType(eSnvtType value);
    float RangeMax() const { return range_max_; }
    void SetRangeMax(float value);
    float TextBoxRangeMax() const { return text_box_range_max_; }
    void SetTextBoxRangeMax(float value);
    float RangeMin() const { return range_min_; }
    void SetRangeMin(float value);
    float TextBoxRangeMin() const { return text_box_range_min_; }
    void SetTextBoxRangeMin(float value);
    const std::string& TextWhenLocked() const { return text_when_locked_; }
    void SetTextWhenLocked(const std::string& value) { text_when_locked_ = value; }
    const std::string& TextBoxTitle() const { return text_box_title_; }
    void SetTextBoxTitle(const std::string& value) { text_box_title_ = value; }

    const std::shared_ptr<forms::TextBox>& TextBoxControl() const { return box_; }
    // 13 for a control that is not a text box.
    void SetTextBoxControl(const forms::ControlRef& control);

    void TextBox_Change_Event();
    void TextBox_KeyPress_Event(forms::KeyAscii& KeyAscii);
    void TextBox_LostFocus_Event();
    void TextBox_Validate_Event(bool& Cancel);
    void SetTextBox();
    float MinStep() const;
    uint8_t UsedBytes() const { return used_bytes_; }
    void SetUsedBytes(uint8_t value) { used_bytes_ = value; }

    eKeysAllowed KeysAllowed() const { return keys_allowed_; }
    // Unavailable: lock mode 5 first, then the flag.
    void SetAvailable(bool value) override;
    // Writable and either marked red (outside lock modes 3 and 5) or outside RangeMin..RangeMax.
    bool ValueIsInvalid() const;

  protected:
    // Mode 1 keeps the text as it stands; modes 3 and 5 empty the box, 6 shows TextWhenLocked.
    void ApplyLockMode(eLockMode value) override;

  private:
    bool IsSigned() const;
    forms::TextBox& Box() const;
    double Shown() const { return Scaled(value_); }
    double Scaled(int32_t value) const;
    int32_t RawValue() const;
    int32_t ValueOfRaw(int32_t raw) const;
    void TakeRawValue(int32_t raw);
    void ValidateTextBoxValue(bool& Cancel, bool SuppressMessages);
    float ClampToRange(float Value, float Min, float Max, const std::string& Title, bool& Cancel,
                       bool SuppressMessages) const;
    void ShowRangeWarning(int16_t text_id, float entered, float Min, float Max,
                          const std::string& Title, float limit) const;
    void SetTextBoxFormat();
    // Writes the box's text with the box's own change handling held off.
    void WriteTextQuietly(const std::string& text);

    std::shared_ptr<forms::TextBox> box_;
    int32_t value_ = 0;
    int32_t factor_ = 0;
    float offset_calc_ = 0;
    float range_min_ = 0;
    float range_max_ = 0;
    float text_box_range_min_ = 0;
    float text_box_range_max_ = 0;
    eSnvtType snvt_type_ = unsigned_;
    eUnit unit_ = UNIT_No;
    std::string unit_mnemonic_;
    eResolution resolution_ = RES_50;
    std::string text_when_locked_;
    std::string text_box_title_;
    bool value_not_set_ = false;
    uint8_t used_bytes_ = 0;
    eKeysAllowed keys_allowed_ = KA_Numbers;
    bool updating_control_ = false;
    bool validated_ = false;
};
