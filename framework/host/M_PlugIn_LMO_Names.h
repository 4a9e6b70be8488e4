#pragma once

#include <string>

namespace M_PlugIn_LMO {

// The device and LonMark object parts of the object path of the running command; empty until a
// session opens (or names come from a tool's objects).
extern std::string gstrDeviceName;
extern std::string gstrLonMarkObjectName;

}  // namespace M_PlugIn_LMO
