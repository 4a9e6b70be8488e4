#include "platform/profile/change_watch.h"

#include <limits.h>
#include <linux/magic.h>
#include <pthread.h>
#include <stdlib.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace profile {

namespace {

// A child shares its parent's instance, so the two would take each other's events: after a
// fork every instance is dropped and made anew.
std::atomic<unsigned> fork_generation{0};

unsigned ForkGeneration() {
    static const int hooked = pthread_atfork(nullptr, nullptr, [] { ++fork_generation; });
    (void)hooked;
    return fork_generation.load(std::memory_order_relaxed);
}

constexpr unsigned kFolderEvents =
    IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;
constexpr unsigned kSelfEvents = IN_DELETE_SELF | IN_MOVE_SELF;

// File systems on which every change is made by this kernel, so that it reports them all.
bool LocalFileSystem(const std::string& folder) {
    struct statfs info {};
    if (::statfs(folder.c_str(), &info) != 0) return false;
    switch (static_cast<unsigned long>(info.f_type)) {
        case EXT4_SUPER_MAGIC:  // also ext2 and ext3
        case XFS_SUPER_MAGIC:
        case BTRFS_SUPER_MAGIC:
        case TMPFS_MAGIC:
        case OVERLAYFS_SUPER_MAGIC:
        case F2FS_SUPER_MAGIC:
            return true;
        default:
            return false;
    }
}

// True when the folder is reached without symbolic links, so that it stays what a later
// look-up of the same path finds for as long as no folder on the way is moved or deleted.
bool CanonicalFolder(const std::string& folder) {
    char resolved[PATH_MAX];
    return ::realpath(folder.c_str(), resolved) != nullptr && folder == resolved;
}

std::string FolderOf(const std::string& path) {
    const auto cut = path.find_last_of('/');
    if (cut == std::string::npos || cut == 0) return "/";
    return path.substr(0, cut);
}

}  // namespace

ChangeWatch::ChangeWatch() : generation_(ForkGeneration()) {}

ChangeWatch::~ChangeWatch() {
    if (fd_ >= 0) ::close(fd_);
}

bool ChangeWatch::Open() {
    if (fd_ >= 0) return true;
    if (broken_) return false;
    fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ < 0) broken_ = true;
    return fd_ >= 0;
}

void ChangeWatch::Reset() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    folders_.clear();
    files_.clear();
}

int ChangeWatch::AddWatch(const std::string& folder, unsigned mask) {
    const int wd = ::inotify_add_watch(fd_, folder.c_str(), mask | IN_ONLYDIR | IN_MASK_ADD);
    if (wd >= 0) folders_.try_emplace(wd, folder);
    return wd;
}

bool ChangeWatch::Watch(const std::string& path) {
    if (path.empty() || path[0] != '/' || !Open()) return false;
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_nlink != 1) {
        return false;
    }
    const std::string folder = FolderOf(path);
    if (!CanonicalFolder(folder) || !LocalFileSystem(folder)) return false;
    if (AddWatch(folder, kFolderEvents | kSelfEvents) < 0) return false;
    for (std::string above = folder; above != "/";) {
        above = FolderOf(above);
        if (AddWatch(above, kSelfEvents) < 0) return false;
    }
    files_[folder].insert(path.substr(folder == "/" ? 1 : folder.size() + 1));
    return true;
}

void ChangeWatch::Collect(const std::function<void(const std::string& path)>& changed,
                          const std::function<void()>& everything) {
    if (const unsigned generation = ForkGeneration(); generation != generation_) {
        generation_ = generation;
        Reset();
        everything();
        return;
    }
    if (fd_ < 0) return;
    alignas(inotify_event) char buffer[16 * 1024];
    while (true) {
        const ssize_t size = ::read(fd_, buffer, sizeof buffer);
        if (size <= 0) {
            if (size < 0 && errno == EINTR) continue;
            if (size < 0 && errno != EAGAIN) {
                Reset();
                everything();
            }
            return;
        }
        for (ssize_t at = 0; at < size;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            const auto folder = folders_.find(event->wd);
            if ((event->mask & (IN_Q_OVERFLOW | IN_IGNORED | kSelfEvents)) != 0 ||
                folder == folders_.end()) {
                // The system lost track, or a folder on the way went: start again.
                Reset();
                everything();
                return;
            }
            if (event->len == 0) continue;
            const auto names = files_.find(folder->second);
            if (names == files_.end()) continue;
            const std::string name(event->name);
            if (names->second.erase(name) == 0) continue;
            changed(folder->second == "/" ? "/" + name : folder->second + "/" + name);
        }
    }
}

}  // namespace profile
