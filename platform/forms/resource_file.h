#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace forms {

// A file compiled into the program (torva_resource_files): its name and its bytes.
struct ResourceFile {
    std::string_view Name;
    std::span<const uint8_t> Bytes;
};

}  // namespace forms
