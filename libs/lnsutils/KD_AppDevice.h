#pragma once

#include <cstdint>
#include <string>

#include "platform/automation/dispatch.h"
#include "platform/runtime/variant.h"

// Versions of the maker's application devices, read from their manufacturer-scope
// configuration properties, and the load of an application image into a device. `Device` is an
// LNS application device (reached late-bound).
class KD_AppDevice : public automation::DispatchTable {
public:
    KD_AppDevice();

    // The library's language offset on this thread (0 English, 1000 German).
    int16_t KdLnsUtilsLanguage() const;
    void SetKdLnsUtilsLanguage(int16_t offset);

    // First byte plus a tenth of the second byte of the device's version property; 0 without one.
    float KdGetKivonDeviceVersion(const runtime::Variant& device);
    // The first decimal of the device version; -1 when the version is 0 or below.
    int16_t KdGetKivonDeviceMinorVersion(const runtime::Variant& device);
    // Loads the image file into the device in two steps. False with no message when no such
    // file exists; False with the reason and text 1030 on two lines in `error_msg` when LNS
    // refused, after which the device is back in the state it had before.
    bool KdLoadApplication(const runtime::Variant& device, const std::string& filename,
                           std::string* error_msg = nullptr);
    // The hardware version as text; empty for a template of another maker or without the property.
    std::string KdGetKivonHardwareVersion(const runtime::Variant& device);
    // Always empty: the devices keep no software version.
    std::string KdGetKivonSoftwareVersion(const runtime::Variant& device);
};
