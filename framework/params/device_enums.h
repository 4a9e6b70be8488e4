#pragma once

#include <cstdint>

// Device enumerations of the plug-ins' type library that several device layers put in their
// lists: the values are what the devices' properties hold.

// The occupancy states a device sends.
enum eOccupancy : int32_t {
    OC_INVALID = -1,
    OC_OCCUPIED = 0,
    OC_UNOCCUPIED = 1,
    OC_BYPASS = 2,
    OC_STANDBY = 3,
};

// How a push-button panel's LED follows its button. The devices know further types above
// LEDTYPE_UNTIL_FB that no list offers.
enum eKivonLedType : int32_t {
    LEDTYPE_NUL = -1,
    LEDTYPE_SYNC = 0,
    LEDTYPE_INVERT = 1,
    LEDTYPE_BLINK = 2,
    LEDTYPE_OFF = 3,
    LEDTYPE_ON = 4,
    LEDTYPE_PRESSED = 5,
    LEDTYPE_UNTIL_FB = 6,
};
