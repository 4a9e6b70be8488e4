#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/params/cParamEnums.h"
#include "platform/lns/lns.h"
#include "platform/runtime/object.h"

class cParams;

// A mirror of one configuration property as bytes numbered from 1, so that several parameters
// can own parts of one property while the property moves to and from the device whole. The
// buffer is loaded from the device by the first byte read and kept until ReadFromLns.
class cConfigProp : public runtime::Object {
  public:
    using PropertyRef = std::shared_ptr<lns::ConfigProperty>;

    // The device (class id 7) or LonMark object (28) that owns the property, for FetchCp.
    lns::LnsObjectRef SuperiorLnsObject;
    // Kept for the owner; the mirror never consults it.
    bool LateFetch = false;

    int16_t ClassId() const { return PA_CLASSID_CONFIG_PROPERTY; }
    std::shared_ptr<cParams> Parent() const;
    const PropertyRef& ConfigProperty() const { return config_property_; }
    void SetConfigProperty(PropertyRef value) { config_property_ = std::move(value); }
    bool CpFetched() const { return config_property_ != nullptr; }

    // Sizes read from the first property the mirror has and kept; -1 without a property.
    int16_t Dimension();
    int16_t ElementByteLength();
    int16_t ByteLength();

    // The first get of the mirror's life loads the buffer from the device. Error 9 for an index
    // outside 1..ByteLength or a buffer that has no storage yet.
    uint8_t ByteValue(int16_t Index);
    void SetByteValue(int16_t Index, uint8_t Value);

    const std::string& CpIniName() const { return cp_ini_name_; }
    const std::string& Name() const { return name_; }
    bool Available() const { return available_; }
    bool DontReadFromLns() const { return dont_read_from_lns_; }
    void SetDontReadFromLns(bool value) { dont_read_from_lns_ = value; }
    bool DontWriteToLns() const { return dont_write_to_lns_; }
    void SetDontWriteToLns(bool value) { dont_write_to_lns_ = value; }

    // Reads every element into the buffer. A bad element text stops the read with the server's
    // bad-value error; the bytes parsed before it stay.
    void ReadFromLns(bool FetchCpIfRequired = false);
    // Writes every element; an element the device refuses is skipped, the others are written,
    // and the first refusal is raised at the end.
    void WriteToLns();
    bool FetchCp(bool ForceFetch = false);

    // Filled in once by the registry's AddConfigProp.
    void SetParent(const std::shared_ptr<cParams>& parent) { parent_ = parent; }
    void SetCpIniName(std::string value) { cp_ini_name_ = std::move(value); }
    void SetName(std::string value) { name_ = std::move(value); }
    void SetAvailable(bool value) { available_ = value; }

  private:
    void ReadSizes();
    void AllocateBuffer();
    void ReadBuffer();
    void WriteBuffer();
    void ParseElementText(const std::string& text, int32_t first_byte, int32_t count);
    std::string ElementText(int32_t first_byte, int32_t count) const;

    std::weak_ptr<cParams> parent_;
    PropertyRef config_property_;
    std::string name_;
    std::string cp_ini_name_;
    bool available_ = false;
    bool dont_read_from_lns_ = false;
    bool dont_write_to_lns_ = false;
    bool loaded_ = false;
    int16_t element_length_ = 0;
    int16_t dimension_ = 0;
    std::vector<uint8_t> buffer_;
    bool allocated_ = false;
};
