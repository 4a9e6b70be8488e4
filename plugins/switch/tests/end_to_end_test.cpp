// The switch program end to end, in a process of its own on the demo network: `lnsnet launch`
// starts it as the registered server of the eight-input switch's configure command, headless;
// a scripted user looks at what the window read from the device and presses Cancel.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "framework/window/testing/end_to_end.h"
#include "platform/process/process.h"
#include "platform/testing/temp_home.h"
#include "tools/lnsnet/lnsnet.h"

namespace {

class SwitchEndToEnd : public ::testing::Test {
protected:
    static constexpr const char* kObjectPath = "Demo\\Demo\\Building.Floor1\\Switch 1\\Switch";

    void SetUp() override {
        unsetenv("TORVA_PROGRAM_DIR");
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) unsetenv(name);
        frame_testing::CreateDemoNetwork(testing_support::SourceDir() / ".." / ".." / ".." / "demo" /
                                         "network.lnsnet");
    }

    // Runs lnsnet with `args`; answers what it printed, and expects it to succeed.
    static std::string Lnsnet(const std::vector<std::string>& args) {
        std::ostringstream out, err;
        EXPECT_EQ(lnsnet::Run(args, out, err), 0) << err.str();
        return out.str();
    }
};

TEST_F(SwitchEndToEnd, LaunchedByTheNetworkToolTheProgramReadsTheDeviceAndEnds) {
    // Registered as the server of its class, and in the network as the plug-in of its commands.
    ASSERT_EQ(process::Wait(process::Start(TORVA_SWITCH_SCRIPTED, {"/regserver"})), 0);
    ASSERT_EQ(process::Wait(process::Start(TORVA_SWITCH_SCRIPTED, {"/CLASSID:0/COMMANDID:50/OBJECTNAME:Demo"})), 0);
    // A short hold time the program cannot have from anywhere but the device (tenths).
    Lnsnet({"set", "Demo", "Switch 1", "Switch", "ShortHoldTime", "37", "--format", "UNSIGNED"});
    // Commands no standard function sends, so that none greys the short hold time.
    Lnsnet({"set", "Demo", "Switch 1", "Switch", "HoldEvent1", "10", "--format", "UNSIGNED"});
    Lnsnet({"set", "Demo", "Switch 1", "Switch", "ReleaseLateEvent1", "4", "--format", "UNSIGNED"});
    testing_support::TempDir scratch;
    const auto log = scratch.path() / "program.log";
    setenv("TORVA_SCRIPTED_LOG", log.c_str(), 1);

    std::ostringstream out, err;
    const int status = lnsnet::Run({"launch", kObjectPath, "13"}, out, err);
    unsetenv("TORVA_SCRIPTED_LOG");
    ASSERT_EQ(status, 0) << err.str();
    EXPECT_EQ(out.str(), std::string("launched TorvaSwitch.Application for command 13 on ") + kObjectPath + "\n");

    // lnsnet is back once the window has gone; the program ends with it, without a client.
    const std::string steps = frame_testing::StepsOnceEnded(log);
    EXPECT_NE(steps.find("shown\nshort hold time 3.7\nended 0\n"), std::string::npos) << steps;
    EXPECT_EQ(steps.find("red "), std::string::npos) << steps;
    EXPECT_EQ(steps.find("started"), steps.rfind("started")) << "started more than once:\n" << steps;
    // Cancelled: the device keeps what it had.
    EXPECT_EQ(Lnsnet({"get", "Demo", "Switch 1", "Switch", "ShortHoldTime", "--format", "UNSIGNED"}), "37\n");
}

}  // namespace
