#include "platform/profile/file_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/descriptor.h"
#include "platform/files/paths.h"
#include "platform/files/replace_file.h"

namespace profile {
namespace {

bool ReadAll(int fd, std::string& bytes, size_t expected) {
    bytes.clear();
    bytes.reserve(expected);
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) return true;
        bytes.append(buffer, static_cast<size_t>(got));
    }
}

}  // namespace

std::string OpenPath(const std::string& file) { return files::ToNativePath(file).string(); }

FileContent ReadFile(const std::string& path) {
    FileContent content;
    files::Descriptor fd(::open(path.c_str(),
                         O_RDONLY | O_CLOEXEC | O_NONBLOCK));  // a FIFO must not block the reader
    if (fd.get() < 0) {
        content.status =
            (errno == ENOENT || errno == ENOTDIR) ? ReadStatus::Missing : ReadStatus::Failed;
        return content;
    }
    if (::fstat(fd.get(), &content.info) != 0 || !S_ISREG(content.info.st_mode) ||
        !ReadAll(fd.get(), content.bytes, static_cast<size_t>(content.info.st_size))) {
        content.status = ReadStatus::Failed;
        content.bytes.clear();
        return content;
    }
    content.status = ReadStatus::Ok;
    return content;
}

bool ReplaceFile(const std::string& path, const std::string& bytes) {
    return !files::ReplaceFileContent(path, bytes);
}

}  // namespace profile
