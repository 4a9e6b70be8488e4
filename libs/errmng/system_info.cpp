#include "libs/errmng/system_info.h"

#include <sys/utsname.h>

#include "libs/errmng/VQ_ErrMng.h"

namespace errmng {

namespace {

std::optional<SystemInfo>& FixedInfo() {
    static std::optional<SystemInfo> fixed;
    return fixed;
}

// The system fills fixed-size fields; the text is what stands before the first NUL.
template <size_t N>
std::string Field(const char (&field)[N]) {
    return VQ_ErrMng::CutAtNul(std::string(field, N));
}

}  // namespace

SystemInfo CurrentSystemInfo() {
    if (FixedInfo()) return *FixedInfo();
    utsname name{};
    if (uname(&name) != 0) return {};
    return {Field(name.sysname), Field(name.release), Field(name.version)};
}

void SetSystemInfo(std::optional<SystemInfo> fixed) {
    FixedInfo() = std::move(fixed);
}

}  // namespace errmng
