// The database server's client library is loaded only by the remote connection modes: a
// program that opens networks in files starts without it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/lns/tests/backend_fixture.h"
#include "platform/pgstore/client.h"
#include "platform/runtime/module_folder.h"
#include "platform/testing/temp_home.h"
#include "tools/lnsnet/lnsnet.h"
#include "tools/lnsnet/tests/lnsnet_run.h"

namespace {

using lnsnet_testing::Lnsnet;

const std::string kDemo = std::string(DEMO_DIR) + "/network.lnsnet";

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class ClientLoadingTest : public ::testing::Test {
protected:
    void SetUp() override { setenv("TORVA_HOME", home.path().c_str(), 1); }

    // The libraries the lnsnet program loaded while it ran `args` (the dynamic loader's own
    // account of every file it mapped, dlopen included), and its exit status.
    std::pair<int, std::string> LoadedBy(const std::vector<std::string>& args) {
        const auto log = home.path() / "loader";
        setenv("LD_DEBUG", "files", 1);
        setenv("LD_DEBUG_OUTPUT", log.c_str(), 1);
        const pid_t pid = lnsnet_testing::StartLnsnet(args);
        unsetenv("LD_DEBUG");
        unsetenv("LD_DEBUG_OUTPUT");
        const int status = lnsnet_testing::Wait(pid);
        const auto file = log.string() + "." + std::to_string(pid);
        std::string text = ReadAll(file);
        std::filesystem::remove(file);
        return {status, text};
    }

    testing_support::TempDir home;
};

TEST_F(ClientLoadingTest, ALocalStartLoadsNoServerClientAndARemoteOneDoes) {
    // Not even named as a library the program needs.
    FILE* ldd = popen(("ldd '" + std::string(LNSNET_PROGRAM) + "'").c_str(), "r");
    ASSERT_NE(ldd, nullptr);
    std::string needed;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, ldd)) needed += buffer;
    ASSERT_EQ(pclose(ldd), 0) << needed;
    EXPECT_NE(needed.find("libstdc++"), std::string::npos) << needed;
    EXPECT_EQ(needed.find("libpq"), std::string::npos) << needed;
    EXPECT_EQ(needed.find(pgstore::kClientModule), std::string::npos) << needed;

    ASSERT_EQ(Lnsnet({"create", "Demo", kDemo}).status, lnsnet::kOk);
    const auto [local_status, local] = LoadedBy({"list", "Demo"});
    ASSERT_EQ(local_status, lnsnet::kOk);
    EXPECT_NE(local.find("libstdc++"), std::string::npos) << local;  // the account is there
    EXPECT_EQ(local.find("libpq"), std::string::npos) << local;
    EXPECT_EQ(local.find(pgstore::kClientModule), std::string::npos) << local;

    lns_testing::TestServer database;
    const std::string at = database.cluster.TcpConnection();
    ASSERT_EQ(Lnsnet({"create", "Demo", kDemo, "--server", at}).status, lnsnet::kOk);
    const auto [remote_status, remote] = LoadedBy({"list", "Demo", "--server", at});
    ASSERT_EQ(remote_status, lnsnet::kOk);
    EXPECT_NE(remote.find(pgstore::kClientModule), std::string::npos) << remote;
    EXPECT_NE(remote.find("libpq"), std::string::npos) << remote;
}

// The program in a folder of its own, with something else in the module's place (beside it, or
// in the installed layout's <prefix>/lib/torva seen from <prefix>/bin): the remote open fails
// with a message that names the module and that place, and networks in files still open.
TEST_F(ClientLoadingTest, ARemoteOpenWithoutAUsableModuleFailsNamingIt) {
    ASSERT_EQ(Lnsnet({"create", "Demo", kDemo}).status, lnsnet::kOk);
    const char* modules[] = {"", "not a library\n"};
    const char* places[] = {".", runtime::kModulesFromPrograms};
    for (const char* module : modules) {
        for (const char* place : places) {
            testing_support::TempDir prefix;
            const auto bin = prefix.path() / "bin";
            const auto modules_folder = (bin / place).lexically_normal();
            std::filesystem::create_directories(bin);
            std::filesystem::create_directories(modules_folder);
            const auto program = bin / "lnsnet";
            std::error_code linked;
            std::filesystem::create_hard_link(LNSNET_PROGRAM, program, linked);
            if (linked) std::filesystem::copy_file(LNSNET_PROGRAM, program);
            std::ofstream(modules_folder / pgstore::kClientModule) << module;

            const auto err = prefix.path() / "err";
            const auto run = [&](const std::vector<std::string>& args) {
                return lnsnet_testing::Wait(lnsnet_testing::StartProgram(program, args, err));
            };
            EXPECT_EQ(run({"list", "Demo", "--server", "host=localhost dbname=torva"}), lnsnet::kRefused) << place;
            const std::string said = ReadAll(err);
            EXPECT_NE(said.find(pgstore::kClientModule), std::string::npos) << said;
            EXPECT_NE(said.find(modules_folder.string()), std::string::npos) << said;
            EXPECT_EQ(run({"list", "Demo"}), lnsnet::kOk) << ReadAll(err);
        }
    }
}

}  // namespace
