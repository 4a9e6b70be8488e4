#pragma once

#include <filesystem>

namespace runtime {

// The folder of the library or program whose code holds `address`: where the modules that
// are installed with it stand. Empty when it cannot be told.
std::filesystem::path FolderHolding(const void* address);

}  // namespace runtime
