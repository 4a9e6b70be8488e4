#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "framework/window/testing/plugin_test.h"
#include "platform/lns/config_property.h"
#include "platform/lns/device.h"
#include "platform/lns/lonmark_object.h"
#include "platform/lns/network_variable.h"
#include "plugins/lightsensor/lightsensor_program.h"

// The light sensor program started by the real host on the demo network, with its own INI file
// in the program folder, the scripted desktop and a clock that moves only when told.
class LightSensorTest : public frame_testing::PlugInTest {
protected:
    static constexpr const char* kObjectPath = "Demo\\Demo\\Building.Floor1\\LightSensor 1\\Light Sensor";

    LightSensorTest() : PlugInTest({"TorvaLightSensor.ini", lightsensor::Program, lightsensor::ResetMainWindow}) {}

    static std::filesystem::path DemoFile() { return Source() / ".." / ".." / "demo" / "network.lnsnet"; }

    // The network "Demo" made again from a description.
    static void MakeNetwork(const std::string& description) {
        auto server = lns::ObjectServer::Create();
        server->Open();
        lns::CreateNetwork(*server, "Demo", lns::ParseDescription(description), true);
    }

    // Starts the program for command 13 (configure), 14 (calibrate) or 21 (monitor) on the demo
    // sensor.
    void Open(int32_t command) {
        M_PlugIn::Main("TorvaLightSensor/CLASSID:28/COMMANDID:" + std::to_string(command) + "/OBJECTNAME:" +
                       kObjectPath);
        window = lightsensor::MainWindow();
    }

public:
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

protected:
    static void SetLuxLevel(const std::string& bytes) {
        Sensor()->NetworkVariables()->Item(std::string("nvoLuxLevel"))->SetRawValue(bytes);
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

    std::shared_ptr<LightSensorWindow> window;
};
