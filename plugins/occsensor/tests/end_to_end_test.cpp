// The program end to end, in a process of its own on the demo network: a scripted user types a
// new debounce time and presses OK; the window's end is the program's, and lnsnet reads the new
// bytes from the device. Once started with the command line a network tool gives it, once by
// `lnsnet launch` as the registered server of the sensor's configure command.
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>

#include "framework/window/testing/end_to_end.h"
#include "platform/lns/lns.h"
#include "platform/lns/network.h"
#include "platform/lns/object_server.h"
#include "platform/process/process.h"
#include "platform/testing/program_run.h"
#include "platform/testing/temp_home.h"
#include "tools/lnsnet/lnsnet.h"
#include "tools/lnsnet/tests/lnsnet_run.h"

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

// Without a display a start that fails says why on standard error, one line per message box,
// and ends with a failing status, so that a script that started it learns why; a start that
// does its work says nothing there and ends with 0.
TEST_F(OccSensorEndToEnd, HeadlessAFailedStartSaysWhyOnStandardErrorAndFails) {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) unsetenv(name);
    testing_support::TempDir scratch;
    const auto no_ini = scratch.path() / "no-ini";
    std::filesystem::create_directories(no_ini);
    const std::string sensor = std::string("/OBJECTNAME:") + kObjectPath;
    struct Case {
        std::string what, program_dir, command_line;
        std::string begins, holds;  // the one line on standard error; none when `begins` is empty
    };
    const Case cases[] = {
        {"INI file missing", no_ini.string(), "/CLASSID:0/COMMANDID:50/OBJECTNAME:Demo",
         "TorvaOccSensor: The INI file does not exist : ", (no_ini / "TorvaOccSensor.ini").string()},
        {"registration in a network that does not open", "", "/CLASSID:0/COMMANDID:50/OBJECTNAME:Nowhere",
         "Occupancy Sensor: ", "Nowhere"},
        {"command refused", "", "/CLASSID:28/COMMANDID:99" + sensor, "Occupancy Sensor: ", "CommandId (99)"},
        {"session on a network that does not open", "",
         "/CLASSID:28/COMMANDID:13/OBJECTNAME:Nowhere\\Demo\\Building.Floor1\\OccSensor 1\\Occupancy Sensor",
         "OccSensor 1 / Occupancy Sensor: ", "The project can not be opened !"},
        {"registration", "", "/CLASSID:0/COMMANDID:50/OBJECTNAME:Demo", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.program_dir.empty()) setenv("TORVA_PROGRAM_DIR", c.program_dir.c_str(), 1);
        const auto run = testing_support::RunProgram(TORVA_OCCSENSOR_PROGRAM, {c.command_line});
        unsetenv("TORVA_PROGRAM_DIR");
        const std::string& err = run.Err;
        if (c.begins.empty()) {
            EXPECT_EQ(run.Status, 0);
            EXPECT_EQ(err, "");
            continue;
        }
        EXPECT_NE(run.Status, 0);
        EXPECT_EQ(err.rfind(c.begins, 0), 0u) << err;
        EXPECT_NE(err.find(c.holds), std::string::npos) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    }
}

// Headless, nobody can answer for an edit left unwritten: the program ends as before, and the
// close question on the way is asked once.
TEST_F(OccSensorEndToEnd, HeadlessAnUnwrittenEditIsAskedAboutOnceAndTheProgramEnds) {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) unsetenv(name);
    testing_support::TempDir scratch;
    const auto log = scratch.path() / "program.log";
    setenv("TORVA_SCRIPTED_LOG", log.c_str(), 1);
    setenv("TORVA_SCRIPTED_ACTION", "edit", 1);
    setenv("TORVA_SCRIPTED_DEBOUNCE", "77", 1);
    const pid_t pid =
        process::Start(TORVA_OCCSENSOR_SCRIPTED, {std::string("/CLASSID:28/COMMANDID:13/OBJECTNAME:") + kObjectPath});
    for (const char* name : {"TORVA_SCRIPTED_DEBOUNCE", "TORVA_SCRIPTED_ACTION", "TORVA_SCRIPTED_LOG"}) unsetenv(name);
    EXPECT_EQ(frame_testing::WaitKillingAfter(pid, std::chrono::seconds(30)), 0);
    const std::string steps = frame_testing::ReadFile(log);
    EXPECT_NE(steps.find("edited\nasked Parameters have been changed !    Do you want to quit the plug-in?\nended 0\n"),
              std::string::npos)
        << steps;
    EXPECT_EQ(Debounce(), "50");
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

// Help shown in the program's own window never keeps the program: Exit ends it with its help
// window open.
TEST_F(OccSensorEndToEnd, InRealWindowsTheHelpWindowEndsWithTheProgram) {
    testing_support::TempDir scratch;
    const auto log = scratch.path() / "program.log";
    setenv("TORVA_SCRIPTED_LOG", log.c_str(), 1);
    setenv("TORVA_SCRIPTED_ACTION", "help-quit", 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const pid_t pid =
        process::Start(TORVA_OCCSENSOR_SCRIPTED, {std::string("/CLASSID:28/COMMANDID:13/OBJECTNAME:") + kObjectPath});
    for (const char* name : {"QT_QPA_PLATFORM", "TORVA_SCRIPTED_ACTION", "TORVA_SCRIPTED_LOG"}) unsetenv(name);
    EXPECT_EQ(frame_testing::WaitKillingAfter(pid, std::chrono::seconds(30)), 0);
    const std::string steps = frame_testing::ReadFile(log);
    EXPECT_NE(steps.find("shown\nended 0\n"), std::string::npos) << steps;  // no message on the way
}

// The network tool that launched the plug-in goes away while the user has an edit pending in a
// real window: the plug-in stays as a program of its own with the edit; closing it asks once,
// No keeps it with the edit and Apply, and OK then writes and ends it.
TEST_F(OccSensorEndToEnd, InRealWindowsTheEditsOutliveTheLaunchingTool) {
    ASSERT_EQ(process::Wait(process::Start(TORVA_OCCSENSOR_SCRIPTED, {"/regserver"})), 0);
    ASSERT_EQ(process::Wait(process::Start(TORVA_OCCSENSOR_SCRIPTED, {"/CLASSID:0/COMMANDID:50/OBJECTNAME:Demo"})), 0);
    const struct {
        int Signal;
        std::string Typed;
    } cases[] = {{SIGINT, "77"}, {SIGKILL, "64"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Signal);
        testing_support::TempDir scratch;
        const auto log = scratch.path() / "program.log";
        setenv("TORVA_SCRIPTED_LOG", log.c_str(), 1);
        setenv("TORVA_SCRIPTED_ACTION", "edit-outlive-client", 1);
        setenv("TORVA_SCRIPTED_DEBOUNCE", c.Typed.c_str(), 1);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        const pid_t launcher = lnsnet_testing::StartLnsnet({"launch", kObjectPath, "13"});
        for (const char* name : {"QT_QPA_PLATFORM", "TORVA_SCRIPTED_DEBOUNCE", "TORVA_SCRIPTED_ACTION", "TORVA_SCRIPTED_LOG"})
            unsetenv(name);
        ASSERT_GT(launcher, 0);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (frame_testing::ReadFile(log).find("edited") == std::string::npos &&
               std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ::kill(launcher, c.Signal);
        lnsnet_testing::Wait(launcher);

        const std::string steps = frame_testing::StepsOnceEnded(log);
        if (steps.find("ended") == std::string::npos) {
            const auto started = steps.find("started ");
            if (started != std::string::npos) ::kill(std::stoi(steps.substr(started + 8)), SIGKILL);
        }
        EXPECT_NE(steps.find("edited\nkept " + c.Typed + " apply=1\n"
                             "asked Parameters have been changed !    Do you want to quit the plug-in?\n"
                             "stayed " + c.Typed + " apply=1\nended 0\n"),
                  std::string::npos)
            << steps;
        EXPECT_EQ(steps.find("asked"), steps.rfind("asked")) << "asked more than once:\n" << steps;
        EXPECT_EQ(Debounce(), c.Typed + "0");
    }
}

}  // namespace
