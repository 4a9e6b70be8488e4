#pragma once

#include "framework/params/control_less_param.h"

// One byte of a property, without a control. The value is stored as set; whether it fits the
// byte is the raw coding's question when it is written.
class cParam1Byte : public FixedWidthParam {
  public:
    cParam1Byte() : FixedWidthParam(1) {}
    int16_t ClassId() const override { return PA_CLASSID_1BYTE_PARAMETER; }
    int32_t Value() const override { return value_; }
    void SetValue(int32_t value) override {
        value_ = value;
        SetChanged(true);
    }

  private:
    int32_t value_ = 0;
};
