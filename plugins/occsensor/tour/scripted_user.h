#pragma once

#include <functional>
#include <string>

#include "framework/window/testing/ScriptedUser.h"

class OccSensorWindow;

// The frame's scripted user on the occupancy sensor's window.
namespace occsensor {

class ScriptedUser : public frame_testing::ScriptedUser {
public:
    explicit ScriptedUser(std::function<void(OccSensorWindow&)> act);
};

// Types `seconds` as the debounce (hold) time and presses OK.
void TypeDebounceAndPressOK(OccSensorWindow& window, const std::string& seconds);

}  // namespace occsensor
