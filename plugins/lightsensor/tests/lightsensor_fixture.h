#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "framework/host/M_Controls_LogLines.h"
#include "framework/host/M_LNS_Utilities.h"
#include "framework/host/M_PlugIn.h"
#include "framework/host/M_PlugIn_Declarations.h"
#include "framework/host/M_Resources.h"
#include "framework/window/M_Controls.h"
#include "platform/forms/event_loop.h"
#include "platform/forms/form.h"
#include "platform/forms/scripted_ui.h"
#include "platform/lns/config_property.h"
#include "platform/lns/description.h"
#include "platform/lns/device.h"
#include "platform/lns/lonmark_object.h"
#include "platform/lns/network.h"
#include "platform/lns/network_variable.h"
#include "platform/lns/object_server.h"
#include "platform/registry/registry.h"
#include "platform/runtime/clock.h"
#include "platform/testing/temp_home.h"
#include "plugins/lightsensor/lightsensor_program.h"

// The light sensor program started by the real host on the demo network, with its own INI file
// in the program folder, the scripted desktop and a clock that moves only when told.
class LightSensorTest : public ::testing::Test {
protected:
    static constexpr const char* kObjectPath = "Demo\\Demo\\Building.Floor1\\LightSensor 1\\Light Sensor";

    void SetUp() override {
        setenv("TORVA_PROGRAM_DIR", program_dir.path().c_str(), 1);
        std::filesystem::copy_file(Source() / "TorvaLightSensor.ini", program_dir.path() / "TorvaLightSensor.ini");
        forms::SetUi(ui);
        clock = std::make_shared<runtime::ManualClock>(runtime::DateTime{2026, 3, 4, 14, 3, 12, 0});
        runtime::SetClock(clock);
        MakeNetwork(ReadFile(DemoFile()));
        Restart();
    }

    void TearDown() override {
        Fresh();
        runtime::SetClock(nullptr);
        forms::SetUi(nullptr);
        unsetenv("TORVA_PROGRAM_DIR");
    }

    static std::filesystem::path Source() { return testing_support::SourceDir() / ".."; }
    static std::filesystem::path DemoFile() { return Source() / ".." / ".." / "demo" / "network.lnsnet"; }

    static std::string ReadFile(const std::filesystem::path& path) {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // The network "Demo" made (again) from a description.
    static void MakeNetwork(const std::string& description) {
        auto server = lns::ObjectServer::Create();
        server->Open();
        lns::CreateNetwork(*server, "Demo", lns::ParseDescription(description), true);
    }

    static void Fresh() {
        forms::ResetForms();
        lightsensor::ResetMainWindow();
        M_PlugIn_Declarations::Reset();
        M_PlugIn::ResetEnding();
        M_LNS_Utilities::ResetDeviceTestCache();
        M_Resources::ResetResources();
        M_Controls::ResetFrameLayout();
        M_Controls::ResetLogLines();
        forms::ResetEventLoop();
    }

    void Restart() {
        Fresh();
        host::SetProgram(lightsensor::Program());
    }

    static void StoreLanguage(int16_t offset) {
        registry::WriteValue(registry::Hive::LocalMachine, "SOFTWARE\\TORVA\\PlugIns\\Options", "Language",
                             std::to_string(offset));
    }

    // Starts the program for command 13 (configure), 14 (calibrate) or 21 (monitor) on the demo
    // sensor.
    void Open(int32_t command) {
        M_PlugIn::Main("TorvaLightSensor/CLASSID:28/COMMANDID:" + std::to_string(command) + "/OBJECTNAME:" +
                       kObjectPath);
        window = lightsensor::MainWindow();
    }

    // The sensor of the demo network, opened on its own.
    static std::shared_ptr<lns::AppDevice> Device() {
        auto server = lns::ObjectServer::Create();
        server->Open();
        return server->Networks()->Item("Demo")->Systems()->Item(1)->Subsystems()->Item("Building")
            ->Subsystems()->Item(1)->AppDevices()->Item("LightSensor 1");
    }
    static std::shared_ptr<lns::LonMarkObject> Sensor() { return Device()->Interface()->LonMarkObjects()->Item(1); }

    // A property's bytes as the device holds them, tab-separated.
    static std::string RawCp(const char* name) {
        auto property = Sensor()->ConfigProperties()->Item(std::string(name));
        property->SetFormatSpec("RAW");
        return property->Value();
    }
    static void SetRawCp(const char* name, const std::string& bytes) {
        auto property = Sensor()->ConfigProperties()->Item(std::string(name));
        property->SetFormatSpec("RAW");
        property->SetValue(bytes);
    }
    static void SetLuxLevel(const std::string& bytes) {
        auto variable = Sensor()->NetworkVariables()->Item(std::string("nvoLuxLevel"));
        variable->SetRawValue(bytes);
    }

    // Lets the event loop run in steps of 50 ms of the test's clock until `done`, for at most
    // `limit`; answers whether `done` came true.
    bool RunLoopUntil(const std::function<bool()>& done,
                      std::chrono::milliseconds limit = std::chrono::milliseconds(5000)) {
        using namespace std::chrono_literals;
        for (auto spent = 0ms; spent < limit; spent += 50ms) {
            if (done()) return true;
            clock->Advance(50ms);
            forms::DoEvents();
        }
        return done();
    }

    testing_support::TempDir home;
    testing_support::TempDir program_dir;
    std::shared_ptr<forms::ScriptedUi> ui = std::make_shared<forms::ScriptedUi>();
    std::shared_ptr<runtime::ManualClock> clock;
    std::shared_ptr<LightSensorWindow> window;
};
