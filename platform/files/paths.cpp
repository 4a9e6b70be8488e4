/*
 * Splits and converts paths that mix both separators. Only ToNativePath rejects input, and it and
 * NativePathText both turn every backslash into a slash.
 */
#include "platform/files/paths.h"

#include <algorithm>

#include "platform/runtime/errors.h"

namespace files {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

PathParts SplitPath(std::string_view path) {
    auto last = std::find_if(path.rbegin(), path.rend(), IsSeparator);
    if (last == path.rend()) return {"", std::string(path)};
    // at is the index of the last separator. For "a\b/c" the search stops at '/', rend() - last is
    // 4 and at is 3, which gives folder "a\b" and name "c".
    const size_t at = static_cast<size_t>(path.rend() - last) - 1;
    const size_t folder_length = at == 0 ? 1 : at;
    return {std::string(path.substr(0, folder_length)), std::string(path.substr(at + 1))};
}

std::string FolderOf(std::string_view path) { return SplitPath(path).Folder; }

std::string NativePathText(std::string_view path) {
    std::string native(path);
    std::replace(native.begin(), native.end(), '\\', '/');
    return native;
}

std::filesystem::path ToNativePath(std::string_view path) {
    // The system would open the path only up to a NUL: another file than the one named.
    if (path.find('\0') != std::string_view::npos) {
        runtime::Raise(runtime::err::BadFileName,
                       "Bad file name or number: the path holds a NUL character");
    }
    return std::filesystem::path(NativePathText(path));
}

}  // namespace files
