#include "platform/files/program_dir.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "platform/testing/temp_home.h"

namespace {

class ProgramDirTest : public ::testing::Test {
protected:
    void TearDown() override { unsetenv("TORVA_PROGRAM_DIR"); }
};

TEST_F(ProgramDirTest, IsTheFolderOfTheRunningProgramUnlessOverridden) {
    unsetenv("TORVA_PROGRAM_DIR");
    // Set by ctest; compiled in for a program run by hand.
    const char* built_in = getenv("TORVA_TEST_BINARY_DIR");
    if (!built_in) built_in = TORVA_TEST_BINARY_DIR_DEFAULT;
    EXPECT_TRUE(std::filesystem::equivalent(files::ProgramDir(), built_in));

    setenv("TORVA_PROGRAM_DIR", "/opt/torva/plugins", 1);
    EXPECT_EQ(files::ProgramDir(), "/opt/torva/plugins");
}

// Installed, the program folder is share/torva/<name> while the program itself is in bin/: a
// program starting itself again must find its own file, not one in its folder.
TEST_F(ProgramDirTest, TheProgramsOwnFileIsTheOneRunningUnlessOverridden) {
    unsetenv("TORVA_PROGRAM_DIR");
    EXPECT_TRUE(std::filesystem::equivalent(files::ProgramFile("TorvaOccSensor"), "/proc/self/exe"));

    setenv("TORVA_PROGRAM_DIR", "/opt/torva/plugins", 1);
    EXPECT_EQ(files::ProgramFile("TorvaOccSensor"), "/opt/torva/plugins/TorvaOccSensor");
}

TEST_F(ProgramDirTest, LogsGoBesideTheProgramWhenItsFolderIsWritable) {
    testing_support::TempDir program;
    setenv("TORVA_PROGRAM_DIR", program.path().c_str(), 1);
    EXPECT_EQ(files::LogDir(), program.path().string());
}

TEST_F(ProgramDirTest, LogsGoUnderTheHomeWhenTheProgramFolderCannotBeWritten) {
    testing_support::TempDir program;
    setenv("TORVA_PROGRAM_DIR", (program.path() / "not-there").c_str(), 1);
    const std::filesystem::path expected = std::filesystem::path(getenv("TORVA_HOME")) / "log";
    EXPECT_EQ(files::LogDir(), expected.string());
    EXPECT_TRUE(std::filesystem::is_directory(expected));
}

// An installed program's files are in <prefix>/share/torva/<name>; a program anywhere else, or
// one in a bin folder without such a data folder, keeps its own folder.
TEST_F(ProgramDirTest, InstalledProgramsFindTheirFilesUnderShare) {
    testing_support::TempDir prefix;
    const auto root = prefix.path();
    std::filesystem::create_directories(root / "share" / "torva" / "TorvaOccSensor");
    std::filesystem::create_directories(root / "bin");
    const struct {
        std::filesystem::path exe;
        std::filesystem::path expected;
    } cases[] = {
        {root / "bin" / "TorvaOccSensor", root / "share" / "torva" / "TorvaOccSensor"},
        {root / "bin" / "lnsnet", root / "bin"},
        {root / "build" / "TorvaOccSensor", root / "build"},
    };
    for (const auto& c : cases) EXPECT_EQ(files::ProgramDirOf(c.exe), c.expected.string()) << c.exe;
}

}  // namespace
