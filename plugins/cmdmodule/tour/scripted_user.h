#pragma once

#include <cstdint>

class CmdModuleWindow;

// What a scripted user does in the command module's window, for the tour, the tests and the
// benchmark that run the real program.
namespace cmdmodule {

// Chooses the entry of item data `Command` as the mode sent when the room becomes occupied
// and presses OK; false when the list has no such entry.
bool ChooseOccupiedCommandAndPressOK(CmdModuleWindow& window, int32_t Command);

}  // namespace cmdmodule
