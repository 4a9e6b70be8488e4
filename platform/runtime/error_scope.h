#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/runtime/errors.h"
#include "platform/runtime/on_exit.h"

namespace runtime {

// What a procedure's error handler asks when a numbered statement fails (the error manager).
class ErrorHandler {
public:
    // The answers.
    static constexpr int kRetry = 0;
    static constexpr int kResumeNext = 1;
    static constexpr int kLeave = 2;
    static constexpr int kEndProgram = 3;

    virtual ~ErrorHandler() = default;
    virtual int VqOnError(int32_t line, const AutomationError& error, const std::string& module,
                          const std::string& procedure) = 0;
};

// A procedure with an error handler: its statements run as numbered steps, and an error in a
// step goes to the handler, whose answer decides: 0 runs the step again, 1 goes on with the next
// step, 2 leaves the procedure (every later step does nothing, and Left() tells the caller to
// return), 3 ends the program (EndProgram is thrown). A step retried kMaxRetries times in a row
// is left as for 2, so a handler that keeps answering 0 cannot hang the program. Without a
// handler, or with an answer outside 0..3, the procedure is left.
class ErrorScope {
public:
    static constexpr int kMaxRetries = 5;

    ErrorScope(ErrorHandler* handler, std::string module, std::string procedure);

    void Step(int32_t line, const std::function<void()>& statement);
    bool Left() const { return left_; }

private:
    // The answer acted on, after the retry bound.
    int Answer(int32_t line, const AutomationError& error, int retries) const;

    ErrorHandler* handler_;
    std::string module_;
    std::string procedure_;
    bool left_ = false;
};

// Runs a statement where errors are ignored; gives the number of the error it raised (0 for
// none). EndProgram passes through.
int32_t ResumeNext(const std::function<void()>& statement);

}  // namespace runtime
