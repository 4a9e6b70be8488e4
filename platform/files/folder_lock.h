#pragma once

#include <chrono>
#include <filesystem>
#include <system_error>

namespace files {

// An advisory lock on a folder, shared by every process that takes it the same way: writers
// that read, change and replace a file of the folder hold it exclusively from the read to the
// rename, so that no two of them start from the same old content. Released with the object
// (and by the kernel when the process ends, however it ends).
class FolderLock {
public:
    enum class Kind { Shared, Exclusive };

    FolderLock() = default;
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Waits up to `wait` for the lock. An error when the folder cannot be opened, or
    // std::errc::resource_unavailable_try_again when another process held the lock all along.
    std::error_code Take(const std::filesystem::path& folder, Kind kind,
                         std::chrono::milliseconds wait);
    bool held() const { return fd_ >= 0; }
    void Release();

private:
    int fd_ = -1;
};

}  // namespace files
