// The program end to end, in a process of its own on the demo network: started by `lnsnet launch`
// as the registered server of the controller's configure command, with a scripted user who types
// a new setpoint and presses OK; lnsnet reads the new values from the device, and the headless
// tour does the same from the command line.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <sstream>
#include <string>

#include "framework/window/testing/end_to_end.h"
#include "platform/lns/device.h"
#include "platform/lns/extension.h"
#include "platform/lns/lonmark_object.h"
#include "platform/lns/network.h"
#include "platform/lns/object_server.h"
#include "platform/process/process.h"
#include "platform/testing/temp_home.h"
#include "tools/lnsnet/lnsnet.h"

namespace {

constexpr const char* kObjectPath = "Demo\\Demo\\Building.Floor1\\ConstLight 1\\Constant Light Controller";

class ConstLightEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        unsetenv("TORVA_PROGRAM_DIR");
        frame_testing::CreateDemoNetwork(testing_support::SourceDir() / ".." / ".." / ".." / "demo" / "network.lnsnet");
    }

    static std::string Get(const char* cp) {
        std::ostringstream out, err;
        EXPECT_EQ(lnsnet::Run({"get", "Demo", "ConstLight 1", "Constant Light Controller", cp, "--format", "UNSIGNED"},
                              out, err),
                  0)
            << err.str();
        std::string value = out.str();
        while (!value.empty() && std::isspace(static_cast<unsigned char>(value.back()))) value.pop_back();
        return value;
    }
};

TEST_F(ConstLightEndToEnd, LaunchedByTheNetworkToolTheProgramWritesAndEnds) {
    ASSERT_EQ(process::Wait(process::Start(TORVA_CONSTLIGHT_SCRIPTED, {"/regserver"})), 0);
    ASSERT_EQ(process::Wait(process::Start(TORVA_CONSTLIGHT_SCRIPTED, {"/CLASSID:0/COMMANDID:50/OBJECTNAME:Demo"})), 0);
    testing_support::TempDir scratch;
    const auto log = scratch.path() / "program.log";
    setenv("TORVA_SCRIPTED_LOG", log.c_str(), 1);
    setenv("TORVA_SCRIPTED_SETPOINT", "720", 1);
    std::ostringstream out, err;
    const int status = lnsnet::Run({"launch", kObjectPath, "13"}, out, err);
    unsetenv("TORVA_SCRIPTED_SETPOINT");
    unsetenv("TORVA_SCRIPTED_LOG");
    ASSERT_EQ(status, 0) << err.str();
    EXPECT_EQ(out.str(), std::string("launched TorvaConstLightCtrl.Application for command 13 on ") + kObjectPath + "\n");
    EXPECT_EQ(Get("LuxSetpoint"), "720");
    // The template decides the mode by its application and had no record: the window showed
    // switching on/off, and OK stored it in the property and in the record.
    EXPECT_EQ(Get("CtrlMode"), "0");
    const std::string steps = frame_testing::StepsOnceEnded(log);
    EXPECT_NE(steps.find("shown\nended 0\n"), std::string::npos) << steps;
}

TEST_F(ConstLightEndToEnd, TheHeadlessTourWritesTheSetpoint) {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) unsetenv(name);
    const std::string command = std::string("/CLASSID:28/COMMANDID:13/OBJECTNAME:") + kObjectPath;
    EXPECT_EQ(process::Wait(process::Start(TORVA_CONSTLIGHT_TOUR, {"650", command})), 0);
    EXPECT_EQ(Get("LuxSetpoint"), "650");
    EXPECT_EQ(Get("PowerUpState"), "16777216");  // 1 0 0 0: the setting and rotation bytes cleared
}

}  // namespace
