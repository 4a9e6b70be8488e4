/*
 * Runs a procedure's statements under its handler's answers, or with their errors ignored.
 */
#include "platform/runtime/error_scope.h"

namespace runtime {

ErrorScope::ErrorScope(ErrorHandler* handler, std::string module, std::string procedure)
    : handler_(handler), module_(std::move(module)), procedure_(std::move(procedure)) {}

int ErrorScope::Answer(int32_t line, const AutomationError& error, int retries) const {
    if (!handler_) return ErrorHandler::kLeave;
    int answer = handler_->VqOnError(line, error, module_, procedure_);
    // Retries are counted per Step call: with kMaxRetries 5, a failing statement runs at most six
    // times, and a retry answer given with retries at 5 becomes a leave.
    if (answer == ErrorHandler::kRetry && retries >= kMaxRetries) return ErrorHandler::kLeave;
    if (answer < ErrorHandler::kRetry || answer > ErrorHandler::kEndProgram)
        return ErrorHandler::kLeave;
    return answer;
}

void ErrorScope::Step(int32_t line, const std::function<void()>& statement) {
    // Once left_ is set the loop body never runs, so every later Step of the same scope does
    // nothing.
    for (int retries = 0; !left_; ++retries) {
        std::exception_ptr caught;
        try {
            statement();
            return;
        } catch (const EndProgram&) {
            throw;
        } catch (const std::exception&) {
            caught = std::current_exception();
        }
        // The handler runs outside the catch block so that an error it raises itself is a new
        // one for the caller, not a rethrow of this one.
        switch (Answer(line, ErrorFromException(caught), retries)) {
            case ErrorHandler::kRetry:
                continue;
            case ErrorHandler::kResumeNext:
                return;
            case ErrorHandler::kEndProgram:
                throw EndProgram();
            default:
                left_ = true;
        }
    }
}

int32_t ResumeNext(const std::function<void()>& statement) {
    try {
        statement();
        return 0;
    } catch (const EndProgram&) {
        throw;
    } catch (const std::exception&) {
        return ErrorFromException(std::current_exception()).Number;
    }
}

}  // namespace runtime
