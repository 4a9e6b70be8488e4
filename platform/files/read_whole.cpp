/*
 * Reads a file through one descriptor in 64 KiB chunks until read returns zero. fstat on that same
 * descriptor rejects a folder before any read.
 */
#include "platform/files/read_whole.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/descriptor.h"
#include "platform/files/file_errors.h"

namespace files {

std::error_code ReadWhole(const std::filesystem::path& native, size_t most, std::string& bytes) {
    bytes.clear();
    Descriptor fd(::open(native.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) return LastSystemError();
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) return LastSystemError();
    if (S_ISDIR(info.st_mode)) return std::make_error_code(std::errc::is_a_directory);
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return LastSystemError();
        if (got == 0) return {};
        // The check comes before the append, so bytes never holds more than most. With most 100
        // and 80 bytes held, a read of 30 fails and the partial content is cleared.
        if (bytes.size() + static_cast<size_t>(got) > most) {
            bytes.clear();
            return std::make_error_code(std::errc::file_too_large);
        }
        bytes.append(buffer, static_cast<size_t>(got));
    }
}

}  // namespace files
