#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace lns {

// What an extension record's values hold: nothing, a whole number, a real or a text.
using ExtValue = std::variant<std::monostate, int64_t, double, std::string>;

// The longest text an extension value or description holds, in bytes.
inline constexpr size_t kMaxExtensionText = 65535;

// Raises err::BadValue, naming the fault, for a text that no extension record holds: longer
// than kMaxExtensionText, not UTF-8, or holding a NUL (binary data).
void CheckExtensionText(std::string_view text, std::string_view what);

// One stored value as the network database keeps it: the kind written beside it
// (0 none, 1 whole number, 2 real, 3 text), the storage class of the cell ("null", "integer",
// "real", "text", "blob") and the cell's bytes.
struct StoredExtValue {
    int64_t kind = 0;
    std::string_view storage;
    std::string_view bytes;
};

// Reads a stored value back. A cell that does not fit its kind (written by another program or
// an older layout), a text that CheckExtensionText refuses or an unknown kind raises
// err::BadValue; nothing else is ever raised.
ExtValue DecodeExtensionValue(const StoredExtValue& stored);

}  // namespace lns
