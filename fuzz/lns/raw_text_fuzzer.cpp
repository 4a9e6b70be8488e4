// Value texts come from plug-ins, files and the command line. Each format must parse to exactly
// the bytes asked for or refuse, and what it parses must print back to a text that parses to
// the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/lns/value_format.h"
#include "platform/runtime/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    const auto format = static_cast<lns::ValueFormat>(data[0] % 5);
    const int32_t element = 1 + data[1] % 8;
    const int32_t length = element * (1 + data[2] % 4);
    const std::string_view text(reinterpret_cast<const char*>(data + 3), size - 3);
    try {
        const auto raw = lns::ParseRaw(text);
        if (lns::ParseRaw(lns::FormatRaw(raw)) != raw) std::abort();
    } catch (const runtime::AutomationError&) {
    }
    try {
        const auto bytes = lns::ParseBytes(text, element, length, format);
        if (bytes.size() != static_cast<size_t>(length)) std::abort();
        const auto back = lns::FormatBytes(bytes, element, format);
        // Text stops at the first NUL, so only the other formats must give the same bytes back.
        if (format != lns::ValueFormat::Text &&
            lns::ParseBytes(back, element, length, format) != bytes) {
            std::abort();
        }
    } catch (const runtime::AutomationError&) {
    }
    return 0;
}
