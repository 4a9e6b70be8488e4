// Extension record values come back from a database that other programs write too: any kind
// number, any storage class, any bytes. The reader must give a value that keeps the record's
// promises or a clear refusal (err::BadValue), nothing else.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/lns/errors.h"
#include "platform/lns/extension_text.h"
#include "platform/runtime/text_encoding.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    static constexpr std::string_view kStorage[] = {"null", "integer", "real", "text", "blob"};
    const int64_t kind = static_cast<int8_t>(data[0]);
    const std::string_view storage = kStorage[data[1] % 5];
    const std::string_view bytes(reinterpret_cast<const char*>(data + 2), size - 2);
    try {
        const lns::ExtValue value = lns::DecodeExtensionValue({kind, storage, bytes});
        if (const auto* text = std::get_if<std::string>(&value)) {
            if (*text != bytes || text->size() > lns::kMaxExtensionText ||
                text->find('\0') != std::string::npos || !runtime::IsValidUtf8(*text)) {
                std::abort();
            }
        }
        if (std::holds_alternative<int64_t>(value) &&
            std::to_string(std::get<int64_t>(value)) != bytes && bytes.front() != '+' &&
            bytes.substr(0, 2) != "-0" && bytes.front() != '0') {
            std::abort();
        }
    } catch (const runtime::AutomationError& e) {
        if (e.Number != lns::err::BadValue || e.Description.empty()) std::abort();
    }
    return 0;
}
