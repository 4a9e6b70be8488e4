#pragma once

#include <filesystem>

namespace runtime {

// The folder of the library or program whose code holds `address`: where the modules that
// are installed with it stand. Empty when it cannot be told.
std::filesystem::path FolderHolding(const void* address);

// The module `file` that is installed with the code at `address`: beside it (a library of the
// installed form), else in the installed libraries' folder as seen from a program in
// <prefix>/bin, else `built` (where this build made it; may be null). Never looked up on a search
// path that the environment can change. Where none exists, the place beside, so that a failure
// to load names it.
std::filesystem::path ModuleFile(const void* address, const std::filesystem::path& file, const char* built);

}  // namespace runtime
