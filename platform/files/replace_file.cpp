#include "platform/files/replace_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files/change_counter.h"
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

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Whether a symbolic link may be followed by a writer. Anyone may plant a link in a folder
// others can write (a shared, sticky one), and following it would let the writer replace a
// file the planter could not touch; there, only a link that belongs to the user or to the
// folder's owner is followed. The kernel applies this rule when it follows links itself; a
// rename does not follow the last link, so the writer resolves it here and applies the rule
// to every step.
std::error_code CheckLink(const std::string& link, const struct stat& info) {
    struct stat folder {};
    if (::stat(FolderOf(link).c_str(), &folder) != 0) return LastSystemError();
    if ((folder.st_mode & (S_IWGRP | S_IWOTH)) == 0) return {};
    if (info.st_uid == ::geteuid() || info.st_uid == folder.st_uid) return {};
    return std::make_error_code(std::errc::permission_denied);
}

// The file a write replaces: through symbolic links to their target, so the links survive.
std::error_code WriteTarget(const std::string& path, std::string& target) {
    constexpr int kMostLinks = 40;
    target = path;
    for (int followed = 0; followed <= kMostLinks; ++followed) {
        struct stat info {};
        if (::lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return {};
        if (const std::error_code refused = CheckLink(target, info)) return refused;
        char text[PATH_MAX];
        const ssize_t length = ::readlink(target.c_str(), text, sizeof text);
        if (length < 0) return LastSystemError();
        if (static_cast<size_t>(length) >= sizeof text) {
            return std::make_error_code(std::errc::filename_too_long);
        }
        const std::string next(text, static_cast<size_t>(length));
        target = next.starts_with('/') ? next : FolderOf(target) + "/" + next;
    }
    return std::make_error_code(std::errc::too_many_symbolic_link_levels);
}

bool AllDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The process that wrote a temporary copy of `leaf` named as CreateSibling names them; nothing
// for any other name.
std::optional<pid_t> WriterOfCopy(std::string_view name, std::string_view leaf) {
    constexpr std::string_view kEnding = ".tmp";
    if (!name.starts_with('.') || !name.ends_with(kEnding)) return std::nullopt;
    name = name.substr(1, name.size() - 1 - kEnding.size());
    if (!name.starts_with(leaf) || name.size() <= leaf.size() || name[leaf.size()] != '.') {
        return std::nullopt;
    }
    name.remove_prefix(leaf.size() + 1);
    std::string_view parts[3];
    for (int i = 0; i < 3; ++i) {
        const size_t dot = i < 2 ? name.find('.') : name.size();
        if (dot == std::string_view::npos) return std::nullopt;
        parts[i] = name.substr(0, dot);
        if (!AllDigits(parts[i])) return std::nullopt;
        name.remove_prefix(i < 2 ? dot + 1 : dot);
    }
    if (parts[0].size() > 9) return std::nullopt;
    return static_cast<pid_t>(std::stol(std::string(parts[0])));
}

// A write killed between creating its copy and the rename leaves the copy behind; the next
// write of the file takes away those whose writer is gone (or that are far too old to belong
// to a write still running, should the process number have been given out again).
void RemoveStaleCopies(const std::string& target) {
    const std::string folder = FolderOf(target);
    const size_t slash = target.rfind('/');
    const std::string leaf = target.substr(slash == std::string::npos ? 0 : slash + 1);
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return;
    const time_t now = ::time(nullptr);
    constexpr time_t kOldSeconds = 3600;
    while (const dirent* entry = ::readdir(dir)) {
        const auto writer = WriterOfCopy(entry->d_name, leaf);
        if (!writer) continue;
        const std::string copy = folder + "/" + entry->d_name;
        struct stat info {};
        if (::lstat(copy.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        const bool gone = ::kill(*writer, 0) != 0 && errno == ESRCH;
        if (gone || now - info.st_mtime > kOldSeconds) ::unlink(copy.c_str());
    }
    ::closedir(dir);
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
    std::string target;
    if (const std::error_code refused = WriteTarget(path, target)) return refused;
    RemoveStaleCopies(target);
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
    ChangeCounter::Instance().Bump();
    return {};
}

}  // namespace files
