#pragma once

#include <memory>
#include <string>

#include "framework/window/testing/plugin_test.h"
#include "platform/lns/config_property.h"
#include "platform/lns/device.h"
#include "platform/lns/lonmark_object.h"
#include "plugins/occsensor/occsensor_program.h"

// The occupancy sensor program started by the real host on the demo network, with its own INI
// file in the program folder and the scripted desktop.
class OccSensorTest : public frame_testing::PlugInTest {
protected:
    static constexpr const char* kObjectPath = "Demo\\Demo\\Building.Floor1\\OccSensor 1\\Occupancy Sensor";

    OccSensorTest() : PlugInTest({"TorvaOccSensor.ini", occsensor::Program, occsensor::ResetMainWindow}) {}

    // Starts the program for command 13 (configure) or 21 (monitor) on the demo sensor.
    void Open(int32_t command) {
        M_PlugIn::Main("TorvaOccSensor/CLASSID:28/COMMANDID:" + std::to_string(command) + "/OBJECTNAME:" +
                       kObjectPath);
        window = occsensor::MainWindow();
    }

    // The sensor object of the demo network, opened on its own.
    static std::shared_ptr<lns::LonMarkObject> Sensor() {
        auto server = lns::ObjectServer::Create();
        server->Open();
        return server->Networks()->Item("Demo")->Systems()->Item(1)->Subsystems()->Item("Building")
            ->Subsystems()->Item(1)->AppDevices()->Item("OccSensor 1")->Interface()->LonMarkObjects()->Item(1);
    }

    // A property of the demo sensor in RAW form, as the device holds it.
    static std::string DeviceCp(const std::string& name) {
        auto property = Sensor()->ConfigProperties()->Item(name);
        property->SetFormatSpec("RAW");
        return property->Value();
    }
    static void SetDeviceCp(const std::string& name, const std::string& raw) {
        auto property = Sensor()->ConfigProperties()->Item(name);
        property->SetFormatSpec("RAW");
        property->SetValue(raw);
    }

    std::shared_ptr<OccSensorWindow> window;
};
