#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace files {

// Paths inside data (INI files, registry values, texts the user typed) may use "\" or "/" as
// the separator; both are treated alike here, and the text keeps its own separators until a file
// is opened.
bool IsSeparator(char c);

struct PathParts {
    // The folder without its trailing separator ("" when the path names no folder; the single
    // separator for an entry at the root, so that the root stays a root).
    std::string Folder;
    // What follows the last separator.
    std::string Name;
};

// Cuts a path at its last separator.
PathParts SplitPath(std::string_view path);

// The folder part of a path (see PathParts::Folder).
std::string FolderOf(std::string_view path);

// The path as this system writes it, for showing it to the user or handing it to the desktop:
// every "\" becomes "/".
std::string NativePathText(std::string_view path);

// The path as the file system takes it (NativePathText). A path holding a NUL raises 52 (it
// would open a shorter path).
std::filesystem::path ToNativePath(std::string_view path);

}  // namespace files
