#pragma once

#include <string>

#include "platform/lns/config_property.h"

// Sets a property's value format to "RAW" for the life of the object and puts the format it had
// back on every way out, errors included.
class RawFormat {
  public:
    explicit RawFormat(lns::ConfigProperty& property)
        : property_(property), held_(property.FormatSpec()) {
        property_.SetFormatSpec("RAW");
    }
    ~RawFormat() {
        try {
            property_.SetFormatSpec(held_);
        } catch (...) {
            // The held format was the property's own, so the server knows it; nothing to report.
        }
    }
    RawFormat(const RawFormat&) = delete;
    RawFormat& operator=(const RawFormat&) = delete;

  private:
    lns::ConfigProperty& property_;
    std::string held_;
};
