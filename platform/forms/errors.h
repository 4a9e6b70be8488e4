#pragma once

#include <cstdint>
#include <string>

namespace forms {

// Run-time error numbers of the window model, raised with their own texts by Raise below.
namespace err {
inline constexpr int32_t InvalidPropertyValue = 380;
inline constexpr int32_t ControlArrayElementMissing = 340;
inline constexpr int32_t FormAlreadyShown = 400;
inline constexpr int32_t NotSupported = 438;
inline constexpr int32_t InvalidPicture = 481;
inline constexpr int32_t PrinterError = 482;
inline constexpr int32_t IndexOutOfBounds = 35600;
inline constexpr int32_t ElementNotFound = 35601;
inline constexpr int32_t KeyNotUnique = 35602;
inline constexpr int32_t NothingToWaitFor = 32800;
}  // namespace err

std::string ErrorText(int32_t number);

// Raises the error with the text above (or the run-time's own for other numbers).
[[noreturn]] void Raise(int32_t number);
[[noreturn]] void Raise(int32_t number, const std::string& description);

}  // namespace forms
