#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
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
#include "platform/lns/lonmark_object.h"
#include "platform/lns/network.h"
#include "platform/lns/object_server.h"
#include "platform/registry/registry.h"
#include "platform/runtime/clock.h"
#include "platform/testing/temp_home.h"
#include "plugins/occsensor/occsensor_program.h"

// The occupancy sensor program started by the real host on the demo network, with its own INI
// file in the program folder and the scripted desktop.
class OccSensorTest : public ::testing::Test {
protected:
    static constexpr const char* kObjectPath = "Demo\\Demo\\Building.Floor1\\OccSensor 1\\Occupancy Sensor";

    void SetUp() override {
        setenv("TORVA_PROGRAM_DIR", program_dir.path().c_str(), 1);
        std::filesystem::copy_file(Source() / "TorvaOccSensor.ini", program_dir.path() / "TorvaOccSensor.ini");
        forms::SetUi(ui);
        clock = std::make_shared<runtime::ManualClock>(runtime::DateTime{2026, 3, 4, 14, 3, 12, 0});
        runtime::SetClock(clock);
        auto server = lns::ObjectServer::Create();
        server->Open();
        lns::CreateNetwork(*server, "Demo", lns::ParseDescription(ReadFile(Source() / ".." / ".." / "demo" / "network.lnsnet")));
        Restart();
    }

    void TearDown() override {
        Fresh();
        runtime::SetClock(nullptr);
        forms::SetUi(nullptr);
        unsetenv("TORVA_PROGRAM_DIR");
    }

    static std::filesystem::path Source() { return testing_support::SourceDir() / ".."; }

    static std::string ReadFile(const std::filesystem::path& path) {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    static void Fresh() {
        forms::ResetForms();
        occsensor::ResetMainWindow();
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
        host::SetProgram(occsensor::Program());
    }

    static void StoreLanguage(int16_t offset) {
        registry::WriteValue(registry::Hive::LocalMachine, "SOFTWARE\\TORVA\\PlugIns\\Options", "Language",
                             std::to_string(offset));
    }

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

    testing_support::TempDir home;
    testing_support::TempDir program_dir;
    std::shared_ptr<forms::ScriptedUi> ui = std::make_shared<forms::ScriptedUi>();
    std::shared_ptr<runtime::ManualClock> clock;
    std::shared_ptr<OccSensorWindow> window;
};
