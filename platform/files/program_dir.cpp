/*
 * Finds the program's folder from TORVA_PROGRAM_DIR or else from the file /proc/self/exe links to,
 * mapping an installed bin/ location to its share/torva folder. LogDir falls back to a log folder
 * under the data folder when the program folder is not writable.
 */
#include "platform/files/program_dir.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/files/file_errors.h"
#include "platform/runtime/errors.h"
#include "platform/store/store.h"

namespace files {

std::string ProgramDirOf(const std::filesystem::path& exe) {
    const auto folder = exe.parent_path();
    if (folder.filename() == "bin") {
        std::error_code error;
        const auto installed = folder.parent_path() / "share" / "torva" / exe.filename();
        // For /usr/bin/app this checks /usr/share/torva/app. An error from is_directory counts as
        // no such folder, and /usr/bin is kept.
        if (std::filesystem::is_directory(installed, error)) return installed.string();
    }
    return folder.string();
}

namespace {

const char* ProgramDirOverride() {
    const char* dir = std::getenv("TORVA_PROGRAM_DIR");
    return dir && *dir ? dir : nullptr;
}

std::filesystem::path OwnFile() {
    std::error_code error;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        runtime::Raise(runtime::err::FileNotFound,
                       "The program's own file cannot be found: " + error.message());
    }
    return exe;
}

}  // namespace

std::string ProgramDir() {
    if (const char* dir = ProgramDirOverride()) return dir;
    return ProgramDirOf(OwnFile());
}

std::string ProgramFile(const std::string& name) {
    if (const char* dir = ProgramDirOverride()) return (std::filesystem::path(dir) / name).string();
    // name is used only with the override; otherwise the process's own file is returned as it is.
    return OwnFile().string();
}

std::string LogDir() {
    std::string dir = ProgramDir();
    // access checks with the real user id, not the effective one.
    if (access(dir.c_str(), W_OK) == 0) return dir;
    const auto log = store::TorvaHome() / "log";
    std::error_code error;
    std::filesystem::create_directories(log, error);
    if (error) RaiseFileError("make the log folder", log, error);
    return log.string();
}

}  // namespace files
