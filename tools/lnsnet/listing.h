#pragma once

#include <ostream>

#include "platform/lns/lns.h"

namespace lnsnet {

// The listing of `lnsnet list`: the network's subsystems, devices and their objects, each
// property and variable with its value in its own format and in "RAW", and the object path of
// every LonMark object (for the OBJECTNAME of a plug-in's command line).
void ListNetwork(lns::Network& network, std::ostream& out);

}  // namespace lnsnet
