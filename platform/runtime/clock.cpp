/*
 * Keeps one replaceable process-wide clock. ClockSlot holds it, CurrentClock reads it and SetClock
 * swaps it. SystemClock reads local time and a steady count, while ManualClock moves only when
 * Advance is called, carrying overflow past midnight into the date.
 */
#include "platform/runtime/clock.h"

#include <ctime>

namespace runtime {

namespace {

std::shared_ptr<Clock>& ClockSlot() {
    static std::shared_ptr<Clock> slot = std::make_shared<SystemClock>();
    return slot;
}

// An out-of-range month gets 31 days. Under the leap rule, 1900 is not a leap year and 2000 is, so
// February 1900 has 28 days and February 2000 has 29.
int DaysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 31;
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

}  // namespace

double Clock::SecondsSinceMidnight() const {
    DateTime t = Now();
    // For example, 13:05:07.250 gives 46800 + 300 + 7 + 0.25 = 47107.25.
    return t.Hour * 3600.0 + t.Minute * 60.0 + t.Second + t.Millisecond / 1000.0;
}

DateTime SystemClock::Now() const {
    auto now = std::chrono::system_clock::now();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()) % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec,  static_cast<int>(ms.count())};
}

int64_t SystemClock::MonotonicMs() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

ManualClock::ManualClock(DateTime start) : now_(start) {}

DateTime ManualClock::Now() const { return now_; }

void ManualClock::Set(DateTime now) { now_ = now; }

// Moving back is clamped to zero, so both counts only ever grow. The time of day is turned into
// milliseconds, whole days are carried into the date and the rest is split into fields. For
// example, Dec 31 23:59:59.500 plus 1500 ms gives 86401000 ms: one day carried and 1000 ms left,
// which is Jan 1 of the next year at 00:00:01.000.
void ManualClock::Advance(std::chrono::milliseconds by) {
    int64_t ms = by.count();
    if (ms < 0) ms = 0;
    monotonic_ms_ += ms;
    int64_t day_ms = ((now_.Hour * 60LL + now_.Minute) * 60 + now_.Second) * 1000 +
                     now_.Millisecond + ms;
    int64_t days = day_ms / 86'400'000;
    day_ms %= 86'400'000;
    now_.Millisecond = static_cast<int>(day_ms % 1000);
    now_.Second = static_cast<int>(day_ms / 1000 % 60);
    now_.Minute = static_cast<int>(day_ms / 60'000 % 60);
    now_.Hour = static_cast<int>(day_ms / 3'600'000);
    for (; days > 0; --days) {
        if (++now_.Day > DaysInMonth(now_.Year, now_.Month)) {
            now_.Day = 1;
            if (++now_.Month > 12) {
                now_.Month = 1;
                ++now_.Year;
            }
        }
    }
}

const Clock& CurrentClock() { return *ClockSlot(); }

// A null clock puts a fresh SystemClock back in place.
void SetClock(std::shared_ptr<Clock> clock) {
    ClockSlot() = clock ? std::move(clock) : std::make_shared<SystemClock>();
}

int64_t ElapsedMs(int64_t earlier, int64_t later) { return later > earlier ? later - earlier : 0; }

}  // namespace runtime
