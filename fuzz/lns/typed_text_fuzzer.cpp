// Typed value texts come from lnsnet's command line and from the monitor events of variables of
// the TYPED format. A text must parse to exactly the type's bytes or refuse, and the text of
// those bytes must parse back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/lns/typed_format.h"
#include "platform/runtime/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    // A structured type, a scaled signed one, an enumeration and a plain count.
    constexpr int32_t kTypes[] = {95, 105, 109, 8};
    const auto* type = lns::StandardTypeNode(kTypes[data[0] % 4]);
    if (type == nullptr) std::abort();
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    try {
        const auto bytes = lns::ParseTyped(text, *type);
        if (bytes.size() != static_cast<size_t>(type->ByteLength)) std::abort();
        if (lns::ParseTyped(lns::FormatTyped(bytes, *type), *type) != bytes) std::abort();
    } catch (const runtime::AutomationError&) {
    }
    return 0;
}
