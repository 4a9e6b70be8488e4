#include "platform/profile/file_cache.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <functional>
#include <vector>

#include "platform/files/change_counter.h"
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

// How a change that is not ours is found once a check of the file is due: here every read is
// due, as it is when there is no shared change count.
class ProfileCacheTest : public testing::Test {
  protected:
    void SetUp() override {
        ProfileCache::Instance().SetOutsideCheckInterval(std::chrono::nanoseconds(0));
    }
    void TearDown() override {
        ProfileCache::Instance().SetOutsideCheckInterval(ProfileCache::kOutsideCheckInterval);
    }
};

void ReadEverything(const std::string& file) {
    EXPECT_EQ(GetString(file, "A", "k"), "1");
    EXPECT_EQ(GetString(file, "a", "missing", "d"), "d");
    EXPECT_EQ(GetSection(file, "A").size(), 2u);
    EXPECT_EQ(GetSectionNames(file).size(), 2u);
}

TEST_F(ProfileCacheTest, UnchangedFileIsParsedOnce) {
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
TEST_F(ProfileCacheTest, ChangeWithSameSizeAndTimeIsSeen) {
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

TEST_F(ProfileCacheTest, DeletedFileReadsAsEmpty) {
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
TEST_F(ProfileCacheTest, ChangesByAnyMeansAreSeenAtTheNextRead) {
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
    // After one read the file is known only by its status; from the second on it may be
    // watched as well, and a change between the two must not fall between them.
    for (const auto& c : cases) {
        for (const int reads : {1, 2}) {
            SCOPED_TRACE(testing::Message() << c.what << ", " << reads << " read(s) before");
            testing_support::TempDir dir;
            WriteBytes(dir.path() / "a.ini", "[A]\nk=1\n");
            Age(dir.path() / "a.ini", 3600);
            c.prepare(dir.path());
            const std::string file = (dir.path() / c.read_as).string();
            for (int i = 0; i < reads; ++i) EXPECT_EQ(GetString(file, "A", "k"), "1");
            c.change(dir.path());
            EXPECT_EQ(GetString(file, "A", "k"), "2");
            EXPECT_EQ(GetString(file, "A", "k"), "2");
        }
    }
}

// A child process shares nothing of its parent's knowledge of changes: both see a change made
// after the fork, whichever of them reads first.
TEST_F(ProfileCacheTest, AForkedChildSeesChangesMadeAfterTheFork) {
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


// A reader process and a writer process, each with its own parsed copy: what one writes through
// our functions the other reads at its very next read, in both directions and again and again.
TEST(ProfileSharedCount, AWriteInAnotherProcessIsReadAtOnce) {
    testing_support::TempDir dir;
    const std::string file = (dir.path() / "shared.ini").string();
    ASSERT_TRUE(WriteString(file, "A", "k", "0"));
    int to_child[2], to_parent[2];
    ASSERT_EQ(::pipe(to_child), 0);
    ASSERT_EQ(::pipe(to_parent), 0);
    constexpr int kRounds = 20;
    // The turns alternate: a side waits for the other's signal (but for the very first turn),
    // reads the value the other wrote, writes the next one and signals. A side that fails
    // closes its end, so the other's wait ends too.
    const auto play = [&](int in, int out, int first) {
        for (int round = first; round < kRounds; round += 2) {
            char byte = 'x';
            if (round > 0 && ::read(in, &byte, 1) != 1) return false;
            if (GetString(file, "A", "k") != std::to_string(round)) return false;
            if (!WriteString(file, "A", "k", std::to_string(round + 1))) return false;
            if (::write(out, &byte, 1) != 1) return false;
        }
        return true;
    };
    // Both have read the file before the first write: each has a parsed copy to keep fresh.
    EXPECT_EQ(GetString(file, "A", "k"), "0");
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(to_child[1]);
        ::close(to_parent[0]);
        const bool read_old = GetString(file, "A", "k") == "0";
        char byte = 'r';
        if (::write(to_parent[1], &byte, 1) != 1) ::_exit(3);
        ::_exit(read_old && play(to_child[0], to_parent[1], 1) ? 0 : 1);
    }
    ::close(to_child[0]);
    ::close(to_parent[1]);
    char ready = 0;
    ASSERT_EQ(::read(to_parent[0], &ready, 1), 1);  // the child has its copy
    const bool ok = play(to_parent[0], to_child[1], 0);
    ::close(to_child[1]);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(ok) << "the parent read an old value";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child read an old value";
    ::close(to_parent[0]);
}

// A change made by another program, which moves no count, is read once the check interval has
// passed.
TEST(ProfileSharedCount, AnOutsideChangeIsReadWithinTheInterval) {
    testing_support::TempDir dir;
    const auto path = dir.path() / "a.ini";
    WriteBytes(path, "[A]\nk=1\n");
    Age(path, 3600);
    EXPECT_EQ(GetString(path.string(), "A", "k"), "1");
    RewriteKeepingTimes(path, "[A]\nk=2\n");
    std::this_thread::sleep_for(ProfileCache::kOutsideCheckInterval +
                                std::chrono::milliseconds(10));
    EXPECT_EQ(GetString(path.string(), "A", "k"), "2");
}

// A reader that must see another program's change at once asks for it: the next read looks at
// the file, and only that one.
TEST(ProfileSharedCount, RecheckReadsAnOutsideChangeAtOnce) {
    testing_support::TempDir dir;
    const auto path = dir.path() / "a.ini";
    WriteBytes(path, "[A]\nk=1\n");
    Age(path, 3600);
    EXPECT_EQ(GetString(path.string(), "A", "k"), "1");
    RewriteKeepingTimes(path, "[A]\nk=2\n");
    const uint64_t before = Parses();
    Recheck(path.string());
    EXPECT_EQ(GetString(path.string(), "A", "k"), "2");
    EXPECT_EQ(GetString(path.string(), "A", "k"), "2");
    EXPECT_EQ(Parses(), before + 1);
}

// Without a counter file that can be trusted, every read checks the file as it would without a
// shared count: an outside change and another process's write are both read at once.
TEST(ProfileSharedCount, AnUntrustedCounterFileFallsBackToCheckingEveryRead) {
    const std::vector<std::pair<const char*, std::string>> counters{
        {"truncated", "1234"}, {"empty", ""}, {"longer", "0123456789abcdef"}};
    for (const auto& [what, content] : counters) {
        SCOPED_TRACE(what);
        testing_support::TempDir home;
        ::setenv("TORVA_HOME", home.path().c_str(), 1);
        std::ofstream(home.path() / files::ChangeCounter::kFileName, std::ios::binary) << content;
        ASSERT_FALSE(files::ChangeCounter::Instance().Current().has_value());

        const auto path = home.path() / "a.ini";
        WriteBytes(path, "[A]\nk=1\n");
        Age(path, 3600);
        EXPECT_EQ(GetString(path.string(), "A", "k"), "1");
        RewriteKeepingTimes(path, "[A]\nk=2\n");
        EXPECT_EQ(GetString(path.string(), "A", "k"), "2");

        const pid_t writer = ::fork();
        if (writer == 0) ::_exit(WriteString(path.string(), "A", "k", "3") ? 0 : 1);
        int status = 0;
        ::waitpid(writer, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        EXPECT_EQ(GetString(path.string(), "A", "k"), "3");
    }
}

}  // namespace
}  // namespace profile
