#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/runtime/object.h"

// Helpers over LNS objects, reached late-bound so that any object with "ClassId" and "Parent"
// can be walked.
namespace M_LnsUtils {

// `object` itself when its ClassId is `class_id`, else the nearest object up its Parent chain
// with that ClassId, else nothing. The first read that fails ends the walk; an object whose
// ClassId cannot be read there is given back as it is. Never raises.
runtime::ObjectRef FindParentByClassId(const runtime::ObjectRef& object, int16_t class_id);

// A subsystem path without the system's name: the text after the first "." ("Alpha.Beta.Gamma"
// gives "Beta.Gamma"); a path without "." is the system's name alone and gives the empty text.
std::string StripSystemName(std::string_view path);

}  // namespace M_LnsUtils
