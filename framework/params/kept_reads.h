#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "platform/lns/config_property.h"

// What one operation read of the properties of devices, so that it asks a device for each
// property once, however many parameters and mirrors take parts of it: on a real channel every
// read is a transaction on a slow line. A property is known by its row in its network, so that
// two handles of one property share one read.
class KeptReads {
  public:
    // The property's bytes as this operation read them; read now (whole, in RAW) the first time.
    const std::vector<uint8_t>& Bytes(lns::ConfigProperty& property);
    // The operation wrote `bytes` to the property: the device holds them now.
    void Replace(const lns::ConfigProperty& property, std::vector<uint8_t> bytes);
    // The operation wrote the property in a way it does not follow: the next read asks the device.
    void Forget(const lns::ConfigProperty& property);

  private:
    using Key = std::pair<const lns::NetworkDb*, int64_t>;
    static Key KeyOf(const lns::ConfigProperty& property);

    std::map<Key, std::vector<uint8_t>> bytes_;
};

// The property's bytes as the device holds them: taken from `kept` (read into it the first time),
// or, without kept reads, asked of the device now.
std::vector<uint8_t> PropertyBytes(lns::ConfigProperty& property, KeptReads* kept);
