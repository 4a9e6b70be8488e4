#pragma once

#include <chrono>
#include <cstdint>
#include <memory>

namespace runtime {

// A local date and time, to the millisecond.
struct DateTime {
    int Year = 2000, Month = 1, Day = 1;
    int Hour = 0, Minute = 0, Second = 0, Millisecond = 0;
};

// The one source of time: the time of day for texts and logs, and a monotonic count for
// intervals and timers. Tests put a ManualClock in place of the system's.
class Clock {
public:
    virtual ~Clock() = default;
    virtual DateTime Now() const = 0;
    // Milliseconds on a steady count that never goes back.
    virtual int64_t MonotonicMs() const = 0;

    // Seconds since midnight with the fraction: the "Timer" count that time-of-day code measures
    // with.
    double SecondsSinceMidnight() const;
};

class SystemClock : public Clock {
public:
    DateTime Now() const override;
    int64_t MonotonicMs() const override;
};

// A clock that moves only when told; Advance moves the time of day and the monotonic count
// together, and the time of day wraps to the next day at midnight.
class ManualClock : public Clock {
public:
    explicit ManualClock(DateTime start = {});
    DateTime Now() const override;
    int64_t MonotonicMs() const override { return monotonic_ms_; }
    void Advance(std::chrono::milliseconds by);
    void Set(DateTime now);

private:
    DateTime now_;
    int64_t monotonic_ms_ = 0;
};

// The clock in use (the system's unless a test set another). SetClock(nullptr) restores it.
const Clock& CurrentClock();
void SetClock(std::shared_ptr<Clock> clock);

// Milliseconds from `earlier` to `later` on the monotonic count; never negative.
int64_t ElapsedMs(int64_t earlier, int64_t later);

}  // namespace runtime
