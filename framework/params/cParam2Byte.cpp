#include "framework/params/cParam2Byte.h"

#include <limits>

#include "platform/runtime/errors.h"

int32_t cParam2Byte::Value() const {
    const int64_t value = int64_t{value1_} * 256 + value2_;
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
        runtime::RaiseAbout(runtime::err::Overflow, "the value of " + Name());
    }
    return static_cast<int32_t>(value);
}

void cParam2Byte::SetValue(int32_t value) {
    value1_ = value / 256;
    value2_ = value % 256;
    SetChanged(true);
}
