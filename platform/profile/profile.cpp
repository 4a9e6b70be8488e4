#include "platform/profile/profile.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>

#include "platform/files/folder_lock.h"
#include "platform/profile/editor.h"
#include "platform/profile/file_cache.h"
#include "platform/profile/file_io.h"
#include "platform/runtime/errors.h"

namespace profile {
namespace {

// Most paths come with "/" already: those are looked up as they are, without a copy.
// (Two searches for one character each: a search for either of two characters compares every
// character of the path with the set, a call per character.)
bool IsOpenPath(const std::string& file) {
    return file.find('\\') == std::string::npos && file.find('\0') == std::string::npos;
}

std::shared_ptr<const ProfileData> Read(const std::string& file) {
    if (IsOpenPath(file)) return ProfileCache::Instance().Get(file);
    return ProfileCache::Instance().Get(OpenPath(file));
}

}  // namespace

std::string GetString(const std::string& file, const std::string& section, const std::string& key,
                      const std::string& default_value) {
    const auto data = Read(file);
    const std::optional<std::string_view> value = data->Find(section, key);
    return value ? std::string(*value) : default_value;
}

std::vector<std::string> GetSection(const std::string& file, const std::string& section) {
    const auto data = Read(file);
    return data->Lines(section).value_or(std::vector<std::string>());
}

std::vector<std::string> GetSectionNames(const std::string& file) {
    return Read(file)->SectionNames();
}

void Recheck(const std::string& file) {
    if (IsOpenPath(file)) {
        ProfileCache::Instance().Recheck(file);
    } else {
        ProfileCache::Instance().Recheck(OpenPath(file));
    }
}

namespace {

std::atomic<int64_t> write_wait_ms{10'000};

std::filesystem::path FolderOf(const std::string& path) {
    const std::filesystem::path native(path);
    return native.has_parent_path() ? native.parent_path() : std::filesystem::path(".");
}

}  // namespace

void SetWriteWait(std::chrono::milliseconds wait) { write_wait_ms = wait.count(); }

bool WriteString(const std::string& file, const std::string& section, const std::string& key,
                 const std::string& data) {
    // Two writers of this process must not both rewrite the file from the same old content.
    static std::mutex writing;
    std::lock_guard lock(writing);
    const std::string path = OpenPath(file);
    // Nor may writers in other processes: the folder's lock is held from the read to the
    // rename (a lock on the file itself would go with the file the rename replaces).
    files::FolderLock folder;
    const std::error_code locked = folder.Take(FolderOf(path), files::FolderLock::Kind::Exclusive,
                                               std::chrono::milliseconds(write_wait_ms.load()));
    if (locked == std::errc::resource_unavailable_try_again) {
        runtime::Raise(runtime::err::PathFileAccessError,
                       "The file \"" + path +
                           "\" is being changed by another program; the value was not written. "
                           "Try again.",
                       "profile");
    }
    if (locked) return false;  // the folder is missing or cannot be used
    const FileContent current = ReadFile(path);
    if (current.status == ReadStatus::Failed) return false;
    const auto updated = SetEntry(current.bytes, section, key, data);
    if (!updated) return false;
    const bool written = ReplaceFile(path, *updated);
    ProfileCache::Instance().Forget(path);
    return written;
}

}  // namespace profile
