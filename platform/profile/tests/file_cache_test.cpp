#include "platform/profile/file_cache.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <vector>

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

// Writes the text over the file's content in place and gives it back its times, so that only
// the change itself can tell.
void RewriteKeepingTimes(const std::filesystem::path& path, const std::string& text) {
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    const int fd = ::open(path.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::pwrite(fd, text.data(), text.size(), 0), static_cast<ssize_t>(text.size()));
    ::close(fd);
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// However a file comes to hold other content (by another process, through another name, by a
// folder or a link on its path changing), the next read sees it, also for an old file that is
// answered from memory while nothing changes.
TEST(ProfileCacheTest, ChangesByAnyMeansAreSeenAtTheNextRead) {
    struct Case {
        const char* what;
        const char* read_as;  // the path the reads use, below the test's folder
        std::function<void(const std::filesystem::path&dir)> prepare, change;
    };
    const std::vector<Case> cases{
        {"another process writes it", "a.ini", [](const auto&) {},
         [](const auto& dir) {
             const pid_t child = ::fork();
             if (child == 0) {
                 RewriteKeepingTimes(dir / "a.ini", "[A]\nk=2\n");
                 ::_exit(0);
             }
             int status = 0;
             ::waitpid(child, &status, 0);
         }},
        {"its folder is replaced by another", "sub/a.ini",
         [](const auto& dir) {
             std::filesystem::create_directory(dir / "sub");
             std::filesystem::rename(dir / "a.ini", dir / "sub" / "a.ini");
         },
         [](const auto& dir) {
             std::filesystem::rename(dir / "sub", dir / "old");
             std::filesystem::create_directory(dir / "sub");
             std::filesystem::copy_file(dir / "old" / "a.ini", dir / "sub" / "a.ini");
             RewriteKeepingTimes(dir / "sub" / "a.ini", "[A]\nk=2\n");
         }},
        {"a folder link on its path is pointed elsewhere", "link/a.ini",
         [](const auto& dir) {
             std::filesystem::create_directory(dir / "one");
             std::filesystem::rename(dir / "a.ini", dir / "one" / "a.ini");
             std::filesystem::create_directory_symlink(dir / "one", dir / "link");
         },
         [](const auto& dir) {
             std::filesystem::create_directory(dir / "two");
             std::filesystem::copy_file(dir / "one" / "a.ini", dir / "two" / "a.ini");
             RewriteKeepingTimes(dir / "two" / "a.ini", "[A]\nk=2\n");
             std::filesystem::remove(dir / "link");
             std::filesystem::create_directory_symlink(dir / "two", dir / "link");
         }},
        {"it is a link pointed at another file", "l.ini",
         [](const auto& dir) { std::filesystem::create_symlink(dir / "a.ini", dir / "l.ini"); },
         [](const auto& dir) {
             std::filesystem::copy_file(dir / "a.ini", dir / "b.ini");
             RewriteKeepingTimes(dir / "b.ini", "[A]\nk=2\n");
             std::filesystem::remove(dir / "l.ini");
             std::filesystem::create_symlink(dir / "b.ini", dir / "l.ini");
         }},
        {"it is written through a second name", "a.ini",
         [](const auto& dir) { std::filesystem::create_hard_link(dir / "a.ini", dir / "h.ini"); },
         [](const auto& dir) { RewriteKeepingTimes(dir / "h.ini", "[A]\nk=2\n"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TempDir dir;
        WriteBytes(dir.path() / "a.ini", "[A]\nk=1\n");
        Age(dir.path() / "a.ini", 3600);
        c.prepare(dir.path());
        const std::string file = (dir.path() / c.read_as).string();
        EXPECT_EQ(GetString(file, "A", "k"), "1");
        EXPECT_EQ(GetString(file, "A", "k"), "1");
        c.change(dir.path());
        EXPECT_EQ(GetString(file, "A", "k"), "2");
    }
}

// A child process shares nothing of its parent's knowledge of changes: both see a change made
// after the fork, whichever of them reads first.
TEST(ProfileCacheTest, AForkedChildSeesChangesMadeAfterTheFork) {
    testing_support::TempDir dir;
    const auto path = dir.path() / "a.ini";
    WriteBytes(path, "[A]\nk=1\n");
    Age(path, 3600);
    EXPECT_EQ(GetString(path.string(), "A", "k"), "1");
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        char byte = 0;
        if (::read(ready[0], &byte, 1) != 1) ::_exit(3);
        ::_exit(GetString(path.string(), "A", "k") == "2" ? 0 : 1);
    }
    RewriteKeepingTimes(path, "[A]\nk=2\n");
    ASSERT_EQ(::write(ready[1], "x", 1), 1);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child read an old value";
    EXPECT_EQ(GetString(path.string(), "A", "k"), "2") << "the parent read an old value";
    ::close(ready[0]);
    ::close(ready[1]);
}

}  // namespace
}  // namespace profile
