#pragma once

#include "framework/params/control_less_param.h"

// Two bytes of a property, without a control, also reachable as a high byte (Value1) and a low
// byte (Value2).
class cParam2Byte : public FixedWidthParam {
  public:
    cParam2Byte() : FixedWidthParam(2) {}
    int16_t ClassId() const override { return PA_CLASSID_2BYTE_PARAMETER; }
    // Value1 x 256 + Value2; 6 when the bytes set one by one make more than a Long.
    int32_t Value() const override;
    // Value1 := value / 256 (toward zero), Value2 := the remainder with the sign of value, so
    // that every Long reads back and 0..65535 splits into its high and low byte.
    void SetValue(int32_t value) override;
    // 6 unless each byte fits a byte and together they fit the two.
    void CheckValuesFit(int32_t first, int32_t second) const;
    int32_t Value1() const { return value1_; }
    void SetValue1(int32_t value) {
        value1_ = value;
        SetChanged(true);
    }
    int32_t Value2() const { return value2_; }
    void SetValue2(int32_t value) {
        value2_ = value;
        SetChanged(true);
    }

  private:
    int32_t value1_ = 0;
    int32_t value2_ = 0;
};
