#pragma once

#include <cstdint>
#include <functional>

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

}  // namespace testing_support
