/*
 * Takes an flock on an open descriptor of the folder itself, polling with LOCK_NB until a deadline
 * instead of blocking. The descriptor stays in fd_ while the lock is held. Take first drops any
 * lock the object held, and Release and the destructor close the descriptor.
 */
#include "platform/files/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>

#include "platform/files/file_errors.h"

namespace files {

FolderLock::~FolderLock() { Release(); }

void FolderLock::Release() {
    if (fd_ < 0) return;
    ::close(fd_);  // closing the last descriptor of the open file releases the lock
    fd_ = -1;
}

std::error_code FolderLock::Take(const std::filesystem::path& folder, Kind kind,
                                 std::chrono::milliseconds wait) {
    Release();
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return LastSystemError();
    const int operation = (kind == Kind::Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB;
    // A wait of zero still makes one attempt before the deadline is checked.
    const auto deadline = std::chrono::steady_clock::now() + wait;
    auto pause = std::chrono::milliseconds(1);
    for (;;) {
        if (::flock(fd, operation) == 0) {
            fd_ = fd;
            return {};
        }
        const int reason = errno;
        // An interrupted call is retried like a held lock, and any other error ends the wait at
        // once.
        if (reason != EWOULDBLOCK && reason != EINTR) {
            ::close(fd);
            return {reason, std::generic_category()};
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            ::close(fd);
            return std::make_error_code(std::errc::resource_unavailable_try_again);
        }
        // Short pauses first, since a writer holds the lock for a moment only.
        std::this_thread::sleep_for(pause);
        // Pauses run 1, 2, 4, 8, 16, 32 ms, then stay at 50 ms.
        pause = std::min(pause * 2, std::chrono::milliseconds(50));
    }
}

}  // namespace files
