#include "platform/profile/file_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/descriptor.h"
#include "platform/files/paths.h"
#include "platform/files/replace_file.h"

namespace profile {
namespace {

// Read straight into the text: for a file that kept the size it had, one read for the content
// and one that finds its end. A file that grew meanwhile is read to its end all the same.
bool ReadAll(int fd, std::string& bytes, size_t expected) {
    bytes.resize(expected + 1);
    size_t filled = 0;
    for (;;) {
        if (filled == bytes.size()) bytes.resize(bytes.size() * 2);
        const ssize_t got = ::read(fd, bytes.data() + filled, bytes.size() - filled);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) break;
        filled += static_cast<size_t>(got);
    }
    bytes.resize(filled);
    return true;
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
