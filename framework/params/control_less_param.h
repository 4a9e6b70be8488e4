#pragma once

#include <cstdint>

#include "framework/params/param_common.h"
#include "platform/lns/object.h"

// What the parameters without a control share: a property that can be fetched later from the
// device or LonMark object that owns it, and transfers that need the property to be fetched.
class ControlLessParam : public ParamCommon {
  public:
    // The device (class id 7) or LonMark object (28) that owns the property, for FetchCp.
    lns::LnsObjectRef SuperiorLnsObject;
    // The property is fetched later: ConsiderPartOfCpOnly then takes any position.
    bool LateFetch = false;

    bool CpFetched() const { return ConfigProperty() != nullptr; }
    // An external parameter answers false; an unavailable one, or one already fetched (unless
    // forced), answers Available without a look-up. When the look-up fails the property stays.
    bool FetchCp(bool ForceFetch = false);

    void ReadFromLns() override { ReadFromLns(false); }
    void ReadFromLns(bool FetchCpIfRequired);
    void WriteToLns() override;
    void WriteToExtCp() override;
    void ReadFromExtCp() override;

  protected:
    // Accepted for an external or late-fetched parameter, or for a part inside the property.
    void CheckPart(int16_t BytePos, int32_t last_byte_offset);

    virtual void ReadPart() = 0;
    virtual void WritePart() = 0;
    virtual void ReadExtPart() = 0;
    virtual void WriteExtPart() = 0;
};

// The 1-byte and 2-byte kinds: a number of a fixed width at one position, signed or not.
class FixedWidthParam : public ControlLessParam {
  public:
    // Only the first byte's position is checked against the property.
    void ConsiderPartOfCpOnly(int16_t BytePos);
    bool SignedValue() const { return signed_value_; }
    void SetSignedValue(bool value) { signed_value_ = value; }

    virtual int32_t Value() const = 0;
    virtual void SetValue(int32_t value) = 0;
    // What Value would be after ReadFromLns, read from the device's property now without taking
    // it. 91 without a property; the reads' own errors otherwise.
    int32_t ValueOnDevice() const;
    // 6 when the value does not fit the parameter's bytes.
    void CheckValueFits(int32_t value) const;

  protected:
    explicit FixedWidthParam(uint8_t width) : width_(width) {}

  private:
    void ReadPart() override;
    void WritePart() override;
    void ReadExtPart() override;
    void WriteExtPart() override;

    uint8_t width_;
    bool signed_value_ = false;
};
