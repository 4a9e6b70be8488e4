#include "platform/process/process.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/errors.h"
#include "platform/testing/temp_home.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> Record(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> fields;
    std::string field;
    while (std::getline(in, field, '\0')) fields.push_back(field);
    return fields;
}

char ProcessState(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const auto close = text.rfind(')');
    return close == std::string::npos || close + 2 >= text.size() ? '\0' : text[close + 2];
}

TEST(ProcessStart, ArgumentsReachTheChildUnchangedWithoutAShell) {
    testing_support::TempDir dir;
    const fs::path out = dir.path() / "argv";
    const fs::path trap = dir.path() / "pwned";
    const std::vector<std::string> args = {
        out.string(),
        "two words",
        "\"quoted\" and 'single'",
        "$HOME and ${PATH}",
        "a;b",
        "; touch " + trap.string(),
        "$(touch " + trap.string() + ")",
        "`id` | cat && echo *",
        "",
        "back\\slash /REG:1",
    };
    const pid_t pid = process::Start(ARGV_WRITER, args);
    ASSERT_GT(pid, 0);
    EXPECT_EQ(process::Wait(pid), 0);

    std::vector<std::string> expected = {std::to_string(getpid()), ARGV_WRITER};
    expected.insert(expected.end(), args.begin(), args.end());
    // The parent is this test itself: nothing stood between, no shell re-read the arguments.
    EXPECT_EQ(Record(out), expected);
    EXPECT_FALSE(fs::exists(trap));
}

TEST(ProcessStart, EndedChildrenAreReapedByTheNextStart) {
    testing_support::TempDir dir;
    const pid_t first = process::Start(ARGV_WRITER, {(dir.path() / "1").string()});
    // Wait until the first child has ended and lingers as a zombie.
    for (int i = 0; i < 1000 && ProcessState(first) != 'Z'; ++i) usleep(10000);
    ASSERT_EQ(ProcessState(first), 'Z');

    const pid_t second = process::Start(ARGV_WRITER, {(dir.path() / "2").string()});
    EXPECT_EQ(ProcessState(first), '\0');
    EXPECT_EQ(process::Wait(first), -1);
    EXPECT_EQ(process::Wait(second), 0);
}

TEST(ProcessStart, ReportsTheExitStatusAndRefusesUnknownChildren) {
    const pid_t pid = process::Start("/bin/false", {});
    EXPECT_EQ(process::Wait(pid), 1);
    EXPECT_EQ(process::Wait(pid), -1);
    EXPECT_EQ(process::Wait(getpid()), -1);
}

TEST(ProcessStart, ANulCharacterInThePathOrAnArgumentIsRefused) {
    using namespace std::string_literals;
    testing_support::TempDir dir;
    const fs::path out = dir.path() / "argv";
    for (const auto& [path, args] : std::vector<std::pair<std::string, std::vector<std::string>>>{
             {ARGV_WRITER, {out.string(), "cut\0short"s}},
             {ARGV_WRITER + "\0x"s, {out.string()}},
         }) {
        try {
            process::Start(path, args);
            FAIL() << "started";
        } catch (const runtime::AutomationError& error) {
            EXPECT_EQ(error.Number, runtime::err::InvalidCall);
        }
    }
    EXPECT_FALSE(fs::exists(out));  // nothing was started
}

TEST(ProcessStart, AMissingProgramRaisesFileNotFound) {
    try {
        process::Start("/nonexistent/torva-program", {"x"});
        FAIL();
    } catch (const runtime::AutomationError& error) {
        EXPECT_EQ(error.Number, runtime::err::FileNotFound);
        EXPECT_NE(error.Description.find("/nonexistent/torva-program"), std::string::npos);
    }
}

}  // namespace
