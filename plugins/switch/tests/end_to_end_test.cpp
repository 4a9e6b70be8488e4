// The switch program end to end, in a process of its own on the demo network: `lnsnet launch`
// starts it as the registered server of a command on a demo object, headless, and a scripted
// user acts in the window: looks at what it read and cancels, chooses a standard function or a
// channel's types and presses OK, or presses an input button on the controlling page.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "framework/window/testing/end_to_end.h"
#include "platform/lns/device.h"
#include "platform/lns/lonmark_object.h"
#include "platform/lns/network.h"
#include "platform/lns/network_variable.h"
#include "platform/lns/object_server.h"
#include "platform/process/process.h"
#include "platform/testing/temp_home.h"
#include "plugins/switch/std_functions.h"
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

    static constexpr const char* kChannelPath = "Demo\\Demo\\Building.Floor1\\Controller 1\\Channel 1";

    // The program registered as the server of its class, and in the network as the plug-in of
    // its commands.
    static void Register() {
        ASSERT_EQ(process::Wait(process::Start(TORVA_SWITCH_SCRIPTED, {"/regserver"})), 0);
        ASSERT_EQ(process::Wait(process::Start(TORVA_SWITCH_SCRIPTED, {"/CLASSID:0/COMMANDID:50/OBJECTNAME:Demo"})), 0);
    }

    // Launches the registered program for `command` on `object_path`, its user acting as
    // `action` says (see scripted_plugin.cpp); answers the steps it noted once it ended.
    std::string Launch(const std::string& object_path, const std::string& command, const std::string& action) {
        const auto log = scratch.path() / ("program" + std::to_string(++launches) + ".log");
        setenv("TORVA_SCRIPTED_LOG", log.c_str(), 1);
        setenv("TORVA_SCRIPTED_ACTION", action.c_str(), 1);
        std::ostringstream out, err;
        const int status = lnsnet::Run({"launch", object_path, command}, out, err);
        unsetenv("TORVA_SCRIPTED_ACTION");
        unsetenv("TORVA_SCRIPTED_LOG");
        EXPECT_EQ(status, 0) << err.str();
        EXPECT_EQ(out.str(), "launched TorvaSwitch.Application for command " + command + " on " + object_path + "\n");
        return frame_testing::StepsOnceEnded(log);
    }

    static int16_t TypeOf(const char* device, const char* object, const char* variable) {
        auto server = lns::ObjectServer::Create();
        server->Open();
        return server->Networks()->Item("Demo")->Systems()->Item(1)->Subsystems()->Item("Building")->Subsystems()
            ->Item(1)->AppDevices()->Item(device)->Interface()->LonMarkObjects()->Item(object)->NetworkVariables()
            ->Item(variable)->TypeId();
    }

    testing_support::TempDir scratch;
    int launches = 0;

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

TEST_F(SwitchEndToEnd, AStandardFunctionChosenAndConfirmedReachesTheDevice) {
    Register();
    std_functions::DeviceTraits plain;
    plain.StepValue = plain.SceneNumber = true;
    // "dim with pushbutton" is the eighth entry of the function texts.
    int32_t function = -1;
    for (const auto& entry : std_functions::FunctionEntries(plain)) {
        if (entry.Piece == 8) function = entry.Value;
    }
    ASSERT_GE(function, 0);
    const auto events = std_functions::DefaultPresets()[static_cast<size_t>(function)];
    const std::string steps = Launch(kObjectPath, "13", "function:dim with pushbutton");
    EXPECT_NE(steps.find("shown\nchose dim with pushbutton\nended 0\n"), std::string::npos) << steps;
    for (size_t column = 0; column < events.size(); ++column) {
        EXPECT_EQ(Lnsnet({"get", "Demo", "Switch 1", "Switch", std_functions::kEventParameters[column], "--raw"}),
                  std::to_string(events[column]) + "\n")
            << std_functions::kEventParameters[column];
    }
}

TEST_F(SwitchEndToEnd, AChannelsNewTypesAreWrittenWithItsSet) {
    Register();
    const std::string steps = Launch(kChannelPath, "13", "types:117,21,95");
    EXPECT_NE(steps.find("shown\nchose types\nended 0\n"), std::string::npos) << steps;
    EXPECT_EQ(steps.find("red "), std::string::npos) << steps;
    const std::string listed = Lnsnet({"list", "Demo"});
    const auto channel = listed.find("object \"Channel 1\" index 0 path Demo\\Demo\\Building.Floor1\\Controller 1\\Channel 1");
    ASSERT_NE(channel, std::string::npos) << listed;
    const std::string channel_lines = listed.substr(channel, listed.find("object \"Channel 2\"", channel) - channel);
    for (const char* variable : {"nv nvoSwSwitch [0] type 117 ", "nv nviPrimeValue [1] type 21 ", "nv nviSecValue [2] type 95 "}) {
        EXPECT_NE(channel_lines.find(variable), std::string::npos) << variable << " in\n" << channel_lines;
    }
    EXPECT_EQ(TypeOf("Controller 1", "Channel 1", "nvoSwSwitch"), 117);
}

TEST_F(SwitchEndToEnd, APressOnTheControllingPageReachesTheInputControl) {
    Register();
    const std::string steps = Launch(kObjectPath, "22", "press");
    const auto pressed = steps.find("pressed ");
    ASSERT_NE(pressed, std::string::npos) << steps;
    const std::string input = steps.substr(pressed + 8, steps.find('\n', pressed) - pressed - 8);
    ASSERT_NE(input, "0") << "no input button enabled:\n" << steps;
    EXPECT_NE(steps.find("ended 0\n"), std::string::npos) << steps;
    // The release is the last the device got: the input's number and 0.
    EXPECT_EQ(Lnsnet({"get", "Demo", "Switch 1", "-", "nviIOControl", "--raw"}), input + "\t0\n");
}

}  // namespace
