#pragma once

#include <filesystem>
#include <string_view>
#include <system_error>

namespace files {

// Replaces a file's content as one step: the bytes go to a new file beside it, which is flushed
// to disk and renamed over the old one, so that a reader sees the old or the new content, never
// a part, and a failed write leaves the old file as it was. An existing file keeps its
// permissions (a private file stays private); a new one gets those of an ordinary new file. A
// symbolic link stays a link and its target is replaced, but only a link that belongs to the
// user or to the owner of its folder is followed (permission_denied otherwise). Temporary
// copies that killed writes of the same file left behind are removed. Returns the reason of a
// failure, or no error. `native` is a path as the file system takes it (see ToNativePath).
std::error_code ReplaceFileContent(const std::filesystem::path& native, std::string_view bytes);

}  // namespace files
