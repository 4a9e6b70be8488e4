#include "platform/files/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/files/file_errors.h"
#include "platform/files/paths.h"

namespace files {
namespace {

std::error_code LastSystemError() { return {errno, std::generic_category()}; }

// Writes all bytes to a descriptor, going on after partial writes and interruptions.
bool WriteAll(int fd, const std::vector<uint8_t>& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

bool Exists(std::string_view path) {
    std::error_code ignored;
    const auto status = std::filesystem::status(ToNativePath(path), ignored);
    return std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

runtime::DateTime LastModified(std::string_view path) {
    const auto native = ToNativePath(path);
    struct stat info {};
    if (stat(native.c_str(), &info) != 0) RaiseFileError("read the date of", native, LastSystemError());
    std::tm local{};
    localtime_r(&info.st_mtim.tv_sec, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
            local.tm_min,         local.tm_sec,     static_cast<int>(info.st_mtim.tv_nsec / 1000000)};
}

std::vector<uint8_t> ReadBytes(std::string_view path) {
    const auto native = ToNativePath(path);
    std::error_code error;
    if (std::filesystem::is_directory(native, error)) {
        RaiseFileError("read", native, std::make_error_code(std::errc::is_a_directory));
    }
    std::ifstream in(native, std::ios::binary);
    if (!in) RaiseFileError("read", native, LastSystemError());
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) RaiseFileError("read", native, std::make_error_code(std::errc::io_error));
    return bytes;
}

void WriteBytes(std::string_view path, const std::vector<uint8_t>& bytes) {
    const auto native = ToNativePath(path);
    std::string temp = native.string() + ".XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0) RaiseFileError("write", native, LastSystemError());
    const bool written = WriteAll(fd, bytes) && fsync(fd) == 0;
    const std::error_code write_error = LastSystemError();
    close(fd);
    if (!written) {
        unlink(temp.c_str());
        RaiseFileError("write", native, write_error);
    }
    // mkstemp makes the file private; give it the mode an ordinary new file would have.
    const mode_t mask = umask(0);
    umask(mask);
    chmod(temp.c_str(), 0666 & ~mask);
    if (rename(temp.c_str(), native.c_str()) != 0) {
        const std::error_code rename_error = LastSystemError();
        unlink(temp.c_str());
        RaiseFileError("write", native, rename_error);
    }
}

void Delete(std::string_view path) {
    const auto native = ToNativePath(path);
    std::error_code error;
    if (std::filesystem::is_directory(native, error)) {
        RaiseFileError("delete", native, std::make_error_code(std::errc::is_a_directory));
    }
    if (unlink(native.c_str()) != 0) RaiseFileError("delete", native, LastSystemError());
}

}  // namespace files
