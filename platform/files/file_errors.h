#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

namespace files {

// Run-time error numbers of file access beside runtime::err::FileNotFound (53).
inline constexpr int32_t kPathFileAccessError = 75;
inline constexpr int32_t kPathNotFound = 76;

// Raises the error that fits the system's reason, with a text naming what was done to which
// path: 76 when the path's folder is missing, 53 when only the file is, 75 otherwise.
[[noreturn]] void RaiseFileError(const std::string& action, const std::filesystem::path& path,
                                 std::error_code reason);

}  // namespace files
