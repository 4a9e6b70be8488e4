/*
 * Wraps the shared tokenizer and the runtime's numeric conversions, so that every INI query splits
 * texts and reads numbers the same way. The piece numbers are narrowed to the tokenizer's 16-bit
 * range, and the tokenizer is kept per thread.
 */
#include "libs/inifile/ini_text.h"

#include <limits>

#include "libs/utilities/StringTokenizer.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/errors.h"

namespace ini_text {

namespace {

// Piece numbers beyond the 16-bit range name no piece of any text the library reads.
int16_t PieceNumber(int32_t n) {
    // Out-of-range numbers map to 0, which gives an empty piece. For example, 70000 does not fit
    // in 16 bits, so it yields "" instead of wrapping around to another piece.
    if (n < 1 || n > std::numeric_limits<int16_t>::max()) return 0;
    return static_cast<int16_t>(n);
}

const StringTokenizer& Tokenizer() {
    // One tokenizer per thread, made on first use, so threads never share its state.
    thread_local const StringTokenizer tokenizer;
    return tokenizer;
}

}  // namespace

std::string Token(const std::string& text, int32_t n, const std::string& separator) {
    return Tokenizer().GetToken(text, PieceNumber(n), separator);
}

std::string TokenFromEnd(const std::string& text, int32_t n, const std::string& separator) {
    return Tokenizer().GetTokenFromEnd(text, PieceNumber(n), separator);
}

double NumericValue(const std::string& text) { return runtime::Val(text); }

int16_t ToInteger(double value) { return runtime::CInt(value); }
int32_t ToLong(double value) { return runtime::CLng(value); }
uint8_t ToByte(double value) { return runtime::CByte(value); }

// Only the leading number counts, so "12 x" gives index 12 and "x" gives 0.
int16_t IndexOf(const std::string& text) { return ToInteger(NumericValue(text)); }

int16_t WholeTextToInteger(const std::string& text) {
    // Going through a Variant makes the whole text count, so "12 x" raises 13 here where IndexOf
    // would read 12.
    return runtime::CInt(runtime::Variant(text));
}

std::string TrimBlanks(const std::string& text) {
    // Only spaces are removed, not tabs. For "  ab ": first = 2, last = 3, so substr(2, 2) is
    // "ab". A text of spaces only gives "".
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

std::string Lower(const std::string& text) { return runtime::LCase(text); }

int16_t NextCounter(int16_t n) {
    // The check comes before the addition because 32767 + 1 does not fit in int16_t.
    if (n == std::numeric_limits<int16_t>::max()) runtime::Raise(runtime::err::Overflow);
    return static_cast<int16_t>(n + 1);
}

}  // namespace ini_text
