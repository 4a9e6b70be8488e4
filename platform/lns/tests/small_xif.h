#pragma once

#include <string>
#include <string_view>

namespace lns_testing {

// A device interface file of one light sensor object (after `objects` before it in the node's
// self-documentation, e.g. "0NodeObject,") with one two-byte output nvoLux in that object.
inline std::string LightSensorXif(std::string_view program_id_bytes, std::string_view objects = "",
                                  int object = 0) {
    return "File: light.xif\n\n" + std::string(program_id_bytes) +
           "\n2 15 1 2 0 5 3 3 2\n*\n\"&3.4@" + std::string(objects) +
           "1010;Light sensor\n\nVAR nvoLux 0 0 0 0\n0 1 63 1 0 1 0 1 0 1 0 0 0\n\"@" +
           std::to_string(object) + "|1\n1 * 1\n2 0 0 0 0\n";
}

}  // namespace lns_testing
