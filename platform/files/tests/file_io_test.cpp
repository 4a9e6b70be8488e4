/*
 * Checks the byte, existence, delete, date and text-writer functions against a real temporary
 * folder, each case run with paths spelled with backslashes, which the functions turn into native
 * paths. It covers reads and writes that replace the whole file, kept permissions and links, and
 * no leftover copies. It also checks how each system failure maps to a runtime error number, the
 * size limit of a whole read, and the CR LF line ends of TextWriter.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/files/file_errors.h"
#include "platform/files/file_io.h"
#include "platform/files/read_whole.h"
#include "platform/files/text_writer.h"
#include "platform/runtime/errors.h"
#include "platform/testing/temp_home.h"
#include "platform/testing/error_of.h"

namespace {

namespace fs = std::filesystem;

// Reads in binary so that CR LF and any other byte come back exactly as written, for a plain
// string comparison.
std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

using testing_support::ErrorOf;

// Each case gets its own TempDir, so a count of the folder's entries sees only what that case
// made.
class FilesTest : public ::testing::Test {
protected:
    testing_support::TempDir dir;
    // The same folder written with the separator that INI files and registry values use.
    std::string Windowsish(const std::string& name) const { return dir.path().string() + "\\" + name; }
};

// The bytes include NUL, 255 and CR LF, so a stop at the first zero or any text translation would
// show. The second, one-byte write must leave one byte, not 7 with the first overwritten; it is
// read back with the native spelling to show both spellings reach one file.
TEST_F(FilesTest, BytesRoundTripAndAWriteReplacesTheWholeFile) {
    const std::vector<uint8_t> first{0, 1, 2, 255, 13, 10, 0};
    files::WriteBytes(Windowsish("data.bin"), first);
    EXPECT_EQ(files::ReadBytes(Windowsish("data.bin")), first);

    const std::vector<uint8_t> shorter{7};
    files::WriteBytes(Windowsish("data.bin"), shorter);
    EXPECT_EQ(files::ReadBytes((dir.path() / "data.bin").string()), shorter);
    // No temporary file stays beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

// A file made owner-only must stay owner-only after a rewrite instead of getting the permissions
// of a new file. Writing through the link must change the target and leave the link a link; two
// entries in the folder mean no copy was left and the link was not replaced by a plain file.
TEST_F(FilesTest, AWriteKeepsThePermissionsAndTheLinkOfTheFileItReplaces) {
    const fs::path secret = dir.path() / "secret.bin";
    files::WriteBytes(secret.string(), {1});
    fs::permissions(secret, fs::perms::owner_read | fs::perms::owner_write);
    files::WriteBytes(secret.string(), {2, 3});
    EXPECT_EQ(fs::status(secret).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);

    const fs::path link = dir.path() / "link.bin";
    fs::create_symlink(secret, link);
    files::WriteBytes(Windowsish("link.bin"), {4});
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(files::ReadBytes(secret.string()), std::vector<uint8_t>{4});
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 2);
}

// Only a regular file counts: a missing name, a folder and the empty string all give false.
TEST_F(FilesTest, ExistsOnlyForFiles) {
    files::WriteBytes(Windowsish("a.ini"), {});
    fs::create_directory(dir.path() / "sub");
    EXPECT_TRUE(files::Exists(Windowsish("a.ini")));
    EXPECT_FALSE(files::Exists(Windowsish("b.ini")));
    EXPECT_FALSE(files::Exists(Windowsish("sub")));
    EXPECT_FALSE(files::Exists(""));
}

TEST_F(FilesTest, DeleteRemovesTheFile) {
    files::WriteBytes(Windowsish("gone.tmp"), {1});
    files::Delete(Windowsish("gone.tmp"));
    EXPECT_FALSE(fs::exists(dir.path() / "gone.tmp"));
}

// The error follows the failing part of the path: a missing file in an existing folder gives
// FileNotFound, a missing folder gives kPathNotFound, and a folder where a file is expected gives
// kPathFileAccessError. The last check shows Delete and WriteBytes left the folder in place.
TEST_F(FilesTest, FailuresRaiseTheRunTimeFileErrors) {
    fs::create_directory(dir.path() / "sub");
    const std::string missing = Windowsish("missing.bin");
    const std::string no_folder = Windowsish("nofolder\\x.bin");
    EXPECT_EQ(ErrorOf([&] { files::ReadBytes(missing); }), runtime::err::FileNotFound);
    EXPECT_EQ(ErrorOf([&] { files::Delete(missing); }), runtime::err::FileNotFound);
    EXPECT_EQ(ErrorOf([&] { files::LastModified(missing); }), runtime::err::FileNotFound);
    EXPECT_EQ(ErrorOf([&] { files::ReadBytes(no_folder); }), files::kPathNotFound);
    EXPECT_EQ(ErrorOf([&] { files::WriteBytes(no_folder, {1}); }), files::kPathNotFound);
    EXPECT_EQ(ErrorOf([&] { files::TextWriter(no_folder, files::TextWriter::Mode::Output); }),
              files::kPathNotFound);
    EXPECT_EQ(ErrorOf([&] { files::ReadBytes(Windowsish("sub")); }), files::kPathFileAccessError);
    EXPECT_EQ(ErrorOf([&] { files::Delete(Windowsish("sub")); }), files::kPathFileAccessError);
    EXPECT_EQ(ErrorOf([&] { files::WriteBytes(Windowsish("sub"), {1}); }), files::kPathFileAccessError);
    EXPECT_TRUE(fs::is_directory(dir.path() / "sub"));
    // A file whose reading fails part-way (this one at once) is an error, not an empty file.
    EXPECT_EQ(ErrorOf([&] { files::ReadBytes("/proc/self/mem"); }), files::kPathFileAccessError);
}

// /dev/zero never ends, so a limit of 100000 must stop the read with file_too_large and leave the
// output empty, not partly filled. The limit is inclusive: 3 bytes with limit 3 succeed, with
// limit 2 they fail.
TEST_F(FilesTest, AWholeReadStopsAtItsLimit) {
    std::string bytes;
    EXPECT_EQ(files::ReadWhole("/dev/zero", 100'000, bytes),
              std::make_error_code(std::errc::file_too_large));
    EXPECT_TRUE(bytes.empty());
    files::WriteBytes(Windowsish("small.bin"), {1, 2, 3});
    EXPECT_FALSE(files::ReadWhole(dir.path() / "small.bin", 3, bytes));
    EXPECT_EQ(bytes, "\x01\x02\x03");
    EXPECT_EQ(files::ReadWhole(dir.path() / "small.bin", 2, bytes),
              std::make_error_code(std::errc::file_too_large));
    EXPECT_EQ(files::ReadWhole(dir.path(), 10, bytes),
              std::make_error_code(std::errc::is_a_directory));
}

// FAIL() makes the case fail if the read returns instead of raising; the description must hold
// both the error text and the file name.
TEST_F(FilesTest, ErrorTextNamesThePath) {
    try {
        files::ReadBytes(Windowsish("missing.bin"));
        FAIL();
    } catch (const runtime::AutomationError& error) {
        EXPECT_NE(error.Description.find("File not found"), std::string::npos);
        EXPECT_NE(error.Description.find("missing.bin"), std::string::npos);
    }
}

// Both access and change times are set to one local time plus 250000000 ns; tm_isdst of -1 lets
// mktime decide daylight saving. tm_mon counts from zero, so 1 is expected back as Month 2, and
// the nanoseconds come back as 250 ms.
TEST_F(FilesTest, LastModifiedIsTheLocalTimeOfTheLastChange) {
    files::WriteBytes(Windowsish("dated.txt"), {1});
    std::tm local{};
    local.tm_year = 2024 - 1900;
    local.tm_mon = 1;
    local.tm_mday = 29;
    local.tm_hour = 13;
    local.tm_min = 45;
    local.tm_sec = 30;
    local.tm_isdst = -1;
    const timespec times[2] = {{mktime(&local), 250000000}, {mktime(&local), 250000000}};
    ASSERT_EQ(utimensat(AT_FDCWD, (dir.path() / "dated.txt").c_str(), times, 0), 0);

    const runtime::DateTime when = files::LastModified(Windowsish("dated.txt"));
    EXPECT_EQ(when.Year, 2024);
    EXPECT_EQ(when.Month, 2);
    EXPECT_EQ(when.Day, 29);
    EXPECT_EQ(when.Hour, 13);
    EXPECT_EQ(when.Minute, 45);
    EXPECT_EQ(when.Second, 30);
    EXPECT_EQ(when.Millisecond, 250);
}

// Write adds no line end and WriteLine does, so "a" then "b" make one line "ab"; the non-ASCII
// text passes through byte for byte. The Append writer is never closed by hand, so its line
// reaching the file shows the destructor flushes. Output on an existing file empties it, and a
// write after Close raises kPathFileAccessError.
TEST_F(FilesTest, TextWriterEndsLinesWithCrLfAndAppends) {
    {
        files::TextWriter out(Windowsish("x.log"), files::TextWriter::Mode::Output);
        out.WriteLine("first Grüße");
        out.Write("a");
        out.WriteLine("b");
        out.Close();
    }
    {
        files::TextWriter more(Windowsish("x.log"), files::TextWriter::Mode::Append);
        more.WriteLine("third");
    }
    EXPECT_EQ(Contents(dir.path() / "x.log"), "first Grüße\r\nab\r\nthird\r\n");

    files::TextWriter again(Windowsish("x.log"), files::TextWriter::Mode::Output);
    again.Close();
    EXPECT_EQ(Contents(dir.path() / "x.log"), "");
    EXPECT_EQ(ErrorOf([&] { again.WriteLine("late"); }), files::kPathFileAccessError);
}

}  // namespace
