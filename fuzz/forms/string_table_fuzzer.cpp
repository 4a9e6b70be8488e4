// String-table files are written by hand: any text must give sorted unique entries or error 5.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/forms/string_table.h"
#include "platform/runtime/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        const auto entries =
            forms::ParseStringTable(std::string_view(reinterpret_cast<const char*>(data), size));
        for (std::size_t i = 1; i < entries.size(); ++i)
            if (entries[i - 1].first >= entries[i].first) __builtin_trap();
        for (const auto& [id, text] : entries)
            if (id < 0 || id > 65535) __builtin_trap();
    } catch (const runtime::AutomationError& e) {
        if (e.Number != runtime::err::InvalidCall) __builtin_trap();
    }
    return 0;
}
