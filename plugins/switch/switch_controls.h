#pragma once

#include <array>
#include <cstdint>

#include "plugins/switch/std_functions.h"

// The indices of the switch window's controls that its rules, its parameters, its write and its
// monitoring all address: one place, so that a control moved on a page moves for all of them.
namespace switch_controls {

// Combo boxes.
inline constexpr int16_t kFunctionList = 0;  // the standard functions the device offers
inline constexpr int16_t kButtonOneMap = 1;  // the inputs of buttons 1 and 2
inline constexpr int16_t kButtonTwoMap = 2;
inline constexpr int16_t kFirstEventList = 5;  // the push-button commands, 5 to 12
inline constexpr int16_t kLastEventList = 12;
// The command lists by event column: button 1's four events, then button 2's.
inline constexpr std::array<int16_t, std_functions::kEventCount> kEventLists = {5, 7, 9, 11, 6, 8, 10, 12};
inline constexpr int16_t kButtonPairMap = 13;  // the input pair of a two-button device
// The lists of the NV settings page.
inline constexpr int16_t kPrimeInputTypeList = 16;
inline constexpr int16_t kSecInputTypeList = 17;
inline constexpr int16_t kPriorityList = 18;
inline constexpr int16_t kOutputTypeList = 19;
inline constexpr int16_t kInputUseList = 21;
inline constexpr int16_t kRadioInputTypeList = 22;

// Check boxes.
inline constexpr int16_t kHeartbeatBox = 0;    // switches MaxSendTime
inline constexpr int16_t kRadioRepeatBox = 1;  // RepeatedSetting
inline constexpr int16_t kButtonTwoBox = 2;    // button 2 assigned

// The option buttons of the value at switch-on (Memory).
inline constexpr int16_t kLastBrightness = 0;
inline constexpr int16_t kDefinedValue = 1;

// The text boxes of the controlling page that show the four outputs.
inline constexpr int16_t kFirstMonitorBox = 9;
inline constexpr int16_t kLastMonitorBox = 12;

// Labels.
inline constexpr int16_t kNvSettingsHint = 3;
inline constexpr int16_t kNotWrittenHint = 30;  // the parameters are changed and not written
inline constexpr int16_t kVariantNote = 34;

// The inputs of the controlling page, each with its frame, LED and simulation button.
inline constexpr int16_t kInputCount = 8;

}  // namespace switch_controls
