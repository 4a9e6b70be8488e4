#include "libs/inifile/lns_access.h"

#include "libs/utilities/LnsConnector.h"

namespace lns_access {

namespace {

// The library's own connector, made on first use and kept, like its other utility objects.
LnsConnector& Connector() {
    thread_local LnsConnector connector;
    return connector;
}

}  // namespace

std::string ProgramIdOf(const DeviceTemplate& dvt) { return dvt.ProgramId(); }

std::string ProgramIdOf(const Device& device) { return device.DeviceTemplate()->ProgramId(); }

int32_t IndexOf(const LonMarkObject& object) { return object.Index(); }

bool FindDevice(const DevicesRef& devices, const std::string& name, const std::string& programId,
                DeviceRef& device, LonMarkObjectsRef& objects) {
    // The connector takes an empty program id as "any device"; here it would let a device of a
    // template the plug-in does not support pass the checks.
    if (programId.empty()) return false;
    return Connector().FindDevice(devices, name, programId, device, objects);
}

bool FindLonMarkObject(const LonMarkObjectsRef& objects, const std::string& name,
                       LonMarkObjectRef& object) {
    return Connector().FindLonMarkObject(objects, name, object);
}

}  // namespace lns_access
