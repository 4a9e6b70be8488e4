#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/runtime/errors.h"

namespace files {

inline constexpr int32_t kPathFileAccessError = runtime::err::PathFileAccessError;
inline constexpr int32_t kPathNotFound = runtime::err::PathNotFound;

// Raises the error that fits the system's reason, with a text naming what was done to which
// path: 76 when the path's folder is missing, 53 when only the file is, 75 otherwise.
[[noreturn]] void RaiseFileError(const std::string& action, const std::filesystem::path& path,
                                 std::error_code reason);

// The reason the last system call of this thread failed (errno).
std::error_code LastSystemError();

}  // namespace files
