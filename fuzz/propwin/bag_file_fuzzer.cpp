// The container's file of property bags is read from disk: any bytes must parse or end in error
// 13, and what parses must be written back so that it reads the same again.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "controls/propwin/host/bag_file.h"
#include "platform/runtime/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const auto bags = propwin_host::ParseBagFile(text);
        const std::string written = propwin_host::BagFileText(bags);
        if (propwin_host::BagFileText(propwin_host::ParseBagFile(written)) != written) __builtin_trap();
    } catch (const runtime::AutomationError& e) {
        if (e.Number != runtime::err::TypeMismatch) __builtin_trap();
    }
    return 0;
}
