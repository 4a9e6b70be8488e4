#include "platform/profile/profile.h"

#include <mutex>

#include "platform/profile/editor.h"
#include "platform/profile/file_cache.h"
#include "platform/profile/file_io.h"

namespace profile {

std::string GetString(const std::string& file, const std::string& section, const std::string& key,
                      const std::string& default_value) {
    const auto data = ProfileCache::Instance().Get(OpenPath(file));
    const std::string* value = data->Find(section, key);
    return value ? *value : default_value;
}

std::vector<std::string> GetSection(const std::string& file, const std::string& section) {
    const auto data = ProfileCache::Instance().Get(OpenPath(file));
    const std::vector<std::string>* lines = data->Lines(section);
    return lines ? *lines : std::vector<std::string>();
}

std::vector<std::string> GetSectionNames(const std::string& file) {
    return ProfileCache::Instance().Get(OpenPath(file))->SectionNames();
}

bool WriteString(const std::string& file, const std::string& section, const std::string& key,
                 const std::string& data) {
    // Two writers of this process must not both rewrite the file from the same old content.
    static std::mutex writing;
    std::lock_guard lock(writing);
    const std::string path = OpenPath(file);
    const FileContent current = ReadFile(path);
    if (current.status == ReadStatus::Failed) return false;
    const auto updated = SetEntry(current.bytes, section, key, data);
    if (!updated) return false;
    const bool written = ReplaceFile(path, *updated);
    ProfileCache::Instance().Forget(path);
    return written;
}

}  // namespace profile
