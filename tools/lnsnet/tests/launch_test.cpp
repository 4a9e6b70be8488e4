#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/lns/description.h"
#include "platform/lns/object_server.h"
#include "platform/process/process.h"
#include "platform/testing/temp_home.h"
#include "tools/lnsnet/lnsnet.h"
#include "tools/lnsnet/tests/lnsnet_run.h"

namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The test plug-in registered as a server and in the project of a network made for it.
class LaunchTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::filesystem::path data = HOST_TEST_DATA;
        setenv("TORVA_PROGRAM_DIR", program_dir.path().c_str(), 1);
        std::filesystem::copy_file(data / "TorvaTestPlugIn.ini", program_dir.path() / "TorvaTestPlugIn.ini");
        auto server = lns::ObjectServer::Create();
        server->Open();
        lns::CreateNetwork(*server, "Demo", lns::ParseDescription(ReadFile(data / "host.lnsnet")));
        ASSERT_EQ(process::Wait(process::Start(TEST_PLUGIN_PROGRAM, {"/regserver"})), 0);
        ASSERT_EQ(process::Wait(process::Start(TEST_PLUGIN_PROGRAM, {"/CLASSID:0/COMMANDID:50/OBJECTNAME:Demo"})), 0);
        setenv("TORVA_TEST_PLUGIN_LOG", log.c_str(), 1);
        setenv("TORVA_TEST_PLUGIN_AUTOCLOSE", "1", 1);
    }
    void TearDown() override {
        unsetenv("TORVA_TEST_PLUGIN_AUTOCLOSE");
        unsetenv("TORVA_TEST_PLUGIN_LOG");
        unsetenv("TORVA_PROGRAM_DIR");
    }

    int Launch(std::vector<std::string> args) {
        args.insert(args.begin(), "launch");
        out.str("");
        err.str("");
        return lnsnet::Run(args, out, err);
    }

    testing_support::TempDir program_dir;
    std::filesystem::path log = program_dir.path() / "plugin.log";
    std::ostringstream out, err;
};

TEST_F(LaunchTest, TheRegisteredPlugInSeesTheCommand) {
    const std::string path = "Demo\\Demo\\Building.Floor1\\Occ 1\\Occupancy Sensor";
    ASSERT_EQ(Launch({path, "21"}), 0) << err.str();
    EXPECT_EQ(out.str(), "launched TorvaTestPlugIn.Application for command 21 on " + path + "\n");
    EXPECT_NE(ReadFile(log).find("Display mode=3 caption=Occ 1 / Occupancy Sensor\n"), std::string::npos) << ReadFile(log);
}

TEST_F(LaunchTest, WhatCannotBeLaunchedIsSaid) {
    EXPECT_EQ(Launch({"Demo\\Demo\\Building.Floor1\\Occ 1\\Node", "13"}), 1);  // nothing registered there
    EXPECT_NE(err.str().find("No plug-in is registered for command 13"), std::string::npos);
    // The refusal says how a plug-in is registered.
    EXPECT_NE(err.str().find("/CLASSID:0/COMMANDID:50/OBJECTNAME:Demo"), std::string::npos) << err.str();
    EXPECT_EQ(Launch({"Demo\\Demo\\Building.Floor1\\Occ 7\\Thing", "13"}), 1);
    EXPECT_EQ(Launch({"Demo\\Demo\\Building.Floor1\\Occ 1\\Occupancy Sensor", "x13"}), 2);
    EXPECT_EQ(Launch({"only-a-path"}), 2);
    EXPECT_FALSE(std::filesystem::exists(log));
}

// Without a display nobody could close the plug-in's window: it runs the command, ends, and
// lnsnet ends with it.
TEST_F(LaunchTest, WithoutADisplayThePlugInEndsAndLnsnetWithIt) {
    unsetenv("TORVA_TEST_PLUGIN_AUTOCLOSE");
    const std::string path = "Demo\\Demo\\Building.Floor1\\Occ 1\\Occupancy Sensor";
    ASSERT_EQ(Launch({path, "21"}), 0) << err.str();
    EXPECT_NE(ReadFile(log).find("Display mode=3"), std::string::npos);
}

// A plug-in that could not carry out the command (its device does not answer) ended as a
// failure: lnsnet does not end as if it had done its work.
TEST_F(LaunchTest, WithoutADisplayAPlugInThatFailedFailsLnsnet) {
    unsetenv("TORVA_TEST_PLUGIN_AUTOCLOSE");
    ASSERT_EQ(lnsnet::Run({"answer", "Demo", "Occ 1", "no"}, out, err), 0) << err.str();
    const std::string path = "Demo\\Demo\\Building.Floor1\\Occ 1\\Occupancy Sensor";
    EXPECT_EQ(Launch({path, "21"}), 1) << err.str();
    EXPECT_NE(out.str().find("TorvaTestPlugIn.Application ended with status 1"), std::string::npos) << out.str();
}

// The children of a process (from /proc).
std::vector<pid_t> ChildrenOf(pid_t parent) {
    std::vector<pid_t> out;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream stat(entry.path() / "stat");
        std::string text((std::istreambuf_iterator<char>(stat)), {});
        const size_t close = text.rfind(')');
        if (close == std::string::npos) continue;
        std::istringstream rest(text.substr(close + 2));
        char state = 0;
        pid_t ppid = 0;
        rest >> state >> ppid;
        if (ppid == parent) out.push_back(std::stoi(name));
    }
    return out;
}

bool Gone(pid_t pid, std::chrono::seconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string text((std::istreambuf_iterator<char>(stat)), {});
        const size_t close = text.rfind(')');
        if (!stat || close == std::string::npos || text[close + 2] == 'Z') return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// lnsnet waiting for a window (it believes there is a display) is killed: the plug-in, which
// shows no real window, does not stay behind.
TEST_F(LaunchTest, AKilledLnsnetLeavesNoWindowlessPlugInBehind) {
    unsetenv("TORVA_TEST_PLUGIN_AUTOCLOSE");
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    for (const int signal : {SIGINT, SIGTERM, SIGKILL}) {
        std::filesystem::remove(log);
        const pid_t lnsnet = lnsnet_testing::StartLnsnet(
            {"launch", "Demo\\Demo\\Building.Floor1\\Occ 1\\Occupancy Sensor", "21"});
        ASSERT_GT(lnsnet, 0);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (ReadFile(log).find("Display mode=3") == std::string::npos && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        const auto plug_ins = ChildrenOf(lnsnet);
        ASSERT_EQ(plug_ins.size(), 1u) << "signal " << signal;
        ::kill(lnsnet, signal);
        lnsnet_testing::Wait(lnsnet);
        EXPECT_TRUE(Gone(plug_ins[0], std::chrono::seconds(15))) << "signal " << signal;
    }
    unsetenv("QT_QPA_PLATFORM");
}

}  // namespace
