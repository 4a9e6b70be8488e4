#pragma once

#include <string>
#include <string_view>

#include "platform/runtime/object.h"

// The file utility: existence of files and the path texts the programs build. The separator
// they add is this system's own, "/", so that a path they build can be shown or handed to the
// desktop as it is; either "\" or "/" is understood in what they are given.
class FileUtility : public runtime::Object {
public:
    // True when a file (not a folder) is at the path.
    bool FileExists(std::string_view path) const;

    // The folder with exactly one trailing separator: trailing "\" and "/" are dropped and one
    // "/" is added ("" stays "", so that a missing folder does not turn into the root; the root
    // alone becomes "/").
    std::string PathWithBackslash(std::string_view folder) const;

    // The path of `relative` taken in `folder`; a path that is already absolute ("/...",
    // "\...", or a drive such as "C:\...") is returned as it stands.
    std::string FullPath(std::string_view folder, std::string_view relative) const;

    // The folder of a path, without its trailing separator ("" when the path has none).
    std::string FolderOfPath(std::string_view path) const;

    // A new, empty file in the system's temporary folder whose name starts with `prefix`; the
    // file is made here so that no other process can take the name. Raises 75 when none can
    // be made (a prefix holding a separator included).
    std::string TempFileName(std::string_view prefix) const;
};

// The names FileUtility is created by through the automation class table.
inline constexpr std::string_view kFileUtilityProgId = "TorvaUtilities.FileUtility";
inline constexpr std::string_view kFileUtilityClassId = "{1E286C4E-1807-4DF3-8DC4-46383BB3C3B2}";

// Enters FileUtility in the automation class table; may be called any number of times.
void RegisterFileUtilityClass();
