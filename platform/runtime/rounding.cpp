/*
 * Converts Doubles to Integer, Long and Byte, and rounds to a number of decimals, with exact
 * halves going to the even neighbour. RoundHalfEven does the rounding, RoundInto adds the range
 * check that raises Overflow, and Round scales by a power of ten, rounds, then scales back.
 */
#include <cmath>
#include <limits>

#include "platform/runtime/convert.h"
#include "platform/runtime/errors.h"

namespace runtime {

namespace {

// Doubles this large have no fraction left to round.
constexpr double kNoFraction = 4503599627370496.0;  // 2^52

double RoundHalfEven(double value) {
    // NaN, infinities and values at or past 2^52 come back unchanged; RoundInto then catches NaN.
    if (!std::isfinite(value) || std::fabs(value) >= kNoFraction) return value;
    double floor = std::floor(value);
    double rest = value - floor;  // exact below 2^52
    if (rest > 0.5) return floor + 1;
    if (rest < 0.5) return floor;
    // An exact half goes to whichever of floor and floor+1 is even: 2.5 has floor 2, so 2; 3.5 has
    // floor 3, so 4; -2.5 has floor -3, so -2.
    return std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
}

template <class Integer>
Integer RoundInto(double value) {
    double rounded = RoundHalfEven(value);
    // The check is on the rounded value, so 32767.4 passes as 32767 while 32767.5 becomes 32768
    // and raises.
    if (std::isnan(rounded) || rounded < std::numeric_limits<Integer>::min() ||
        rounded > std::numeric_limits<Integer>::max()) {
        Raise(err::Overflow);
    }
    return static_cast<Integer>(rounded);
}

}  // namespace

int16_t CInt(double value) {
    return RoundInto<int16_t>(value);
}
int32_t CLng(double value) {
    return RoundInto<int32_t>(value);
}
uint8_t CByte(double value) {
    return RoundInto<uint8_t>(value);
}

int16_t CInt(const Variant& value) {
    return value.ToInt16();
}
int32_t CLng(const Variant& value) {
    return value.ToInt32();
}
uint8_t CByte(const Variant& value) {
    return value.ToByte();
}

double Round(double value, int digits) {
    if (digits < 0) Raise(err::InvalidCall);
    // Adding 0.0 turns a -0 result, as from -0.4, into +0.
    if (digits == 0) return RoundHalfEven(value) + 0.0;
    // Beyond 22 decimals a power of ten is no longer exact, and no Double has that many anyway.
    if (digits > 22) return value;
    double scale = std::pow(10.0, digits);
    double scaled = value * scale;
    // If scaling overflows or leaves no fraction, the value is returned as it is, as 1e300 to 2
    // digits is.
    if (!std::isfinite(scaled) || std::fabs(scaled) >= kNoFraction) return value;
    return RoundHalfEven(scaled) / scale + 0.0;
}

}  // namespace runtime
