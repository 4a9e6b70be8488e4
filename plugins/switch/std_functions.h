#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// The push-button commands of the switch, the standard functions that preset all eight of
// them at once, and which entries the window's lists offer for a device.

// Commands a push-button event sends.
enum eKivonPushEvent : int32_t {
    EV_SEND_INVALID = -1,
    EV_OFF = 0,
    EV_ON = 1,
    EV_DIMM_DOWN = 2,
    EV_DIMM_UP = 3,
    EV_STOP = 4,
    EV_SB_DOWN = 5,
    EV_SB_UP = 6,
    EV_SLAT_DOWN = 7,
    EV_SLAT_UP = 8,
    EV_TOGGLE = 9,
    EV_DIMM_TOGGLE = 10,
    EV_SB_TOGGLE = 11,
    EV_SCENE_RCL = 12,
    EV_SCENE_LRN = 13,
    EV_NO_MSG = 14,
    EV_TEMP_DOWN = 15,
    EV_TEMP_UP = 16,
    EV_FAN_DOWN = 17,
    EV_FAN_UP = 18,
    EV_FAN_AUTO = 19,
};

namespace std_functions {

inline constexpr int kEventCount = 8;
inline constexpr int kFunctionCount = 16;
inline constexpr int32_t kNoFunction = 12;
inline constexpr int32_t kUserDefined = 13;

// The eight commands in column order: push, release, hold and late release of button 1, then
// the same of button 2.
using EventSet = std::array<int32_t, kEventCount>;
// One row of presets per standard function 0 to 15.
using PresetTable = std::array<EventSet, kFunctionCount>;

// The event parameters in column order.
inline constexpr std::array<const char*, kEventCount> kEventParameters = {
    "PushEvent1", "ReleaseEvent1", "HoldEvent1", "ReleaseLateEvent1",
    "PushEvent2", "ReleaseEvent2", "HoldEvent2", "ReleaseLateEvent2"};

// What decides the entries a device is offered.
struct DeviceTraits {
    bool TwoButtonOnly = false;
    bool RadioReceiver = false;
    bool StepValue = false;
    bool SceneNumber = false;
};

// An entry of a list: the piece of its text and the value behind it.
struct Entry {
    int16_t Piece;
    int32_t Value;
    bool operator==(const Entry&) const = default;
};

// The presets; "user defined" (13) starts with no commands, as "no function" (12).
PresetTable DefaultPresets();
// The standard functions offered in the function list (pieces of text 1032).
std::vector<Entry> FunctionEntries(const DeviceTraits& device);
// The commands offered in an event list (pieces of text 1150).
std::vector<Entry> EventEntries(const DeviceTraits& device);
// The first standard function whose presets equal `events`, skipping the rows that do not
// belong to the device's kind (the radio receiver has its own two dual-button rows and no
// scene row); none when no row matches.
std::optional<int32_t> MatchingFunction(const PresetTable& presets, const EventSet& events, bool radio_receiver);

}  // namespace std_functions
