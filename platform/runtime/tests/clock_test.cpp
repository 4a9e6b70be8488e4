/*
 * Sets a ManualClock to 23:59:59.900 on the last day of a year and advances it 200 ms. The date
 * must roll into the new year and seconds since midnight must restart at 0.1, while the monotonic
 * count still shows 200 ms.
 */
#include "platform/runtime/clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace {

using namespace std::chrono_literals;

TEST(Clock, ManualClockWrapsAtMidnightAndKeepsTheMonotonicCountGoing) {
    auto clock =
        std::make_shared<runtime::ManualClock>(runtime::DateTime{2025, 12, 31, 23, 59, 59, 900});
    runtime::SetClock(clock);
    const runtime::Clock& current = runtime::CurrentClock();
    int64_t before = current.MonotonicMs();
    double seconds_before = current.SecondsSinceMidnight();

    clock->Advance(200ms);
    runtime::DateTime now = current.Now();
    EXPECT_EQ(now.Year, 2026);
    EXPECT_EQ(now.Month, 1);
    EXPECT_EQ(now.Day, 1);
    EXPECT_EQ(now.Millisecond, 100);
    EXPECT_DOUBLE_EQ(current.SecondsSinceMidnight(), 0.1);
    // The time of day went back; the interval did not.
    EXPECT_LT(current.SecondsSinceMidnight(), seconds_before);
    EXPECT_EQ(runtime::ElapsedMs(before, current.MonotonicMs()), 200);
    // With the later reading passed first, ElapsedMs is expected to give 0, not a negative count.
    EXPECT_EQ(runtime::ElapsedMs(current.MonotonicMs(), before), 0);
    runtime::SetClock(nullptr);
}

}  // namespace
