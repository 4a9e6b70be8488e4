#pragma once

#include <utility>

namespace runtime {

// Runs an action when the scope ends, however it ends (return, leaving after an error, the
// program ending), so that a window disabled or an hourglass shown for an operation is restored.
// An error raised by the action itself is dropped: the scope may be ending because of another.
template <class Action>
class OnExit {
public:
    explicit OnExit(Action action) : action_(std::move(action)) {}
    ~OnExit() {
        try {
            action_();
        } catch (...) {
        }
    }
    OnExit(const OnExit&) = delete;
    OnExit& operator=(const OnExit&) = delete;

private:
    Action action_;
};

}  // namespace runtime
