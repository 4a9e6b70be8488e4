#include "platform/forms/timer.h"

#include "platform/forms/errors.h"
#include "platform/forms/form.h"
#include "platform/runtime/clock.h"

namespace forms {

Timer::Timer(std::string name, int16_t index) : Control(ControlKind::Timer, std::move(name), index) {
    // Enabling a timer starts its count afresh, as does a new interval.
    AddChangeHook([this](Control&, std::string_view property) {
        if (property == "Enabled") Restart();
    });
}

Timer::~Timer() = default;

void Timer::SetInterval(int32_t value) {
    if (value < 0 || value > 65535) Raise(err::InvalidPropertyValue);
    if (Assign(interval_, value, "Interval")) Restart();
}

bool Timer::Running() const {
    return !retired_ && Enabled() && interval_ > 0 && Parent() != nullptr && Parent()->IsLoaded();
}

void Timer::Restart() {
    due_ms_ = Running() ? runtime::CurrentClock().MonotonicMs() + interval_ : -1;
}

void Timer::Fire(int64_t now_ms) {
    if (!Running() || in_tick_) return;
    // Missed ticks are not made up: the next one is the first interval boundary after now.
    const int64_t late = now_ms - due_ms_;
    due_ms_ += (late / interval_ + 1) * interval_;
    in_tick_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{in_tick_};
    Tick();
}

void Timer::FormLoaded() { Restart(); }

void Timer::Retired() {
    retired_ = true;
    due_ms_ = -1;
}

}  // namespace forms
