/*
 * Checks text bound for extension records and turns stored cells back into ExtValue, checking that
 * each cell's storage class matches the kind written beside it. Every refusal goes through Fail
 * with err::BadValue.
 */
#include "platform/lns/extension_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/lns/errors.h"
#include "platform/runtime/text_encoding.h"

namespace lns {

namespace {

[[noreturn]] void Refuse(const std::string& why) {
    Fail(err::BadValue, "The extension record's value " + why);
}

int64_t WholeNumber(std::string_view bytes) {
    int64_t value = 0;
    const auto* end = bytes.data() + bytes.size();
    const auto [ptr, ec] = std::from_chars(bytes.data(), end, value);
    // from_chars must consume every byte: "12x" stops early and an empty text gives nothing, so
    // both are refused, as is a value beyond the int64 range, which sets ec.
    if (bytes.empty() || ec != std::errc() || ptr != end) {
        Refuse("is marked as a whole number but is not one");
    }
    return value;
}

double RealNumber(std::string_view bytes) {
    // strtod needs a terminated text; a stored real is short.
    if (bytes.empty() || bytes.size() > 64) Refuse("is marked as a number but is not one");
    const std::string text(bytes);
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // strtod stopping before the end, or giving an infinity or NaN such as "1e999", means the cell
    // does not hold a usable real.
    if (end != text.c_str() + text.size() || !std::isfinite(value)) {
        Refuse("is marked as a number but is not one");
    }
    return value;
}

}  // namespace

void CheckExtensionText(std::string_view text, std::string_view what) {
    const std::string name(what);
    if (text.size() > kMaxExtensionText) {
        Fail(err::BadValue, "The extension record's " + name + " is longer than " +
                                std::to_string(kMaxExtensionText) + " bytes");
    }
    // A NUL is tested separately because it is valid UTF-8 yet marks binary data.
    if (text.find('\0') != std::string_view::npos || !runtime::IsValidUtf8(text)) {
        Fail(err::BadValue, "The extension record's " + name + " holds binary data, not text");
    }
}

ExtValue DecodeExtensionValue(const StoredExtValue& stored) {
    if (stored.storage == "blob") Refuse("holds binary data, not text or a number");
    switch (stored.kind) {
        case 0:
            if (stored.storage != "null") Refuse("holds data but is marked as empty");
            return std::monostate{};
        case 1:
            if (stored.storage != "integer") Refuse("is marked as a whole number but is not one");
            return WholeNumber(stored.bytes);
        case 2:
            // Kind 2 also accepts an integer storage class; its bytes still parse as a real, e.g.
            // "3" gives 3.0.
            if (stored.storage != "real" && stored.storage != "integer") {
                Refuse("is marked as a number but is not one");
            }
            return RealNumber(stored.bytes);
        case 3:
            if (stored.storage != "text") Refuse("is marked as text but is not");
            // Stored text passes the same check as written text, so a cell that is too long or is
            // not UTF-8 is refused on reading too.
            CheckExtensionText(stored.bytes, "value");
            return std::string(stored.bytes);
        default:
            Refuse("has a layout this version does not know (kind " + std::to_string(stored.kind) +
                   ")");
    }
}

}  // namespace lns
