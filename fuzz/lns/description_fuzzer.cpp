// The description reader takes files written by hand: any text must end in a description or a
// DescriptionError, never in a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/lns/description.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        lns::ParseDescription(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const lns::DescriptionError&) {
    }
    return 0;
}
