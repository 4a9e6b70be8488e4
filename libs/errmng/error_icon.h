#pragma once

#include <cstdint>
#include <vector>

namespace errmng {

// The picture the error dialog shows beside its message.
const std::vector<uint8_t>& ErrorIconPng();

}  // namespace errmng
