// Device interface files come from device makers and are imported as they are: any text must end
// in a template description or an XifError, never in a crash or a huge allocation.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/lns/xif_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        lns::ParseXif(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const lns::XifError&) {
    }
    return 0;
}
