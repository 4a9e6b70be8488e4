#pragma once

#include <cstdint>
#include <string>

// The fan speed level that the module's fan output stands for: the output reads "P S", the
// level in percent and the state; with `DiscLevels` levels the output counts in half-percent
// units (0 to 200) rounded up to the next step of 200 \ DiscLevels, and never above DiscLevels.
// The text the level box shows: "auto" for the state -1, else the level; a missing state counts
// as 0. Empty where no level can be told: no numbers, a percentage outside 0 to 100, or a number
// of levels outside 1 to 200 (the step would be 0).
std::string FanLevelText(int32_t DiscLevels, const std::string& FanOutput);
