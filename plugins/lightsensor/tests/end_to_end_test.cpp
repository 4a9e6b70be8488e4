// The program end to end, in a process of its own on the demo network: a scripted user
// calibrates the sensor (and, in the tour, changes the illumination difference); lnsnet reads the
// new bytes from the device. Once started with the command line a network tool gives it, once
// by `lnsnet launch` as the registered server of the sensor's calibrate command.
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

class LightSensorEndToEnd : public ::testing::Test {
protected:
    static constexpr const char* kObjectPath = "Demo\\Demo\\Building.Floor1\\LightSensor 1\\Light Sensor";

    void SetUp() override {
        unsetenv("TORVA_PROGRAM_DIR");
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) unsetenv(name);
        frame_testing::CreateDemoNetwork(testing_support::SourceDir() / ".." / ".." / ".." / "demo" /
                                         "network.lnsnet");
    }

    // A value of the sensor as lnsnet reads it, in the given lnsnet options' format.
    static std::string Get(const char* name, const char* option) {
        std::ostringstream out, err;
        EXPECT_EQ(lnsnet::Run({"get", "Demo", "LightSensor 1", "Light Sensor", name, option}, out, err), 0)
            << err.str();
        std::string value = out.str();
        while (!value.empty() && std::isspace(static_cast<unsigned char>(value.back()))) value.pop_back();
        return value;
    }
};

TEST_F(LightSensorEndToEnd, TheTourCalibratesAndWritesWhatTheUserTyped) {
    ASSERT_EQ(Get("Gain", "--raw"), "0\t1\t0\t1");
    const std::string command = std::string("/CLASSID:28/COMMANDID:13/OBJECTNAME:") + kObjectPath;
    EXPECT_EQ(process::Wait(process::Start(TORVA_LIGHTSENSOR_TOUR, {"1000", "7.5", command})), 0);
    EXPECT_EQ(Get("Gain", "--raw"), "3\t232\t0\t250");  // 1000 / 250
    EXPECT_EQ(Get("MinDeltaLevel", "--raw"), "15");      // 7.5 % in half percent
}

TEST_F(LightSensorEndToEnd, LaunchedForCalibrationByTheNetworkToolTheProgramCalibratesAndEnds) {
    ASSERT_EQ(process::Wait(process::Start(TORVA_LIGHTSENSOR_SCRIPTED, {"/regserver"})), 0);
    ASSERT_EQ(process::Wait(process::Start(TORVA_LIGHTSENSOR_SCRIPTED, {"/CLASSID:0/COMMANDID:50/OBJECTNAME:Demo"})),
              0);
    // The sensor sees 125 lux under its gain 1/1.
    std::ostringstream set_out, set_err;
    ASSERT_EQ(lnsnet::Run({"set", "Demo", "LightSensor 1", "Light Sensor", "nvoLuxLevel", "125"}, set_out, set_err), 0)
        << set_err.str();
    testing_support::TempDir scratch;
    const auto log = scratch.path() / "program.log";
    setenv("TORVA_SCRIPTED_LOG", log.c_str(), 1);
    setenv("TORVA_SCRIPTED_LUX", "600", 1);

    std::ostringstream out, err;
    const int status = lnsnet::Run({"launch", kObjectPath, "14"}, out, err);
    unsetenv("TORVA_SCRIPTED_LUX");
    unsetenv("TORVA_SCRIPTED_LOG");
    ASSERT_EQ(status, 0) << err.str();
    EXPECT_EQ(out.str(), std::string("launched TorvaLightSensor.Application for command 14 on ") + kObjectPath + "\n");
    EXPECT_EQ(Get("Gain", "--raw"), "2\t88\t0\t125");  // 600 / 125

    const std::string steps = frame_testing::StepsOnceEnded(log);
    EXPECT_NE(steps.find("shown\nCalibration succeeded.\nended 0\n"), std::string::npos) << steps;
}

}  // namespace
