#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/clock.h"
#include "platform/runtime/text_case.h"
#include "platform/runtime/variant.h"

namespace runtime {

// The decimal separator of the user's number settings ('.' unless set). Format and the texts of
// numbers write it; ParseNumber reads it. Val never does: it reads "." only.
char DecimalSeparator();
// Refuses (5) a digit, a letter, a sign, "&", a blank or a control character, any of which
// would make number texts unreadable.
void SetDecimalSeparator(char separator);

// The number a text begins with: blanks (space, tab, line feed) are skipped anywhere in it, an
// optional sign, decimal digits with at most one ".", an optional exponent ("E" or "D"), or
// "&H" hexadecimal / "&O" (or "&") octal digits. Reading stops at the first other character; a
// text without a number gives 0. Hexadecimal and octal values up to 16 bits are read as a 16-bit
// Integer and up to 32 bits as a Long (so "&HFFFF" is -1); a value beyond that, or a decimal
// number beyond the range of a Double, raises 6.
double Val(std::string_view text);

// The number a whole text stands for, as a conversion of a String to a number reads it:
// blanks around it, an optional sign, digits with one decimal mark (the current separator or
// "."), an optional exponent, or "&H"/"&O" as in Val. Nothing when the text is not such a number
// (the empty text included); 6 when it is beyond the range of a Double.
std::optional<double> ParseNumber(std::string_view text);

// Rounding to an integer with halves to the even neighbour (2.5 -> 2, 3.5 -> 4); 6 when the
// result is outside the type or the value is not a number.
int16_t CInt(double value);
int32_t CLng(double value);
uint8_t CByte(double value);
// The same from a Variant (a String is read with ParseNumber: 13 when it is not a number).
int16_t CInt(const Variant& value);
int32_t CLng(const Variant& value);
uint8_t CByte(const Variant& value);

// Rounded to `digits` decimals, halves to the even neighbour; 5 when digits is negative.
double Round(double value, int digits = 0);

// A number with a pattern of "0" and "#" digit places, optionally "." and "0" decimal places
// ("#0", "0", "0.0", "0.00", "0.000", "00"): halves are rounded away from zero, the decimal
// separator is the current one, and a result of zero has no sign. A Single keeps the precision
// it has (7 digits), a Double 15. Another pattern raises 5; an infinite or NaN value raises 6.
std::string Format(double value, std::string_view pattern);
std::string Format(float value, std::string_view pattern);
std::string Format(int32_t value, std::string_view pattern);

// A date and time with a pattern of "d"/"dd", "m"/"mm" (month, or minutes right after an hour or
// before seconds), "yy"/"yyyy", "h"/"hh", "n"/"nn", "s"/"ss"; other characters are copied.
// Another count of those letters raises 5.
std::string Format(const DateTime& value, std::string_view pattern);

// The general texts of numbers: up to 7 (Single) or 15 (Double) significant digits, trailing
// zeros dropped, the current decimal separator; very large or small values as "1.5E+07".
std::string SingleText(float value);
std::string DoubleText(double value);

// The day count of a date (days since 30 December 1899, the time of day as the fraction).
double DateSerial(const DateTime& value);

}  // namespace runtime
