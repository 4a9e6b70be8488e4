// The program end to end, in a process of its own on the demo network: a scripted user chooses
// another room operating mode and presses OK; the window's end is the program's, and lnsnet
// reads the new byte from the device. Once as the demo's tour started with the command line a
// network tool gives, once by `lnsnet launch` as the registered server of the configure command.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <sstream>
#include <string>

#include "framework/window/testing/end_to_end.h"
#include "platform/process/process.h"
#include "platform/testing/temp_home.h"
#include "tools/lnsnet/lnsnet.h"

namespace {

class CmdModuleEndToEnd : public ::testing::Test {
protected:
    static constexpr const char* kObjectPath = "Demo\\Demo\\Building.Floor1\\CmdModule 1\\Command Module";

    void SetUp() override {
        unsetenv("TORVA_PROGRAM_DIR");
        frame_testing::CreateDemoNetwork(testing_support::SourceDir() / ".." / ".." / ".." / "demo" / "network.lnsnet");
    }

    // The mode sent for an occupied room, as lnsnet reads the byte from the device.
    static std::string OccupiedByte() {
        std::ostringstream out, err;
        EXPECT_EQ(lnsnet::Run({"get", "Demo", "CmdModule 1", "Command Module", "OccCmdOn", "--raw"}, out, err), 0)
            << err.str();
        std::string value = out.str();
        while (!value.empty() && std::isspace(static_cast<unsigned char>(value.back()))) value.pop_back();
        return value;
    }
};

TEST_F(CmdModuleEndToEnd, TheTourWritesTheChosenModeAndEnds) {
    EXPECT_EQ(OccupiedByte(), "255");  // auto
    const std::string command = std::string("/CLASSID:28/COMMANDID:13/OBJECTNAME:") + kObjectPath;
    EXPECT_EQ(process::Wait(process::Start(TORVA_CMDMODULE_TOUR, {"3", command})), 0);
    EXPECT_EQ(OccupiedByte(), "3");
}

TEST_F(CmdModuleEndToEnd, LaunchedByTheNetworkToolTheProgramWritesAndEnds) {
    ASSERT_EQ(process::Wait(process::Start(TORVA_CMDMODULE_SCRIPTED, {"/regserver"})), 0);
    ASSERT_EQ(process::Wait(process::Start(TORVA_CMDMODULE_SCRIPTED, {"/CLASSID:0/COMMANDID:50/OBJECTNAME:Demo"})), 0);
    testing_support::TempDir scratch;
    const auto log = scratch.path() / "program.log";
    setenv("TORVA_SCRIPTED_LOG", log.c_str(), 1);
    setenv("TORVA_SCRIPTED_MODE", "1", 1);

    std::ostringstream out, err;
    const int status = lnsnet::Run({"launch", kObjectPath, "13"}, out, err);
    unsetenv("TORVA_SCRIPTED_MODE");
    unsetenv("TORVA_SCRIPTED_LOG");
    ASSERT_EQ(status, 0) << err.str();
    EXPECT_EQ(out.str(), std::string("launched TorvaQmxCmdModuleIR.Application for command 13 on ") + kObjectPath + "\n");
    EXPECT_EQ(OccupiedByte(), "1");

    const std::string steps = frame_testing::StepsOnceEnded(log);
    EXPECT_NE(steps.find("shown\nended 0\n"), std::string::npos) << steps;
    EXPECT_EQ(steps.find("started"), steps.rfind("started")) << "started more than once:\n" << steps;
}

}  // namespace
