/*
 * Checks that CallTrace keeps only the twenty newest recorded calls, lists them oldest first and
 * reports which slot it fills next.
 */
#include "libs/errmng/call_trace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Calls(int from, int to) {
    std::vector<std::string> calls;
    for (int i = from; i <= to; ++i) calls.push_back("call " + std::to_string(i));
    return calls;
}

TEST(CallTrace, KeepsTheLastTwentyOldestFirst) {
    struct Case {
        int recorded;
        int first_kept;
        int16_t next_slot;
    };
    // Slots count from 1 and wrap after twenty: after 45 calls, calls 26 to 45 remain and the next
    // slot is 6.
    for (Case c : {Case{0, 1, 1}, Case{3, 1, 4}, Case{19, 1, 20}, Case{20, 1, 1}, Case{21, 2, 2},
                   Case{25, 6, 6}, Case{45, 26, 6}}) {
        errmng::CallTrace trace;
        for (const std::string& call : Calls(1, c.recorded)) trace.Record(call);
        EXPECT_EQ(trace.OldestFirst(), Calls(c.first_kept, c.recorded)) << c.recorded;
        EXPECT_EQ(trace.CallTraceIndex(), c.next_slot) << c.recorded;
    }
}

}  // namespace
