/*
 * Builds and raises AutomationError values and maps caught exceptions onto them, giving each known
 * number its run-time text. Raise and RaiseAbout take their texts from ErrorText, and
 * ErrorFromException turns a caught exception into a numbered error.
 */
#include "platform/runtime/errors.h"

#include <new>

namespace runtime {

// The base is built first, from a copy of description, so moving description into Description
// afterwards leaves what() intact; Detail starts empty.
AutomationError::AutomationError(int32_t number, std::string description, std::string source)
    : std::runtime_error(description),
      Number(number),
      Source(std::move(source)),
      Description(std::move(description)) {}

std::string ErrorText(int32_t number) {
    switch (number) {
        case err::InvalidCall: return "Invalid procedure call or argument";
        case err::Overflow: return "Overflow";
        case err::OutOfMemory: return "Out of memory";
        case err::SubscriptOutOfRange: return "Subscript out of range";
        case err::DivisionByZero: return "Division by zero";
        case err::TypeMismatch: return "Type mismatch";
        case err::InternalError: return "Internal error";
        case err::BadFileName: return "Bad file name or number";
        case err::FileNotFound: return "File not found";
        case err::PathFileAccessError: return "Path/File access error";
        case err::PathNotFound: return "Path not found";
        case err::ObjectNotSet: return "Object variable or With block variable not set";
        case err::InvalidUseOfNull: return "Invalid use of Null";
        case err::ResourceNotFound: return "Resource with identifier not found";
        case err::CannotCreateObject: return "ActiveX component can't create object";
        case err::NotSupported: return "Object doesn't support this property or method";
        case err::WrongArguments:
            return "Wrong number of arguments or invalid property assignment";
        case err::KeyAlreadyUsed:
            return "This key is already associated with an element of this collection";
        case err::DialogCancelled: return "Cancel was selected.";
        case err::InvalidParameters: return "invalid parameters";
        case err::ReadOnlyProperty: return "Write not supported. This property is read-only.";
        // The automation code for out of memory shares the text of error 7.
        case err::OutOfMemoryHr: return "Out of memory";
        // Every number not listed gets this text, so Raise(1000) throws it.
        default: return "Application-defined or object-defined error";
    }
}

void Raise(int32_t number) { throw AutomationError(number, ErrorText(number)); }

void Raise(int32_t number, const std::string& description, const std::string& source) {
    throw AutomationError(number, description, source);
}

void RaiseAbout(int32_t number, const std::string& detail, const std::string& source) {
    // RaiseAbout(53, "a.txt") gives "File not found: a.txt".
    throw AutomationError(number, ErrorText(number) + ": " + detail, source);
}

AutomationError ErrorFromException(const std::exception_ptr& caught) {
    try {
        // Rethrowing lets the catch clauses tell the type; AutomationError and bad_alloc come
        // before std::exception, which would otherwise take them both.
        std::rethrow_exception(caught);
    } catch (const AutomationError& error) {
        return error;
    } catch (const std::bad_alloc&) {
        return AutomationError(err::OutOfMemory, ErrorText(err::OutOfMemory));
    } catch (const std::exception& other) {
        // An EndProgram passed in would land here as 51 with its what() text.
        return AutomationError(err::InternalError, other.what());
    } catch (...) {
        return AutomationError(err::InternalError, ErrorText(err::InternalError));
    }
}

}  // namespace runtime
