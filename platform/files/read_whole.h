#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <system_error>

namespace files {

// The whole content of a file into `bytes`, for readers of outside files: a read error is an
// error, never an early end, and a file (or device, or pipe) that gives more than `most` bytes
// is std::errc::file_too_large. A folder is std::errc::is_a_directory.
std::error_code ReadWhole(const std::filesystem::path& native, size_t most, std::string& bytes);

}  // namespace files
