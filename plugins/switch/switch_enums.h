#pragma once

#include <cstdint>

// Enumerations of the switch's own properties, as the device holds them.

// Whether a controller channel's push-button 2 has an input of its own (the one after
// button 1's) or none.
enum eKivonSwitchType : int32_t {
    ST_SINGLE = 0,
    ST_PAIR = 1,
};

// What the output does when an override ends. The devices know two further behaviours that no
// list offers.
enum eKivonOvrResetBehave : int32_t {
    OR_NO_CHANGE = 0,
    OR_LAST_VAL = 1,
};
