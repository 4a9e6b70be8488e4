/*
 * Gives the runtime's file calls. Each converts its path with ToNativePath, then stats, reads,
 * replaces or unlinks the file, and raises through RaiseFileError on failure. Writes and deletes
 * bump the shared ChangeCounter only after the file has changed, so a reader holding an older
 * count sees the change.
 */
#include "platform/files/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <filesystem>
#include <string>

#include "platform/files/change_counter.h"
#include "platform/files/file_errors.h"
#include "platform/files/paths.h"
#include "platform/files/read_whole.h"
#include "platform/files/replace_file.h"

namespace files {

bool Exists(std::string_view path) {
    std::error_code ignored;
    const auto status = std::filesystem::status(ToNativePath(path), ignored);
    // A folder at the path answers false, and an error from status (no permission, for instance)
    // counts as nothing there.
    return std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

runtime::DateTime LastModified(std::string_view path) {
    const auto native = ToNativePath(path);
    struct stat info {};
    if (stat(native.c_str(), &info) != 0) RaiseFileError("read the date of", native, LastSystemError());
    std::tm local{};
    // st_mtim carries nanoseconds, and dividing by 1000000 keeps milliseconds: 123456789 ns gives
    // 123.
    localtime_r(&info.st_mtim.tv_sec, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
            local.tm_min,         local.tm_sec,     static_cast<int>(info.st_mtim.tv_nsec / 1000000)};
}

std::vector<uint8_t> ReadBytes(std::string_view path) {
    const auto native = ToNativePath(path);
    std::string bytes;
    // A read error is reported, never taken for the end of the file.
    if (const std::error_code error = ReadWhole(native, bytes.max_size(), bytes)) {
        RaiseFileError("read", native, error);
    }
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

void WriteBytes(std::string_view path, const std::vector<uint8_t>& bytes) {
    const auto native = ToNativePath(path);
    const std::string_view content(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (const std::error_code error = ReplaceFileContent(native, content)) {
        RaiseFileError("write", native, error);
    }
}

void Delete(std::string_view path) {
    const auto native = ToNativePath(path);
    std::error_code error;
    // An error from is_directory leaves the answer false, so unlink then reports the real reason.
    if (std::filesystem::is_directory(native, error)) {
        RaiseFileError("delete", native, std::make_error_code(std::errc::is_a_directory));
    }
    if (unlink(native.c_str()) != 0) RaiseFileError("delete", native, LastSystemError());
    // Reached only after a successful unlink, since every failure before it raises.
    ChangeCounter::Instance().Bump();
}

}  // namespace files
