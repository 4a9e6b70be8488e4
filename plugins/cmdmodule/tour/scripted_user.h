#pragma once

#include <cstdint>
#include <functional>

#include "framework/window/testing/ScriptedUser.h"

class CmdModuleWindow;

// The frame's scripted user on the command module's window.
namespace cmdmodule {

class ScriptedUser : public frame_testing::ScriptedUser {
public:
    explicit ScriptedUser(std::function<void(CmdModuleWindow&)> act);
};

// Chooses the entry of item data `Command` as the mode sent when the room becomes occupied
// and presses OK; false when the list has no such entry.
bool ChooseOccupiedCommandAndPressOK(CmdModuleWindow& window, int32_t Command);

}  // namespace cmdmodule
