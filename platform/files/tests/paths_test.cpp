/*
 * SplitPath cuts at the last slash or backslash, whichever comes later. FolderOf must agree with
 * its Folder part. ToNativePath turns backslashes into slashes and rejects a name holding NUL.
 */
#include "platform/files/paths.h"
#include "platform/testing/error_of.h"

#include <gtest/gtest.h>

namespace {

TEST(SplitPath, CutsAtTheLastSeparatorOfEitherKind) {
    struct Case {
        const char* path;
        const char* folder;
        const char* name;
    };
    // A root folder stays "/" rather than becoming empty, and a trailing separator leaves an empty
    // name.
    const Case cases[] = {
        {"C:\\P\\x.ini", "C:\\P", "x.ini"},
        {"/opt/torva/x.ini", "/opt/torva", "x.ini"},
        {"a/b\\c", "a/b", "c"},
        {"a\\b/c", "a\\b", "c"},
        {"x.ini", "", "x.ini"},
        {"/x.ini", "/", "x.ini"},
        {"dir\\", "dir", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        const auto parts = files::SplitPath(c.path);
        EXPECT_EQ(parts.Folder, c.folder) << c.path;
        EXPECT_EQ(parts.Name, c.name) << c.path;
        EXPECT_EQ(files::FolderOf(c.path), c.folder) << c.path;
    }
}

TEST(ToNativePath, TurnsBackslashesIntoSlashesOnly) {
    // Spaces and slashes stay as they are; only backslashes change.
    EXPECT_EQ(files::ToNativePath("dir\\sub/x y.ini").string(), "dir/sub/x y.ini");
    // A NUL would make the system open "dir/a" instead of the path named.
    EXPECT_EQ(testing_support::ErrorOf([] { files::ToNativePath(std::string("dir/a\0.ini", 10)); }),
              runtime::err::BadFileName);
}

}  // namespace
