#include "platform/profile/file_cache.h"

#include <algorithm>
#include <ctime>

#include "platform/files/change_counter.h"
#include "platform/profile/file_io.h"

namespace profile {
namespace {

int64_t NanosecondsOf(const timespec& time) {
    return static_cast<int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

// File times come from the wall clock, so recency is judged on it too.
int64_t WallClockNs() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return NanosecondsOf(now);
}

std::shared_ptr<const ProfileData> EmptyData() {
    static const auto empty = std::make_shared<const ProfileData>();
    return empty;
}

// The coarse clock is read without a system call and at a fraction of the precise one's cost;
// its few milliseconds of resolution are nothing beside the outside check interval.
int64_t MonotonicNs() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return NanosecondsOf(now);
}

}  // namespace

ProfileCache& ProfileCache::Instance() {
    static ProfileCache cache;
    return cache;
}

ProfileCache::Signature ProfileCache::SignatureOf(const struct stat& info) {
    Signature signature;
    signature.device = static_cast<uint64_t>(info.st_dev);
    signature.inode = static_cast<uint64_t>(info.st_ino);
    signature.size = static_cast<int64_t>(info.st_size);
    signature.mtime_ns = NanosecondsOf(info.st_mtim);
    signature.ctime_ns = NanosecondsOf(info.st_ctim);
    return signature;
}

bool ProfileCache::Settled(const Signature& signature, int64_t read_at_ns) {
    // Any later change stamps the file with a time after read_at_ns, which then differs from
    // the times seen now by more than a timestamp tick.
    return std::max(signature.mtime_ns, signature.ctime_ns) <= read_at_ns - kTimestampSlackNs;
}

void ProfileCache::CollectChanges() {
    // When the watch lost track, every file is read (and watched) afresh.
    watch_.Collect([this](const std::string& path) { entries_.erase(path); },
                   [this] { entries_.clear(); });
}

std::shared_ptr<const ProfileData> ProfileCache::Get(std::string_view path_view) {
    std::lock_guard lock(mutex_);
    // Both taken before the file is looked at: a write after this moves the count again.
    const std::optional<uint64_t> count = files::ChangeCounter::Instance().Current();
    const int64_t now_ns = MonotonicNs();
    if (const auto it = entries_.find(path_view); it != entries_.end() && count &&
                                              it->second.count == count &&
                                              now_ns - it->second.checked_at_ns <
                                                  outside_check_interval_ns_) {
        return it->second.data;
    }
    const std::string path(path_view);
    auto data = Check(path);
    if (const auto it = entries_.find(path); it != entries_.end()) {
        it->second.count = count;
        it->second.checked_at_ns = now_ns;
    }
    return data;
}

std::shared_ptr<const ProfileData> ProfileCache::Check(const std::string& path) {
    CollectChanges();
    const auto it = entries_.find(path);
    if (it != entries_.end() && it->second.watched) return it->second.data;
    // A file is watched from its first re-check on, not from its first read: a short-lived
    // program, which never re-checks, pays nothing for a watch it would not use. The status
    // compared below is taken after the watch began, so a change made between the read and the
    // watch is not missed.
    bool watched = false;
    if (it != entries_.end() && !it->second.unwatchable) {
        watched = watch_.Watch(path);
        it->second.unwatchable = !watched;
    }
    const int64_t now_ns = WallClockNs();  // before the file is looked at
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        entries_.erase(path);
        return EmptyData();
    }
    if (it != entries_.end() && it->second.settled && it->second.signature == SignatureOf(info)) {
        it->second.watched = watched;
        return it->second.data;
    }
    return Load(path, now_ns, watched);
}

std::shared_ptr<const ProfileData> ProfileCache::Load(const std::string& path, int64_t now_ns,
                                                      bool watched) {
    FileContent content = ReadFile(path);
    if (content.status != ReadStatus::Ok) {
        entries_.erase(path);
        return EmptyData();
    }
    const Signature signature = SignatureOf(content.info);
    const bool settled = Settled(signature, now_ns);
    const auto it = entries_.find(path);
    if (it != entries_.end() && !it->second.settled && it->second.signature == signature &&
        it->second.bytes == content.bytes) {
        Entry& entry = it->second;
        entry.watched = watched;
        entry.settled = settled;
        if (settled) std::string().swap(entry.bytes);
        return entry.data;
    }
    Entry entry;
    entry.watched = watched;
    entry.signature = signature;
    entry.settled = settled;
    // A settled file's bytes become the parsed text; others are kept for the comparison.
    if (settled) {
        entry.data =
            std::make_shared<const ProfileData>(ProfileData::Parse(std::move(content.bytes)));
    } else {
        entry.data = std::make_shared<const ProfileData>(ProfileData::Parse(content.bytes));
        entry.bytes = std::move(content.bytes);
    }
    ++parses_;
    auto data = entry.data;
    entries_.insert_or_assign(path, std::move(entry));
    return data;
}

void ProfileCache::Forget(const std::string& path) {
    std::lock_guard lock(mutex_);
    entries_.erase(path);
}

void ProfileCache::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

uint64_t ProfileCache::ParseCount() const {
    std::lock_guard lock(mutex_);
    return parses_;
}

void ProfileCache::Recheck(std::string_view path) {
    std::lock_guard lock(mutex_);
    if (const auto it = entries_.find(path); it != entries_.end()) it->second.count.reset();
}

void ProfileCache::SetOutsideCheckInterval(std::chrono::nanoseconds interval) {
    std::lock_guard lock(mutex_);
    outside_check_interval_ns_ = interval.count();
}

}  // namespace profile
