#include "platform/profile/file_cache.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/profile/profile.h"
#include "platform/profile/tests/test_files.h"
#include "platform/testing/temp_home.h"

namespace profile {
namespace {

using profile_testing::Age;
using profile_testing::WriteBytes;

uint64_t Parses() {
    return ProfileCache::Instance().ParseCount();
}

void ReadEverything(const std::string& file) {
    EXPECT_EQ(GetString(file, "A", "k"), "1");
    EXPECT_EQ(GetString(file, "a", "missing", "d"), "d");
    EXPECT_EQ(GetSection(file, "A").size(), 2u);
    EXPECT_EQ(GetSectionNames(file).size(), 2u);
}

TEST(ProfileCacheTest, UnchangedFileIsParsedOnce) {
    testing_support::TempDir dir;
    const auto path = dir.path() / "a.ini";
    // An old file is answered from memory; a just-written one has its bytes compared, but
    // neither is parsed again while it does not change.
    for (const int age : {3600, 0}) {
        SCOPED_TRACE(age);
        WriteBytes(path, "[A]\nk=1\nj=2\n[B]\n");
        if (age) Age(path, age);
        const uint64_t before = Parses();
        for (int i = 0; i < 5; ++i) ReadEverything(path.string());
        EXPECT_EQ(Parses(), before + 1);
    }
}

// Same size and the same modification time as before: a check of size and time alone would
// keep answering the old value.
TEST(ProfileCacheTest, ChangeWithSameSizeAndTimeIsSeen) {
    testing_support::TempDir dir;
    const auto path = dir.path() / "a.ini";
    const auto other = dir.path() / "b.ini";
    for (const int age : {3600, 1, 0}) {
        for (const bool by_rename : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << "age " << age << (by_rename ? ", renamed over" : ", rewritten"));
            WriteBytes(path, "[A]\nk=1\n");
            Age(path, age);
            struct stat first {};
            ASSERT_EQ(::stat(path.c_str(), &first), 0);
            EXPECT_EQ(GetString(path.string(), "A", "k"), "1");
            EXPECT_EQ(GetString(path.string(), "A", "k"), "1");

            WriteBytes(by_rename ? other : path, "[A]\nk=2\n");
            const timespec times[2] = {first.st_atim, first.st_mtim};
            ASSERT_EQ(::utimensat(AT_FDCWD, (by_rename ? other : path).c_str(), times, 0), 0);
            if (by_rename) std::filesystem::rename(other, path);
            EXPECT_EQ(GetString(path.string(), "A", "k"), "2");
        }
    }
}

TEST(ProfileCacheTest, DeletedFileReadsAsEmpty) {
    testing_support::TempDir dir;
    const auto path = dir.path() / "a.ini";
    WriteBytes(path, "[A]\nk=1\n");
    Age(path, 3600);
    EXPECT_EQ(GetString(path.string(), "A", "k"), "1");
    std::filesystem::remove(path);
    EXPECT_EQ(GetString(path.string(), "A", "k", "gone"), "gone");
    EXPECT_TRUE(GetSectionNames(path.string()).empty());
}

}  // namespace
}  // namespace profile
