/*
 * Storage for the device and LonMark object names of the running command.
 */
#include "framework/host/M_PlugIn_LMO_Names.h"

namespace M_PlugIn_LMO {

std::string gstrDeviceName;
std::string gstrLonMarkObjectName;

}  // namespace M_PlugIn_LMO
