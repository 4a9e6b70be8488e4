// Writers in folders that other users can write, and writers of one folder in several processes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/files/file_errors.h"
#include "platform/files/file_io.h"
#include "platform/files/folder_lock.h"
#include "platform/files/text_writer.h"
#include "platform/testing/error_of.h"
#include "platform/testing/temp_home.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ErrorOf;

std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void Put(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

constexpr uid_t kOtherUser = 4242;

struct Writer {
    const char* name;
    std::function<void(const std::string&)> write;
};

const std::vector<Writer>& Writers() {
    static const std::vector<Writer> writers{
        {"byte writer", [](const std::string& path) { files::WriteBytes(path, {'n', 'e', 'w'}); }},
        {"appended log",
         [](const std::string& path) {
             files::TextWriter log(path, files::TextWriter::Mode::Append);
             log.WriteLine("new");
             log.Close();
         }},
        {"new text file",
         [](const std::string& path) {
             files::TextWriter out(path, files::TextWriter::Mode::Output);
             out.WriteLine("new");
             out.Close();
         }},
    };
    return writers;
}

// A shared, sticky folder like /tmp, a private file of the user elsewhere, and a link to it in
// the shared folder that another user planted.
class SharedFolder : public ::testing::Test {
protected:
    void SetUp() override {
        shared = dir.path() / "shared";
        fs::create_directory(shared);
        ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
        victim = dir.path() / "private" / "victim.txt";
        fs::create_directory(victim.parent_path());
        ASSERT_EQ(::chmod(victim.parent_path().c_str(), 0700), 0);
        Put(victim, "secret");
    }

    // Changing a link's owner needs the right to give files away; without it the owner rule
    // cannot be shown.
    static bool CanGiveFilesAway() { return ::geteuid() == 0; }

    testing_support::TempDir dir;
    fs::path shared;
    fs::path victim;
};

TEST_F(SharedFolder, NoWriterFollowsALinkThatAnotherUserPlanted) {
    if (!CanGiveFilesAway()) GTEST_SKIP() << "links of another owner need root to be made";
    for (const auto& writer : Writers()) {
        SCOPED_TRACE(writer.name);
        const fs::path link = shared / "app.log";
        fs::remove(link);
        fs::create_symlink(victim, link);
        ASSERT_EQ(::lchown(link.c_str(), kOtherUser, kOtherUser), 0);

        EXPECT_EQ(ErrorOf([&] { writer.write(link.string()); }), files::kPathFileAccessError);
        EXPECT_EQ(Contents(victim), "secret");
        EXPECT_TRUE(fs::is_symlink(link));
    }
}

TEST_F(SharedFolder, TheByteWriterFollowsLinksOfTheUserAndOfTheFolderOwner) {
    if (!CanGiveFilesAway()) GTEST_SKIP() << "links of another owner need root to be made";
    const fs::path link = shared / "data.bin";
    fs::create_symlink(victim, link);
    files::WriteBytes(link.string(), {'o', 'w', 'n'});  // the user's own link
    EXPECT_EQ(Contents(victim), "own");
    EXPECT_TRUE(fs::is_symlink(link));

    // A folder that belongs to the other user: its owner's links count as the folder's own.
    ASSERT_EQ(::chown(shared.c_str(), kOtherUser, kOtherUser), 0);
    ASSERT_EQ(::lchown(link.c_str(), kOtherUser, kOtherUser), 0);
    files::WriteBytes(link.string(), {'f', 'o', 'l', 'd', 'e', 'r'});
    EXPECT_EQ(Contents(victim), "folder");

    // In a folder nobody else can write, nobody else planted the link.
    const fs::path own_folder = dir.path() / "own";
    fs::create_directory(own_folder);
    ASSERT_EQ(::chmod(own_folder.c_str(), 0755), 0);
    const fs::path own_link = own_folder / "data.bin";
    fs::create_symlink(victim, own_link);
    ASSERT_EQ(::lchown(own_link.c_str(), kOtherUser, kOtherUser), 0);
    files::WriteBytes(own_link.string(), {'p', 'r', 'i', 'v'});
    EXPECT_EQ(Contents(victim), "priv");
    files::WriteBytes(link.string(), {'f', 'o', 'l', 'd', 'e', 'r'});

    // A link to a link: every step must pass.
    const fs::path outer = shared / "outer.bin";
    fs::create_symlink(link, outer);
    ASSERT_EQ(::chown(shared.c_str(), 0, 0), 0);
    EXPECT_EQ(ErrorOf([&] { files::WriteBytes(outer.string(), {'x'}); }),
              files::kPathFileAccessError);
    EXPECT_EQ(Contents(victim), "folder");
}

TEST_F(SharedFolder, LogsFollowNoLinkAtAll) {
    const fs::path link = shared / "own.log";
    fs::create_symlink(victim, link);
    for (const auto& writer : Writers()) {
        if (std::string(writer.name) == "byte writer") continue;
        SCOPED_TRACE(writer.name);
        EXPECT_EQ(ErrorOf([&] { writer.write(link.string()); }), files::kPathFileAccessError);
        EXPECT_EQ(Contents(victim), "secret");
    }
    const fs::path plain = shared / "plain.log";
    Writers()[1].write(plain.string());
    Writers()[1].write(plain.string());
    EXPECT_EQ(Contents(plain), "new\r\nnew\r\n");
}

// A temporary copy as the byte writer names them: "." file "." process "." count "." ns ".tmp".
fs::path CopyOf(const fs::path& file, pid_t writer) {
    return file.parent_path() /
           ("." + file.filename().string() + "." + std::to_string(writer) + ".7.123456.tmp");
}

pid_t EndedProcess() {
    const pid_t child = fork();
    if (child == 0) _exit(0);
    int status = 0;
    waitpid(child, &status, 0);
    return child;
}

TEST(StaleCopies, AWriteRemovesTheCopiesThatKilledWritesOfTheSameFileLeft) {
    testing_support::TempDir dir;
    const fs::path file = dir.path() / "settings.ini";
    const pid_t ended = EndedProcess();
    const std::vector<std::pair<fs::path, bool>> cases{
        {CopyOf(file, ended), false},                      // its writer is gone
        {CopyOf(file, ::getppid()), true},                 // its writer may still be writing
        {CopyOf(dir.path() / "other.ini", ended), true},   // a copy of another file
        {dir.path() / ".settings.ini.x.1.2.tmp", true},    // not our naming
        {dir.path() / ".settings.ini.tmp", true},
    };
    for (const auto& [copy, kept] : cases) Put(copy, "half");
    // A copy of a live writer that is hours old cannot belong to a write still running.
    const fs::path old_copy = dir.path() / ".settings.ini.1.1.1.tmp";
    Put(old_copy, "half");
    fs::last_write_time(old_copy, fs::file_time_type::clock::now() - std::chrono::hours(3));

    files::WriteBytes(file.string(), {'a'});
    for (const auto& [copy, kept] : cases) {
        EXPECT_EQ(fs::exists(copy), kept) << copy.filename();
    }
    EXPECT_FALSE(fs::exists(old_copy));
    EXPECT_EQ(Contents(file), "a");
}

TEST(FolderLockTest, AnExclusiveHolderKeepsOthersOutUntilItLetsGo) {
    testing_support::TempDir dir;
    using Kind = files::FolderLock::Kind;
    constexpr auto kShort = std::chrono::milliseconds(30);
    files::FolderLock first;
    ASSERT_FALSE(first.Take(dir.path(), Kind::Exclusive, kShort));

    files::FolderLock second;
    for (Kind kind : {Kind::Exclusive, Kind::Shared}) {
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(second.Take(dir.path(), kind, kShort),
                  std::make_error_code(std::errc::resource_unavailable_try_again));
        EXPECT_GE(std::chrono::steady_clock::now() - start, kShort);
        EXPECT_FALSE(second.held());
    }
    first.Release();
    EXPECT_FALSE(second.Take(dir.path(), Kind::Shared, kShort));
    files::FolderLock third;
    EXPECT_FALSE(third.Take(dir.path(), Kind::Shared, kShort));  // readers share it
    EXPECT_TRUE(third.Take(dir.path(), Kind::Exclusive, kShort));

    EXPECT_EQ(third.Take(dir.path() / "missing", Kind::Shared, kShort),
              std::make_error_code(std::errc::no_such_file_or_directory));
}

}  // namespace
