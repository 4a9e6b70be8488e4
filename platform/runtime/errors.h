#pragma once

#include <cstdint>
#include <exception>
#include <stdexcept>
#include <string>

namespace runtime {

// The one error type of the project: what an automation call raises, with the number, source
// and description that the error manager shows.
class AutomationError : public std::runtime_error {
public:
    AutomationError(int32_t number, std::string description, std::string source = {});

    int32_t Number;
    std::string Source;
    std::string Description;
    // What only support needs (an engine's own message, the statement): kept for the error log,
    // never shown as the description.
    std::string Detail;
};

// Run-time error numbers the code raises by number.
namespace err {
inline constexpr int32_t InvalidCall = 5;
inline constexpr int32_t Overflow = 6;
inline constexpr int32_t OutOfMemory = 7;
inline constexpr int32_t SubscriptOutOfRange = 9;
inline constexpr int32_t DivisionByZero = 11;
inline constexpr int32_t TypeMismatch = 13;
inline constexpr int32_t InternalError = 51;
inline constexpr int32_t BadFileName = 52;
inline constexpr int32_t FileNotFound = 53;
inline constexpr int32_t PathFileAccessError = 75;
inline constexpr int32_t PathNotFound = 76;
inline constexpr int32_t ObjectNotSet = 91;
inline constexpr int32_t InvalidUseOfNull = 94;
inline constexpr int32_t ResourceNotFound = 326;
inline constexpr int32_t CannotCreateObject = 429;
inline constexpr int32_t NotSupported = 438;
inline constexpr int32_t WrongArguments = 450;
inline constexpr int32_t KeyAlreadyUsed = 457;
inline constexpr int32_t DialogCancelled = 32755;

// Automation codes (HRESULTs as signed 32-bit numbers).
inline constexpr int32_t InvalidParameters = static_cast<int32_t>(0x800403E8u);
inline constexpr int32_t ReadOnlyProperty = static_cast<int32_t>(0x80044E22u);
inline constexpr int32_t OutOfMemoryHr = static_cast<int32_t>(0x8007000Eu);
}  // namespace err

// The run-time's own text for a number; "Application-defined or object-defined error" otherwise.
std::string ErrorText(int32_t number);

// Raises the run-time error with its own text.
[[noreturn]] void Raise(int32_t number);
// Raises an error with a text and source of the caller's.
[[noreturn]] void Raise(int32_t number, const std::string& description,
                        const std::string& source = {});
// Raises the run-time error with its own text and what it is about: "<text>: <detail>".
[[noreturn]] void RaiseAbout(int32_t number, const std::string& detail,
                             const std::string& source = {});

// The error a caught exception stands for: an AutomationError as it is, std::bad_alloc as 7
// "Out of memory", any other std::exception as 51 with its what() text. Call it with a
// pointer to an exception that is not an EndProgram (that one must reach the top level).
AutomationError ErrorFromException(const std::exception_ptr& caught);

// Thrown when the error manager answers "end the program"; the program's top level turns it
// into the ending.
class EndProgram : public std::runtime_error {
public:
    EndProgram() : std::runtime_error("the program is ending") {}
};

}  // namespace runtime
