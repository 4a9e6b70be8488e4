#include "libs/utilities/FileUtility.h"

#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "platform/automation/class_table.h"
#include "platform/files/file_errors.h"
#include "platform/files/file_io.h"
#include "platform/files/paths.h"

namespace {

bool IsAbsolute(std::string_view path) {
    if (!path.empty() && files::IsSeparator(path.front())) return true;
    return path.size() >= 3 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':' &&
           files::IsSeparator(path[2]);
}

}  // namespace

bool FileUtility::FileExists(std::string_view path) const { return files::Exists(path); }

std::string FileUtility::PathWithBackslash(std::string_view folder) const {
    if (folder.empty()) return {};
    while (!folder.empty() && files::IsSeparator(folder.back())) folder.remove_suffix(1);
    return std::string(folder) + "/";
}

std::string FileUtility::FullPath(std::string_view folder, std::string_view relative) const {
    if (IsAbsolute(relative)) return std::string(relative);
    return PathWithBackslash(folder) + std::string(relative);
}

std::string FileUtility::FolderOfPath(std::string_view path) const { return files::FolderOf(path); }

std::string FileUtility::TempFileName(std::string_view prefix) const {
    const auto folder = std::filesystem::temp_directory_path();
    std::string name = (folder / (std::string(prefix) + "XXXXXX")).string();
    if (prefix.find_first_of("\\/") != std::string_view::npos) {
        files::RaiseFileError("make a temporary file named", name,
                              std::make_error_code(std::errc::invalid_argument));
    }
    const int fd = mkstemp(name.data());
    if (fd < 0) {
        files::RaiseFileError("make a temporary file in", folder,
                              std::error_code(errno, std::generic_category()));
    }
    close(fd);
    return name;
}

void RegisterFileUtilityClass() {
    automation::RegisterClass(kFileUtilityProgId, kFileUtilityClassId,
                              [] { return std::make_shared<FileUtility>(); });
}
