#pragma once

#include <cstdint>
#include <string>

#include "platform/forms/control.h"

namespace forms {

// A timer: while enabled with an interval above 0 and on a loaded form it ticks every Interval
// milliseconds of the clock, from the event loop. Ticks that fall due while the loop cannot run
// (a long handler, an open message box) are not made up: the next tick comes once.
class Timer : public Control {
public:
    Timer(std::string name, int16_t index = -1);
    ~Timer() override;

    bool HasCaption() const override { return false; }
    bool HasToolTip() const override { return false; }

    int32_t Interval() const { return interval_; }
    // 0..65535 ms; other values raise 380. Changing it restarts the count.
    void SetInterval(int32_t value);
    // Enabled (from Control) starts and stops the timer; enabling restarts the count.

    // The tick. (Named Tick because a member cannot share the class's name.)
    Event<> Tick;

    // Monotonic time of the next tick, or -1 when the timer does not run. The event loop uses it.
    // A timer whose handler is still running (it opened a modal form) does not tick again
    // until the handler returns.
    int64_t DueMs() const { return due_ms_; }
    bool Running() const;
    bool InTick() const { return in_tick_; }
    void Restart();
    // Called by the event loop when the timer is due at `now_ms`.
    void Fire(int64_t now_ms);

protected:
    void FormLoaded() override;
    void Retired() override;

private:
    bool retired_ = false;
    bool in_tick_ = false;
    int32_t interval_ = 0;
    int64_t due_ms_ = -1;
};

}  // namespace forms
