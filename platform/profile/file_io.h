#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>

namespace profile {

// Paths may be written with "\" as in the files of earlier versions; opened with "/".
std::string OpenPath(const std::string& file);

enum class ReadStatus { Ok, Missing, Failed };

struct FileContent {
    ReadStatus status = ReadStatus::Missing;
    std::string bytes;
    struct stat info {};  // of the file that was read, taken before reading
};

// The whole file. Missing: the file or a folder on the way does not exist.
FileContent ReadFile(const std::string& path);

// Replaces the file's content as one step: a new file beside it is written, flushed to disk and
// renamed over the old one, so that a reader sees the old or the new content, never a part.
// The file keeps its permissions; a symbolic link stays and its target is replaced. False when
// the folder is missing or not writable, or any step fails (the old file is then untouched).
bool ReplaceFile(const std::string& path, const std::string& bytes);

}  // namespace profile
