// The program end to end, in a process of its own on the demo network: a scripted user types a
// new debounce time and presses OK; the window's end is the program's, and lnsnet reads the new
// bytes from the device. Once started with the command line a network tool gives it, once by
// `lnsnet launch` as the registered server of the sensor's configure command.
#include <gtest/gtest.h>

#include <signal.h>

#include <cctype>
#include <cstdlib>
#include <sstream>
#include <string>

#include "framework/window/testing/end_to_end.h"
#include "platform/lns/lns.h"
#include "platform/lns/network.h"
#include "platform/lns/object_server.h"
#include "platform/process/process.h"
#include "platform/testing/temp_home.h"
#include "tools/lnsnet/lnsnet.h"

namespace {

// The demo network with its occupancy sensor; the programs find their INI files beside them.
class OccSensorEndToEnd : public ::testing::Test {
protected:
    static constexpr const char* kObjectPath = "Demo\\Demo\\Building.Floor1\\OccSensor 1\\Occupancy Sensor";

    void SetUp() override {
        unsetenv("TORVA_PROGRAM_DIR");
        frame_testing::CreateDemoNetwork(testing_support::SourceDir() / ".." / ".." / ".." / "demo" /
                                         "network.lnsnet");
    }

    // The debounce time on the device, in tenths of a second, as lnsnet reads it.
    static std::string Debounce() {
        std::ostringstream out, err;
        EXPECT_EQ(lnsnet::Run({"get", "Demo", "OccSensor 1", "Occupancy Sensor", "Debounce", "--format", "UNSIGNED"},
                              out, err),
                  0)
            << err.str();
        std::string value = out.str();
        while (!value.empty() && std::isspace(static_cast<unsigned char>(value.back()))) value.pop_back();
        return value;
    }
};

TEST_F(OccSensorEndToEnd, TheProgramWritesWhatTheUserTypedAndEnds) {
    EXPECT_EQ(Debounce(), "50");  // 5 s in tenths
    const std::string command = std::string("/CLASSID:28/COMMANDID:13/OBJECTNAME:") + kObjectPath;
    const pid_t pid = process::Start(TORVA_OCCSENSOR_TOUR, {"42", command});
    EXPECT_EQ(process::Wait(pid), 0);
    EXPECT_EQ(Debounce(), "420");
}

// With no display and nobody at the window, the program reads the device, shows the window to
// no one and ends as if it had been closed: cleanly, with its monitoring switched off.
TEST_F(OccSensorEndToEnd, HeadlessWithNobodyAtTheWindowTheProgramEndsCleanly) {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) unsetenv(name);
    const std::string command = std::string("/CLASSID:28/COMMANDID:13/OBJECTNAME:") + kObjectPath;
    EXPECT_EQ(process::Wait(process::Start(TORVA_OCCSENSOR_PROGRAM, {command})), 0);
    EXPECT_EQ(Debounce(), "50");
    auto server = lns::ObjectServer::Create();
    server->Open();
    auto outputs = server->Networks()->Item("Demo")->Systems()->Item(1)->Subsystems()->Item("Building")
                       ->Subsystems()->Item(1)->AppDevices()->Item("OccSensor 1")->Interface()->LonMarkObjects()
                       ->Item(1)->NetworkVariables();
    for (const char* nv : {"nvoOccupancy", "nvoAlarm"}) EXPECT_EQ(outputs->Item(nv)->MonitorTag(), 0) << nv;
}

// In real windows (Qt, offscreen) nothing ends the program but its window: once the user has
// pressed OK, no other window may stay loaded.
TEST_F(OccSensorEndToEnd, InRealWindowsTheProgramWritesAndEnds) {
    testing_support::TempDir scratch;
    const auto log = scratch.path() / "program.log";
    setenv("TORVA_SCRIPTED_LOG", log.c_str(), 1);
    setenv("TORVA_SCRIPTED_DEBOUNCE", "17", 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const pid_t pid =
        process::Start(TORVA_OCCSENSOR_SCRIPTED, {std::string("/CLASSID:28/COMMANDID:13/OBJECTNAME:") + kObjectPath});
    unsetenv("QT_QPA_PLATFORM");
    unsetenv("TORVA_SCRIPTED_DEBOUNCE");
    unsetenv("TORVA_SCRIPTED_LOG");
    const std::string steps = frame_testing::StepsOnceEnded(log);
    if (steps.find("ended") == std::string::npos) ::kill(pid, SIGKILL);
    EXPECT_EQ(process::Wait(pid), 0);
    EXPECT_NE(steps.find("shown\nended 0\n"), std::string::npos) << steps;
    EXPECT_EQ(Debounce(), "170");
}

// Registering in a network with a display: the splash shown while it registers must go with the
// program, or the program waits for it forever.
TEST_F(OccSensorEndToEnd, InRealWindowsRegisteringEndsTheProgram) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const pid_t pid = process::Start(TORVA_OCCSENSOR_PROGRAM, {"/CLASSID:0/COMMANDID:50/OBJECTNAME:Demo"});
    unsetenv("QT_QPA_PLATFORM");
    EXPECT_EQ(frame_testing::WaitKillingAfter(pid, std::chrono::seconds(30)), 0);
}

// The window of target devices of File > Copy parameters... is closed for good, with OK as with
// Cancel: Exit then ends the program.
TEST_F(OccSensorEndToEnd, InRealWindowsExitEndsTheProgramAfterACopy) {
    for (const char* action : {"copy-ok", "copy-cancel"}) {
        SCOPED_TRACE(action);
        testing_support::TempDir scratch;
        const auto log = scratch.path() / "program.log";
        setenv("TORVA_SCRIPTED_LOG", log.c_str(), 1);
        setenv("TORVA_SCRIPTED_ACTION", action, 1);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        const pid_t pid = process::Start(TORVA_OCCSENSOR_SCRIPTED,
                                         {std::string("/CLASSID:28/COMMANDID:13/OBJECTNAME:") + kObjectPath});
        unsetenv("QT_QPA_PLATFORM");
        unsetenv("TORVA_SCRIPTED_ACTION");
        unsetenv("TORVA_SCRIPTED_LOG");
        const std::string steps = frame_testing::StepsOnceEnded(log);
        if (steps.find("ended") == std::string::npos) ::kill(pid, SIGKILL);
        EXPECT_EQ(process::Wait(pid), 0);
        EXPECT_NE(steps.find("shown\nended 0\n"), std::string::npos) << steps;
    }
    EXPECT_EQ(Debounce(), "50");  // nothing was changed, nothing written
}

TEST_F(OccSensorEndToEnd, LaunchedByTheNetworkToolTheProgramWritesAndEnds) {
    // Registered as the server of its class, and in the network as the plug-in of its commands.
    ASSERT_EQ(process::Wait(process::Start(TORVA_OCCSENSOR_SCRIPTED, {"/regserver"})), 0);
    ASSERT_EQ(process::Wait(process::Start(TORVA_OCCSENSOR_SCRIPTED, {"/CLASSID:0/COMMANDID:50/OBJECTNAME:Demo"})), 0);
    testing_support::TempDir scratch;
    const auto log = scratch.path() / "program.log";
    setenv("TORVA_SCRIPTED_LOG", log.c_str(), 1);
    setenv("TORVA_SCRIPTED_DEBOUNCE", "33", 1);

    std::ostringstream out, err;
    const int status = lnsnet::Run({"launch", kObjectPath, "13"}, out, err);
    unsetenv("TORVA_SCRIPTED_DEBOUNCE");
    unsetenv("TORVA_SCRIPTED_LOG");
    ASSERT_EQ(status, 0) << err.str();
    EXPECT_EQ(out.str(), std::string("launched TorvaOccSensor.Application for command 13 on ") + kObjectPath + "\n");
    EXPECT_EQ(Debounce(), "330");

    // lnsnet is back once the window has gone; the program ends with it, without a client.
    const std::string steps = frame_testing::StepsOnceEnded(log);
    EXPECT_NE(steps.find("shown\nended 0\n"), std::string::npos) << steps;
    EXPECT_EQ(steps.find("started"), steps.rfind("started")) << "started more than once:\n" << steps;
}

}  // namespace
