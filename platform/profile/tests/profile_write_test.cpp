/*
 * Checks WriteString: creating a file, replacing an entry, keeping the rest of a hand-written file
 * byte for byte, writing through a symbolic link, and refusing bad input. Each test writes into
 * its own TempDir. It reads the result back both through GetString and as raw bytes with
 * ReadBytes, and counts the folder's entries with FilesIn to show that no extra file stays behind.
 * A failed write must return false and leave the old bytes unchanged.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/profile/profile.h"
#include "platform/profile/tests/test_files.h"
#include "platform/testing/temp_home.h"

namespace profile {
namespace {

namespace fs = std::filesystem;
using profile_testing::Age;
using profile_testing::ReadBytes;
using profile_testing::WriteBytes;

// Counts every entry in the folder, files and subfolders alike.
size_t FilesIn(const fs::path& dir) {
    return static_cast<size_t>(
        std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

TEST(ProfileWriteTest, WriteCreatesFileAndLaterReadsSeeEachChange) {
    testing_support::TempDir dir;
    const std::string file = (dir.path() / "new.ini").string();
    EXPECT_EQ(GetString(file, "A", "k", "none"), "none");
    ASSERT_TRUE(WriteString(file, "A", "k", "1"));
    // A new file gets the header and the entry, each ending in CR LF.
    EXPECT_EQ(ReadBytes(file), "[A]\r\nk=1\r\n");
    EXPECT_EQ(GetString(file, "A", "k"), "1");
    // These names differ from the first write only in letter case, so the existing k line is
    // replaced rather than joined by a second one. Section B is added after A.
    ASSERT_TRUE(WriteString(file, "a", "K", "2"));
    // The quotes are stored in the file as given, and the read drops them but keeps the blanks
    // inside.
    ASSERT_TRUE(WriteString(file, "B", "q", "\"  kept blanks  \""));
    EXPECT_EQ(GetString(file, "A", "k"), "2");
    EXPECT_EQ(GetString(file, "B", "q"), "  kept blanks  ");
    EXPECT_EQ(ReadBytes(file), "[A]\r\nk=2\r\n[B]\r\nq=\"  kept blanks  \"\r\n");
    EXPECT_EQ(FilesIn(dir.path()), 1u);  // no temporary file left behind
}

TEST(ProfileWriteTest, ExistingFileKeepsItsOtherLinesAndPermissions) {
    testing_support::TempDir dir;
    const auto path = dir.path() / "kept.ini";
    // The hand-written file has a comment line, blanks around "=", text after ";" in the value, a
    // blank line and no final line end. Its bytes are not UTF-8.
    const std::string before =
        "; written by hand\r\n[R\xE4ume]\r\nK\374che = 1 ; note\r\n\r\n[B]\r\nx=1";
    WriteBytes(path, before);
    Age(path, 3600);
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    // The lookup is given in UTF-8 and still matches this file. The ";" after the value is part of
    // the value, not a comment.
    EXPECT_EQ(GetString(path.string(), "R\xC3\xA4ume", "K\xC3\274che"), "1 ; note");

    // The section and key are given in another letter case. Only the matched line is rewritten, as
    // key=value, with the key in the file's spelling and the value in the file's own encoding.
    // Every other byte stays, including the missing final line end.
    ASSERT_TRUE(WriteString(path.string(), "R\xC3\xA4UME", "K\xC3\234CHE", "Gr\xC3\xB6\xC3\237e"));
    EXPECT_EQ(ReadBytes(path),
              "; written by hand\r\n[R\xE4ume]\r\nK\374che=Gr\xF6\337e\r\n\r\n[B]\r\nx=1");
    EXPECT_EQ(GetString(path.string(), "R\xC3\xA4ume", "K\xC3\274che"), "Gr\xC3\xB6\xC3\237e");
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The write must keep the file's permission bits as they were set above.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST(ProfileWriteTest, WriteThroughSymbolicLinkReplacesTheTarget) {
    testing_support::TempDir dir;
    const auto target = dir.path() / "target.ini";
    const auto link = dir.path() / "link.ini";
    WriteBytes(target, "[A]\nk=1\n");
    fs::create_symlink(target, link);
    ASSERT_TRUE(WriteString(link.string(), "A", "k", "2"));
    // The link stays a link, and the new content lands in the target.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadBytes(target), "[A]\nk=2\n");
}

TEST(ProfileWriteTest, FailuresReportFalseAndLeaveTheFileAlone) {
    testing_support::TempDir dir;
    // None of these paths can hold a file: a missing folder, a folder, a path ending in "/", and
    // the empty path.
    EXPECT_FALSE(WriteString((dir.path() / "missing/folder.ini").string(), "A", "k", "v"));
    EXPECT_FALSE(WriteString(dir.path().string(), "A", "k", "v"));  // a folder, not a file
    EXPECT_FALSE(WriteString(dir.path().string() + "/", "A", "k", "v"));
    EXPECT_FALSE(WriteString("", "A", "k", "v"));

    const auto path = dir.path() / "a.ini";
    WriteBytes(path, "[A]\nk=1\n");
    // A line break in the value or a "]" in the section name would change the file's structure, so
    // both writes are refused and the file stays as it was.
    EXPECT_FALSE(WriteString(path.string(), "A", "k", "1\n[Injected]\nx=1"));
    EXPECT_FALSE(WriteString(path.string(), "A]", "k", "v"));
    EXPECT_EQ(ReadBytes(path), "[A]\nk=1\n");
    EXPECT_EQ(FilesIn(dir.path()), 1u);

    if (::geteuid() != 0) {  // the superuser writes anywhere
        const auto locked = dir.path() / "locked";
        fs::create_directory(locked);
        WriteBytes(locked / "a.ini", "[A]\nk=1\n");
        // With only read and search permission, nothing new can be created in the folder, and the
        // write must still fail cleanly.
        fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_FALSE(WriteString((locked / "a.ini").string(), "A", "k", "2"));
        // Full permission comes back before the checks, so the folder is an ordinary one again for
        // reading and removal.
        fs::permissions(locked, fs::perms::owner_all);
        EXPECT_EQ(ReadBytes(locked / "a.ini"), "[A]\nk=1\n");
        EXPECT_EQ(FilesIn(locked), 1u);
    }
}

}  // namespace
}  // namespace profile
