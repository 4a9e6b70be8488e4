#pragma once

#include <sys/stat.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/profile/change_watch.h"
#include "platform/profile/profile_data.h"

namespace profile {

// One parsed copy of each file per process. A write through our own file functions, in any
// process, moves the shared change count (files::ChangeCounter), and a read that finds the count
// where it was at the file's last check, less than kOutsideCheckInterval ago, answers from
// memory without a system call; so a write of ours is seen at the next read, and a change by
// another program (a text editor) within that interval. The checks below are made when the
// count moved, when the interval passed, or on every read when there is no shared count.
// Files the change watch can follow are answered from memory until it reports a change, which
// costs one system call per check for all of them; the watch begins at a file's first re-check.
// For any other file every read asks the file system whether it changed (size, times to the
// nanosecond, inode); because two writes within one timestamp tick can leave the same size and
// times, a file whose times are within kTimestampSlack of the last read has its bytes compared
// as well, and only an older, unchanged file is answered from memory without touching its
// content.
class ProfileCache {
  public:
    static constexpr int64_t kTimestampSlackNs = 2'000'000'000;
    static constexpr std::chrono::milliseconds kOutsideCheckInterval{100};

    static ProfileCache& Instance();

    // The file's content; an empty one when the file is missing or cannot be read.
    std::shared_ptr<const ProfileData> Get(std::string_view path);

    // The next read of path looks at the file itself, even within the outside check interval.
    void Recheck(std::string_view path);

    void Forget(const std::string& path);
    void Clear();

    // How many times a file was parsed since the process started.
    uint64_t ParseCount() const;

    // How long a change by another program may go unseen (kOutsideCheckInterval unless set);
    // zero checks the file at every read.
    void SetOutsideCheckInterval(std::chrono::nanoseconds interval);

  private:
    struct Signature {
        uint64_t device = 0, inode = 0;
        int64_t size = 0, mtime_ns = 0, ctime_ns = 0;
        bool operator==(const Signature&) const = default;
    };
    struct Entry {
        Signature signature;
        bool watched = false;      // the change watch reports every change of the file
        bool unwatchable = false;  // the watch refused this file as it is now
        bool settled = false;  // the content was read long enough after the last change
        std::string bytes;     // kept until settled, for the content comparison
        std::shared_ptr<const ProfileData> data;
        // The shared change count before the last check of the file, and that check's time
        // on the monotonic clock.
        std::optional<uint64_t> count;
        int64_t checked_at_ns = 0;
    };

    static Signature SignatureOf(const struct stat& info);
    static bool Settled(const Signature& signature, int64_t read_at_ns);

    std::shared_ptr<const ProfileData> Check(const std::string& path);
    // Reads and parses the file; `watched` tells whether the watch began before the read.
    std::shared_ptr<const ProfileData> Load(const std::string& path, int64_t now_ns,
                                            bool watched);

    // Drops the entries of files that changed since the last read.
    void CollectChanges();

    mutable std::mutex mutex_;
    ChangeWatch watch_;
    // Looked up by the caller's view of the path, without a copy of it.
    struct PathHash {
        using is_transparent = void;
        size_t operator()(std::string_view path) const {
            return std::hash<std::string_view>()(path);
        }
    };
    std::unordered_map<std::string, Entry, PathHash, std::equal_to<>> entries_;
    uint64_t parses_ = 0;
    int64_t outside_check_interval_ns_ =
        std::chrono::nanoseconds(kOutsideCheckInterval).count();
};

}  // namespace profile
