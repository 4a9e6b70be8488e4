#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/runtime/errors.h"

namespace testing_support {

// The number of the automation error an action raises; 0 when it raises none.
inline int32_t ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const runtime::AutomationError& error) {
        return error.Number;
    }
    return 0;
}

// Expects `action` to raise error `number` with a description that mentions `mention`.
inline void ExpectErrorMentioning(int32_t number, const std::function<void()>& action,
                                  const std::string& mention) {
    try {
        action();
        ADD_FAILURE() << "accepted";
    } catch (const runtime::AutomationError& e) {
        EXPECT_EQ(e.Number, number);
        EXPECT_NE(e.Description.find(mention), std::string::npos) << e.Description;
    }
}

}  // namespace testing_support
