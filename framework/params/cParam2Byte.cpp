/*
 * Holds a two-byte value as two separately settable bytes and rebuilds the whole on read, raising
 * Overflow when bytes set one by one exceed a 32-bit Long.
 */
#include "framework/params/cParam2Byte.h"

#include <limits>

#include "framework/params/cParams.h"
#include "platform/runtime/errors.h"

int32_t cParam2Byte::Value() const {
    const int64_t value = int64_t{value1_} * 256 + value2_;
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
        runtime::RaiseAbout(runtime::err::Overflow, "the value of " + Name());
    }
    return static_cast<int32_t>(value);
}

void cParam2Byte::CheckValuesFit(int32_t first, int32_t second) const {
    for (const int32_t byte : {first, second}) cParams::CheckNumberFits(byte, 1, SignedValue());
    CheckValueFits(static_cast<int32_t>(int64_t{first} * 256 + second));
}

void cParam2Byte::SetValue(int32_t value) {
    // For -300: -300 / 256 = -1 and -300 % 256 = -44, and Value reads -256 - 44 = -300.
    value1_ = value / 256;
    value2_ = value % 256;
    SetChanged(true);
}
