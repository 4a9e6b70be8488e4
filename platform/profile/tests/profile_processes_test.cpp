// Several programs write the same INI files (the plug-ins, the registration tool): each write
// must keep what the others wrote. The children are real processes that leave with _exit.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/files/folder_lock.h"
#include "platform/profile/profile.h"
#include "platform/profile/tests/test_files.h"
#include "platform/runtime/errors.h"
#include "platform/testing/error_of.h"
#include "platform/testing/temp_home.h"

namespace profile {
namespace {

namespace fs = std::filesystem;

// Runs body in a forked child and reports its result only by exit status: 0 when body returned
// true, 1 when it returned false or threw. _exit leaves without the parent's atexit handlers or a
// flush of stdio buffers copied by the fork.
pid_t Spawn(const std::function<bool()>& body) {
    const pid_t pid = fork();
    if (pid == 0) {
        bool ok = false;
        try {
            ok = body();
        } catch (...) {
        }
        _exit(ok ? 0 : 1);
    }
    return pid;
}

// True only when this child was waited for and ended normally with status 0; a failed fork, which
// gives a negative pid, or a death by signal counts as failure.
bool Succeeded(pid_t pid) {
    int status = 0;
    return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

// Four children write 100 keys each at once, odd ones into a section all of them share and even
// ones into their own; every key must be found afterwards, which fails when a write's read, change
// and write back loses what another process wrote meanwhile. The folder must then hold only the
// file, so no temporary copy is left.
TEST(ProfileProcesses, WritersInSeveralProcessesKeepEveryKey) {
    testing_support::TempDir dir;
    const std::string file = (dir.path() / "shared.ini").string();
    constexpr int kProcesses = 4;
    constexpr int kKeys = 100;
    std::vector<pid_t> children;
    for (int p = 0; p < kProcesses; ++p) {
        children.push_back(Spawn([&, p] {
            bool all = true;
            for (int k = 0; k < kKeys; ++k) {
                // Half of the keys in a section all processes share.
                const std::string section = k % 2 ? "Shared" : "P" + std::to_string(p);
                all = WriteString(file, section, "k" + std::to_string(p) + "_" + std::to_string(k),
                                  std::to_string(k)) && all;
            }
            return all;
        }));
    }
    // Every child is waited for before the reads, so the file is final when it is checked.
    for (pid_t child : children) EXPECT_TRUE(Succeeded(child));

    int kept = 0;
    for (int p = 0; p < kProcesses; ++p) {
        for (int k = 0; k < kKeys; ++k) {
            const std::string section = k % 2 ? "Shared" : "P" + std::to_string(p);
            kept += GetString(file, section, "k" + std::to_string(p) + "_" + std::to_string(k)) ==
                    std::to_string(k);
        }
    }
    EXPECT_EQ(kept, kProcesses * kKeys);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

// The test takes the folder's exclusive lock itself and does not release it during the write,
// standing for a writer that never finishes; with the wait cut to 50 ms, WriteString must throw a
// PathFileAccessError that mentions another program, and the old value must stay.
TEST(ProfileProcesses, AWriteThatCannotTakeItsTurnFailsClearlyAndChangesNothing) {
    testing_support::TempDir dir;
    const std::string file = (dir.path() / "busy.ini").string();
    ASSERT_TRUE(WriteString(file, "A", "k", "old"));
    // Another process is in the middle of a write and does not finish.
    files::FolderLock other;
    ASSERT_FALSE(other.Take(dir.path(), files::FolderLock::Kind::Exclusive,
                            std::chrono::milliseconds(0)));
    SetWriteWait(std::chrono::milliseconds(50));
    testing_support::ExpectErrorMentioning(
        runtime::err::PathFileAccessError, [&] { WriteString(file, "A", "k", "new"); },
        "another program");
    other.Release();
    EXPECT_EQ(GetString(file, "A", "k"), "old");
    EXPECT_TRUE(WriteString(file, "A", "k", "new"));
    EXPECT_EQ(GetString(file, "A", "k"), "new");
    // Sets the wait to ten seconds again for the tests that follow.
    SetWriteWait(std::chrono::seconds(10));
}

// A copy named as a writer's temporary file, carrying the pid of a child that has been killed,
// stands for a write that died between its copy and its rename; the next write must remove it and
// still succeed.
TEST(ProfileProcesses, AKilledWriteLeavesNoCopyBehindForLong) {
    testing_support::TempDir dir;
    const fs::path file = dir.path() / "killed.ini";
    ASSERT_TRUE(WriteString(file.string(), "A", "k", "1"));
    // A writer killed between its copy and the rename.
    const pid_t killed = Spawn([] {
        // The child only waits until it is killed, so its pid ends up belonging to a process that
        // ended without cleaning up.
        pause();
        return true;
    });
    const fs::path copy =
        dir.path() / (".killed.ini." + std::to_string(killed) + ".0.99.tmp");
    profile_testing::WriteBytes(copy, "[A]\r\nk=half");
    kill(killed, SIGKILL);
    // Reaping the child makes sure its process is gone before the next write looks at the copy.
    waitpid(killed, nullptr, 0);

    ASSERT_TRUE(WriteString(file.string(), "A", "k", "2"));
    EXPECT_FALSE(fs::exists(copy));
    EXPECT_EQ(GetString(file.string(), "A", "k"), "2");
}

// In a world-writable sticky folder, a link owned by a user other than the writer and pointing at
// the writer's file must not be written through: the write fails, the target keeps its bytes and
// the link stays a link. Giving the link another owner needs lchown, and so root.
TEST(ProfileSharedFolder, AWriteDoesNotFollowALinkAnotherUserPlanted) {
    if (::geteuid() != 0) GTEST_SKIP() << "links of another owner need root to be made";
    testing_support::TempDir dir;
    const fs::path shared = dir.path() / "shared";
    fs::create_directory(shared);
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    const fs::path victim = dir.path() / "victim.ini";
    profile_testing::WriteBytes(victim, "[Private]\r\nkey=mine\r\n");
    const fs::path link = shared / "plugin.ini";
    fs::create_symlink(victim, link);
    ASSERT_EQ(::lchown(link.c_str(), 4242, 4242), 0);

    EXPECT_FALSE(WriteString(link.string(), "Private", "key", "theirs"));
    EXPECT_EQ(profile_testing::ReadBytes(victim), "[Private]\r\nkey=mine\r\n");
    EXPECT_TRUE(fs::is_symlink(link));

    // The user's own link is followed, and stays a link.
    ASSERT_EQ(::lchown(link.c_str(), ::geteuid(), ::getegid()), 0);
    // Once the link is the writer's own, the write reaches the target and the link is not replaced
    // by a plain file.
    EXPECT_TRUE(WriteString(link.string(), "Private", "key", "new"));
    EXPECT_EQ(profile_testing::ReadBytes(victim), "[Private]\r\nkey=new\r\n");
    EXPECT_TRUE(fs::is_symlink(link));
}

}  // namespace
}  // namespace profile
