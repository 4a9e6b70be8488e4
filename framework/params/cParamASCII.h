#pragma once

#include <string>

#include "framework/params/control_less_param.h"

// A text in a part of a property (one character per byte), without a control.
class cParamASCII : public ControlLessParam {
  public:
    int16_t ClassId() const override { return PA_CLASSID_ASCII_PARAMETER; }
    // BytePos 0: the whole property. A length of 0 passes the check.
    void ConsiderPartOfCpOnly(int16_t BytePos, uint8_t ByteLength);
    const std::string& Value() const { return value_; }
    void SetValue(const std::string& value) {
        value_ = value;
        SetChanged(true);
    }

  private:
    void ReadPart() override;
    void WritePart() override;
    void ReadExtPart() override;
    void WriteExtPart() override;

    std::string value_;
};
