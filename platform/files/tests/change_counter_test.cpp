// The shared count of our file writes: every way of writing moves it in every process of the
// data folder, and a counter file that cannot be trusted gives no count at all.
#include "platform/files/change_counter.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/files/file_io.h"
#include "platform/files/replace_file.h"
#include "platform/files/text_writer.h"
#include "platform/testing/temp_home.h"

namespace files {
namespace {

namespace fs = std::filesystem;

fs::path CounterFile() {
    return fs::path(std::getenv("TORVA_HOME")) / ChangeCounter::kFileName;
}

TEST(ChangeCounter, EveryWriteMovesTheCount) {
    testing_support::TempDir dir;
    const fs::path file = dir.path() / "a.ini";
    const std::vector<std::pair<const char*, std::function<void()>>> writes{
        {"replaced", [&] { ASSERT_FALSE(ReplaceFileContent(file, "[A]\r\n")); }},
        {"written as bytes", [&] { WriteBytes(file.string(), {'x'}); }},
        {"written as text and closed",
         [&] {
             TextWriter writer(file.string(), TextWriter::Mode::Append);
             writer.WriteLine("k=1");
             writer.Close();
         }},
        {"written as text, closed with the writer",
         [&] { TextWriter(file.string(), TextWriter::Mode::Output).WriteLine("k=2"); }},
        {"deleted", [&] { Delete(file.string()); }},
    };
    for (const auto& [what, write] : writes) {
        SCOPED_TRACE(what);
        const auto before = ChangeCounter::Instance().Current();
        ASSERT_TRUE(before.has_value());
        write();
        EXPECT_GT(ChangeCounter::Instance().Current().value_or(0), *before);
    }
    struct stat info {};
    ASSERT_EQ(::stat(CounterFile().c_str(), &info), 0);
    EXPECT_EQ(info.st_size, 8);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(ChangeCounter, AWriteInAnotherProcessMovesTheCountHere) {
    const auto before = ChangeCounter::Instance().Current();
    ASSERT_TRUE(before.has_value());
    testing_support::TempDir dir;
    const pid_t writer = ::fork();
    if (writer == 0) {
        // The same data folder by another name: the child maps the counter file itself rather
        // than using the mapping it inherited.
        const std::string home = std::string(std::getenv("TORVA_HOME")) + "/.";
        ::setenv("TORVA_HOME", home.c_str(), 1);
        ::_exit(ReplaceFileContent(dir.path() / "b.ini", "x") ? 1 : 0);
    }
    int status = 0;
    ::waitpid(writer, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(ChangeCounter::Instance().Current().value_or(0), *before + 1);
}

// A counter file that is missing is made whole; one that cannot be trusted is left alone and
// gives no count, so that readers check the files themselves.
void ExpectCountFrom(const std::function<void(const fs::path&)>& prepare, bool counts) {
    testing_support::TempDir home;
    ::setenv("TORVA_HOME", home.path().c_str(), 1);
    prepare(home.path() / ChangeCounter::kFileName);
    const auto before = ChangeCounter::Instance().Current();
    EXPECT_EQ(before.has_value(), counts);
    ASSERT_FALSE(ReplaceFileContent(home.path() / "a.ini", "x"));  // writes still work
    const auto after = ChangeCounter::Instance().Current();
    if (counts) EXPECT_EQ(after.value_or(0), before.value_or(0) + 1);
    else EXPECT_FALSE(after.has_value());
}

TEST(ChangeCounter, ACounterFileThatCannotBeTrustedGivesNoCount) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> prepare;
        bool counts;
    };
    const std::vector<Case> cases{
        {"missing", [](const fs::path&) {}, true},
        {"empty", [](const fs::path& p) { std::ofstream(p, std::ios::binary); }, false},
        {"truncated", [](const fs::path& p) { std::ofstream(p, std::ios::binary) << "1234"; },
         false},
        {"longer", [](const fs::path& p) { std::ofstream(p, std::ios::binary) << "0123456789abcdef"; },
         false},
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }, false},
        {"a link to a good counter",
         [](const fs::path& p) {
             std::ofstream(p.string() + ".real", std::ios::binary) << "01234567";
             fs::create_symlink(p.string() + ".real", p);
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectCountFrom(c.prepare, c.counts);
    }
}

// Giving a file away takes the right to change owners: without it the case is reported as
// skipped rather than passed.
TEST(ChangeCounter, ACounterFileOwnedByAnotherUserGivesNoCount) {
    if (::geteuid() != 0) GTEST_SKIP() << "only the superuser can give the counter file away";
    ExpectCountFrom(
        [](const fs::path& p) {
            std::ofstream(p, std::ios::binary) << "01234567";
            ASSERT_EQ(::chown(p.c_str(), 65534, 65534), 0);
        },
        false);
}

}  // namespace
}  // namespace files
