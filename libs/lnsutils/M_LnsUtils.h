#pragma once

#include <cstdint>
#include <string>

#include "platform/runtime/variant.h"

// Walks and paths of LNS objects, shared by the library's classes.
namespace M_LnsUtils {

// `lns_object` itself when its ClassId is `class_id`, else the nearest object up its Parent
// chain with that ClassId, else Nothing. ClassId and Parent are read late-bound; the first read
// that fails ends the walk. Never raises.
runtime::Variant FindParentByClassId(const runtime::Variant& lns_object, int16_t class_id);

// An LNS subsystem path without the system's name in front: "Alpha.Beta.Gamma" gives
// "Beta.Gamma"; a path without "." is only the system's name and gives "".
std::string StripSystemName(const std::string& path);

}  // namespace M_LnsUtils
