/*
 * Turns a failed file operation into a raised runtime error. NumberFor picks the error number from
 * the system reason and the path, and RaiseFileError adds a text naming the action, the path and
 * the system's message.
 */
#include "platform/files/file_errors.h"

#include <cerrno>

#include "platform/runtime/errors.h"

namespace files {
namespace {

int32_t NumberFor(const std::filesystem::path& path, std::error_code reason) {
    // ENOTDIR means some part of the path is a file and not a folder, so the folder counts as
    // missing.
    if (reason == std::errc::not_a_directory) return kPathNotFound;
    if (reason != std::errc::no_such_file_or_directory) return kPathFileAccessError;
    std::error_code ignored;
    // A bare name such as "a.txt" is checked against the current folder, so only a missing file
    // gives FileNotFound.
    const auto folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    return std::filesystem::is_directory(folder, ignored) ? runtime::err::FileNotFound
                                                          : kPathNotFound;
}

}  // namespace

std::error_code LastSystemError() { return {errno, std::generic_category()}; }

void RaiseFileError(const std::string& action, const std::filesystem::path& path,
                    std::error_code reason) {
    const int32_t number = NumberFor(path, reason);
    runtime::RaiseAbout(
        number, "cannot " + action + " \"" + path.string() + "\" (" + reason.message() + ")");
}

}  // namespace files
