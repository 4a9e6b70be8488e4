#pragma once

#include <optional>
#include <string_view>

#include "framework/params/cParamEnums.h"

// The steps, number patterns and validation rounding of the resolutions, and the reading of a
// number a user typed.
namespace resolution {

struct Step {
    float MinStep;
    std::string_view Pattern;
};

// Nothing for a value outside RES_50..RES_0_0_0_1.
std::optional<Step> StepOf(eResolution value);
// The resolution whose step is exactly `step` (single equality), or nothing.
std::optional<eResolution> OfStep(float step);
// x rounded to the resolution's step, halves to even; unchanged for RES_1 and unknown values.
float Round(float x, eResolution value);
// The number a text begins with (0 when there is none); `normalise` first makes any decimal
// mark a full stop. A number beyond a Double gives an infinity of its sign, never an error.
double ReadNumber(std::string_view text, bool normalise);
// A Double as a Single; beyond the Single range an infinity of its sign.
float ToSingle(double value);

}  // namespace resolution
