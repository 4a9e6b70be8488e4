#include "platform/forms/runtime_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

#include "platform/runtime/errors.h"
#include "platform/store/store.h"

namespace forms {

namespace {

// Makes `folder` (its parent must exist) or takes the one there, when it is a real folder owned
// by this user, and leaves it readable by this user alone. The checks and the mode change go
// through one open descriptor, so that a link put in its place in a shared folder is refused.
bool MakePrivate(const std::filesystem::path& folder) {
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat status {};
    const bool mine = ::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == ::geteuid() &&
                      ((status.st_mode & 07777) == 0700 || ::fchmod(fd, 0700) == 0);
    ::close(fd);
    return mine;
}

std::filesystem::path InHome() {
    try {
        return store::TorvaHome() / "runtime";
    } catch (const runtime::AutomationError&) {
        return {};  // a home that cannot be made: the temporary folder serves
    }
}

std::filesystem::path InTemporaryFolder() {
    std::error_code error;
    const auto temporary = std::filesystem::temp_directory_path(error);
    if (error) return {};
    return temporary / ("torva-runtime-" + std::to_string(::geteuid()));
}

}  // namespace

std::filesystem::path ProvideRuntimeFolder() {
    if (const char* given = std::getenv("XDG_RUNTIME_DIR"); given && *given) return given;
    for (const auto& folder : {InHome(), InTemporaryFolder()}) {
        if (folder.empty() || !MakePrivate(folder)) continue;
        ::setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
        return folder;
    }
    return {};
}

}  // namespace forms
