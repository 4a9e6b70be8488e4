#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/lns/description.h"
#include "platform/lns/object_server.h"
#include "platform/process/process.h"
#include "platform/testing/temp_home.h"
#include "tools/lnsnet/lnsnet.h"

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
    EXPECT_EQ(Launch({"Demo\\Demo\\Building.Floor1\\Occ 7\\Thing", "13"}), 1);
    EXPECT_EQ(Launch({"Demo\\Demo\\Building.Floor1\\Occ 1\\Occupancy Sensor", "x13"}), 2);
    EXPECT_EQ(Launch({"only-a-path"}), 2);
    EXPECT_FALSE(std::filesystem::exists(log));
}

}  // namespace
