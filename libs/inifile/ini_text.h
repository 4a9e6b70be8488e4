#pragma once

#include <cstdint>
#include <string>

// The text rules every query of the INI library reads its values with: pieces of a separated
// text, the leading number of a text and its conversions. They sit on the shared tokenizer and
// the run-time conversions so that the INI library reads numbers exactly as the plug-ins do.
namespace ini_text {

// Piece n (from 1) of text between separators, untrimmed; empty beyond the last piece or for n < 1.
std::string Token(const std::string& text, int32_t n, const std::string& separator);
// The same, counted from the last piece.
std::string TokenFromEnd(const std::string& text, int32_t n, const std::string& separator);

// The number the text begins with (blanks skipped, "&h" hexadecimal); 0 when there is none.
double NumericValue(const std::string& text);

// Rounded half to even; error 6 outside the type's range.
int16_t ToInteger(double value);
int32_t ToLong(double value);
uint8_t ToByte(double value);

// NumericValue then ToInteger: how an index column is read.
int16_t IndexOf(const std::string& text);

// A whole text as a 16-bit integer: error 13 when it is not a number, 6 when out of range.
int16_t WholeTextToInteger(const std::string& text);

// Blanks (spaces) removed on both sides.
std::string TrimBlanks(const std::string& text);
// Lower case, as names and flags are compared without regard to letter case.
std::string Lower(const std::string& text);

// n + 1 for a 16-bit counter, with the overflow error past 32767.
int16_t NextCounter(int16_t n);

}  // namespace ini_text
