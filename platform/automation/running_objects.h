#pragma once

#include <string_view>

#include "platform/runtime/object.h"

namespace automation {

// The running objects of this process by class name (compared without regard to letter case):
// a server enters its object when it starts, and clients attach to it instead of creating one.
// Entering a name again replaces its object.
void RegisterActiveObject(std::string_view class_name, runtime::ObjectRef object);
void RevokeActiveObject(std::string_view class_name);

// The running object of that class, or nullptr when none runs.
runtime::ObjectRef GetActiveObject(std::string_view class_name);

}  // namespace automation
