#include "platform/profile/file_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>

namespace profile {
namespace {

// Closes the descriptor on every way out.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    // Closes now, so that a failure of the close (a full disk on some file systems) is seen.
    bool Close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

  private:
    int fd_;
};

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

bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        done += static_cast<size_t>(put);
    }
    return true;
}

// The file a write replaces: through a symbolic link to its target, so the link survives.
std::string WriteTarget(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// A new, unused file beside path, created with the given permissions (the umask applies).
int CreateSibling(const std::string& path, mode_t mode, std::string& name) {
    static std::atomic<unsigned> counter{0};
    const std::string folder = FolderOf(path);
    const std::string leaf =
        path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        timespec now{};
        ::clock_gettime(CLOCK_REALTIME, &now);
        name = folder + "/." + leaf + "." + std::to_string(::getpid()) + "." +
               std::to_string(counter.fetch_add(1)) + "." + std::to_string(now.tv_nsec) + ".tmp";
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

void SyncFolder(const std::string& path) {
    const int fd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);  // best effort: the rename is done either way
    ::close(fd);
}

}  // namespace

std::string OpenPath(const std::string& file) {
    std::string path = file;
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

FileContent ReadFile(const std::string& path) {
    FileContent content;
    Descriptor fd(::open(path.c_str(),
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
    if (path.empty() || path.back() == '/') return false;  // names a folder, not a file
    const std::string target = WriteTarget(path);
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode)) return false;
    const mode_t mode = exists ? (old.st_mode & 07777) : 0666;

    std::string temporary;
    Descriptor fd(CreateSibling(target, mode, temporary));
    if (fd.get() < 0) return false;
    // An existing file's permissions exactly, not narrowed by the umask.
    bool ok = (!exists || ::fchmod(fd.get(), mode) == 0) && WriteAll(fd.get(), bytes) &&
              ::fsync(fd.get()) == 0;
    ok = fd.Close() && ok;
    if (ok) ok = ::rename(temporary.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    SyncFolder(target);
    return true;
}

}  // namespace profile
