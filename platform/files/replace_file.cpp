#include "platform/files/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/files/descriptor.h"
#include "platform/files/file_errors.h"

namespace files {
namespace {

bool WriteAll(int fd, std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) return false;
        if (put == 0) {
            errno = EIO;
            return false;
        }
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

// A new, unused file beside path, created with the given permissions (the umask applies). The
// descriptor is not inherited by programs started meanwhile.
int CreateSibling(const std::string& path, mode_t mode, std::string& name) {
    static std::atomic<unsigned> counter{0};
    const std::string folder = FolderOf(path);
    const size_t slash = path.rfind('/');
    const std::string leaf = path.substr(slash == std::string::npos ? 0 : slash + 1);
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

std::error_code ReplaceFileContent(const std::filesystem::path& native, std::string_view bytes) {
    const std::string path = native.string();
    if (path.empty() || path.back() == '/') return std::make_error_code(std::errc::is_a_directory);
    const std::string target = WriteTarget(path);
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode)) return std::make_error_code(std::errc::is_a_directory);
    if (exists && !S_ISREG(old.st_mode)) return std::make_error_code(std::errc::invalid_argument);
    const mode_t mode = exists ? (old.st_mode & 07777) : 0666;

    std::string temporary;
    Descriptor fd(CreateSibling(target, mode, temporary));
    if (fd.get() < 0) return LastSystemError();
    // An existing file's permissions exactly, not narrowed by the umask.
    bool ok = (!exists || ::fchmod(fd.get(), mode) == 0) && WriteAll(fd.get(), bytes) &&
              ::fsync(fd.get()) == 0;
    std::error_code error = ok ? std::error_code() : LastSystemError();
    if (!fd.Close() && ok) {
        ok = false;
        error = LastSystemError();
    }
    if (ok && ::rename(temporary.c_str(), target.c_str()) != 0) {
        ok = false;
        error = LastSystemError();
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        return error;
    }
    SyncFolder(target);
    return {};
}

}  // namespace files
