#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/lns/collection.h"
#include "platform/lns/device.h"
#include "platform/lns/device_template.h"
#include "platform/lns/lonmark_object.h"

// The few things the INI queries need of the object server: program ids, the look-ups of a
// device and of a LonMark object by name, and an object's index.
namespace lns_access {

using Device = lns::AppDevice;
using DeviceRef = std::shared_ptr<lns::AppDevice>;
using DeviceTemplate = lns::DeviceTemplate;
using Devices = lns::AppDevices;
using DevicesRef = std::shared_ptr<lns::AppDevices>;
using LonMarkObjects = lns::LonMarkObjects;
using LonMarkObjectsRef = std::shared_ptr<lns::LonMarkObjects>;
using LonMarkObject = lns::LonMarkObject;
using LonMarkObjectRef = std::shared_ptr<lns::LonMarkObject>;

std::string ProgramIdOf(const DeviceTemplate& dvt);
// The program id of the device's template, asked anew at every call.
std::string ProgramIdOf(const Device& device);

// A device of that name and program id among devices (the connector's look-up): sets device and
// its LonMark objects. An empty program id names no device template and finds no device.
bool FindDevice(const DevicesRef& devices, const std::string& name, const std::string& programId,
                DeviceRef& device, LonMarkObjectsRef& objects);
// An object of that name among objects (the connector's look-up): sets object.
bool FindLonMarkObject(const LonMarkObjectsRef& objects, const std::string& name,
                       LonMarkObjectRef& object);

int32_t IndexOf(const LonMarkObject& object);

}  // namespace lns_access
