#pragma once

#include <cstdint>
#include <string>

namespace lns {

// The text of a device state code, as a network tool shows it. German when `german` is true.
// A code without a text of its own gives "Unknown state" (or "Unbekannter Status") and the code.
std::string DeviceStateText(int16_t state, bool german = false);

}  // namespace lns
