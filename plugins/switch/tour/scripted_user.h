#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "framework/window/testing/ScriptedUser.h"

class SwitchWindow;

// The frame's scripted user on the switch's window, and what it does there in the demo's tour,
// the end-to-end tests and the benchmarks.
namespace switch_tour {

class ScriptedUser : public frame_testing::ScriptedUser {
public:
    explicit ScriptedUser(std::function<void(SwitchWindow&)> act);
};

// Chooses the standard function whose entry reads `Function` and presses OK; false when the
// list has no such entry.
bool ChooseFunctionAndPressOK(SwitchWindow& window, const std::string& Function);

// Chooses the entry of item data `Command` in the list of the push-button event parameter
// `Event` ("PushEvent1" ...) and presses OK; false when the list has no such entry.
bool ChooseEventAndPressOK(SwitchWindow& window, const std::string& Event, int32_t Command);

// A channel's network-variable types as its lists give them.
struct ChannelTypes {
    int16_t Output;
    int16_t PrimeInput;
    int16_t SecInput;
};
// Chooses the channel's types, and the secondary input's priority the channel has. A list that
// does not offer a type is given it first, so that a write runs whatever the type rules offer.
void ChooseChannelTypes(SwitchWindow& window, const ChannelTypes& Types);
// The same, then presses OK.
void ChooseChannelTypesAndPressOK(SwitchWindow& window, const ChannelTypes& Types);

// Presses and releases, with the left mouse button, the first input button that is enabled;
// its number (1 to 8), 0 when no button is enabled.
int16_t PressFirstInput(SwitchWindow& window);

}  // namespace switch_tour
