#pragma once

#include <filesystem>

namespace runtime {

// The folder of the library or program whose code holds `address`: where the modules that
// are installed with it stand. Empty when it cannot be told.
std::filesystem::path FolderHolding(const void* address);

// Where this system's modules are installed, as seen from the folder of its installed programs
// (<prefix>/bin -> <prefix>/lib/torva).
extern const char* const kModulesFromPrograms;

// The module `file` that is installed with the code in `folder` (FolderHolding): beside it (a
// library of the installed form), else in the installed modules' folder as seen from a program
// in <prefix>/bin, else `built` (where this build made it; may be null). Never looked up on a
// search path that the environment can change. Where none exists, the place beside, so that a
// failure to load names it; with no folder (it cannot be told), `built` or an empty path.
std::filesystem::path ModuleFile(const std::filesystem::path& folder,
                                 const std::filesystem::path& file, const char* built);

}  // namespace runtime
