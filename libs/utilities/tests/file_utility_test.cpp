/*
 * Tests FileUtility through one shared const instance: trailing separators, joining a relative
 * path to a folder, existence checks with either separator, and fresh temporary files in the
 * folder TMPDIR names.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "libs/utilities/FileUtility.h"
#include "platform/runtime/errors.h"
#include "platform/testing/temp_home.h"

namespace {

namespace fs = std::filesystem;

const FileUtility utility;

// The separator added is this system's: the path can be shown or handed to the desktop as it is.
TEST(FileUtility, FolderGetsExactlyOneTrailingSeparator) {
    const struct {
        const char* folder;
        const char* expected;
    } cases[] = {
        {"C:\\Torva", "C:\\Torva/"}, {"C:\\Torva\\", "C:\\Torva/"}, {"C:\\Torva\\\\", "C:\\Torva/"},
        {"/opt/torva", "/opt/torva/"}, {"/opt/torva/", "/opt/torva/"}, {"/", "/"}, {"", ""},
    };
    // Any number of trailing backslashes or slashes collapse to one "/"; the empty folder stays
    // empty rather than becoming "/".
    for (const auto& c : cases) EXPECT_EQ(utility.PathWithBackslash(c.folder), c.expected) << c.folder;
}

TEST(FileUtility, FullPathTakesARelativePathInTheFolder) {
    const struct {
        const char* folder;
        const char* relative;
        const char* expected;
    } cases[] = {
        {"/opt/torva", "dvt\\a.ini", "/opt/torva/dvt\\a.ini"},
        {"/opt/torva/", "a.ini", "/opt/torva/a.ini"},
        {"/opt/torva", "/etc/a.ini", "/etc/a.ini"},
        {"C:\\P", "D:\\x\\a.ini", "D:\\x\\a.ini"},
        {"C:\\P", "\\x\\a.ini", "\\x\\a.ini"},
        {"", "a.ini", "a.ini"},
    };
    // A path starting at a root or a drive, with either separator, comes back unchanged; only a
    // relative path is appended, keeping its backslashes.
    for (const auto& c : cases) {
        EXPECT_EQ(utility.FullPath(c.folder, c.relative), c.expected) << c.folder << " + " << c.relative;
    }
}

TEST(FileUtility, FileExistsThroughEitherSeparator) {
    testing_support::TempDir dir;
    fs::create_directory(dir.path() / "sub");
    { std::ofstream(dir.path() / "sub" / "a.ini") << "x"; }
    // folder ends in "/", so FullPath appends "sub\\a.ini" as it is, and FileExists must read the
    // backslash as a separator to find the file.
    const std::string folder = utility.PathWithBackslash(dir.path().string());
    EXPECT_TRUE(utility.FileExists(utility.FullPath(folder, "sub\\a.ini")));
    EXPECT_FALSE(utility.FileExists(utility.FullPath(folder, "sub\\b.ini")));
    // The existing folder "sub" is not a file, so FileExists is false.
    EXPECT_FALSE(utility.FileExists(utility.FullPath(folder, "sub")));
    // FolderOfPath drops the last component after a backslash and adds no trailing separator.
    EXPECT_EQ(utility.FolderOfPath(folder + "sub\\a.ini"), folder + "sub");
}

TEST(FileUtility, TemporaryNamesAreFreshEmptyFilesInTheTempFolder) {
    testing_support::TempDir temp;
    setenv("TMPDIR", temp.path().c_str(), 1);
    std::set<std::string> names;
    for (int i = 0; i < 20; ++i) {
        const std::string name = utility.TempFileName("Res");
        EXPECT_EQ(fs::path(name).parent_path(), temp.path());
        EXPECT_EQ(fs::path(name).filename().string().rfind("Res", 0), 0u) << name;
        EXPECT_TRUE(fs::is_regular_file(name));
        EXPECT_EQ(fs::file_size(name), 0u);
        names.insert(name);
    }
    // Twenty calls gave twenty distinct names, each already created as an empty file.
    EXPECT_EQ(names.size(), 20u);

    // A prefix holding a path component is refused with runtime::AutomationError.
    EXPECT_THROW(utility.TempFileName("../Res"), runtime::AutomationError);
    unsetenv("TMPDIR");
}

}  // namespace
