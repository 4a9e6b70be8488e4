/*
 * Maps the window model's error numbers to their texts and raises them through the run-time. Any
 * number missing from the table falls back to the run-time's own text, so Raise(number) works for
 * every number.
 */
#include "platform/forms/errors.h"

#include "platform/runtime/errors.h"

namespace forms {

std::string ErrorText(int32_t number) {
    switch (number) {
        case err::InvalidPropertyValue: return "Invalid property value";
        case err::ControlArrayElementMissing: return "Control array element doesn't exist";
        case err::FormAlreadyShown: return "Form already displayed; can't show modally";
        case err::NotSupported: return "Object doesn't support this property or method";
        case err::InvalidPicture: return "Invalid picture";
        case err::PrinterError: return "Printer error";
        case err::IndexOutOfBounds: return "Index out of bounds";
        case err::ElementNotFound: return "Element not found";
        case err::KeyNotUnique: return "Key is not unique in collection";
        case err::NothingToWaitFor: return "Nothing can end the wait for this window";
        // Numbers such as 5 land here, so forms code can raise run-time errors by the same call.
        default: return runtime::ErrorText(number);
    }
}

void Raise(int32_t number) { runtime::Raise(number, ErrorText(number)); }

// The caller's description is passed on as given; ErrorText is not consulted.
void Raise(int32_t number, const std::string& description) { runtime::Raise(number, description); }

}  // namespace forms
