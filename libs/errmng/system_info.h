#pragma once

#include <optional>
#include <string>

namespace errmng {

// What the protocol reports of the operating system it runs on.
struct SystemInfo {
    std::string Platform;  // the system's name
    std::string Version;   // its release
    std::string Build;     // the build text of that release
};

// The running system, or what SetSystemInfo put in its place.
SystemInfo CurrentSystemInfo();

// Fixes what CurrentSystemInfo reports (tests need a protocol that does not depend on the host);
// nullopt returns to the running system.
void SetSystemInfo(std::optional<SystemInfo> fixed);

}  // namespace errmng
