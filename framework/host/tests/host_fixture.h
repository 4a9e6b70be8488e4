/*
 * Shared base for the host tests. Each test gets a temporary program folder holding the test
 * plug-in's INI file, scripted UI services, the demo network built from host.lnsnet, and the test
 * device layer installed as the program. Fresh resets every global the host keeps and runs both
 * before and after each test, so no state carries over from one test to the next.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "framework/host/M_LNS_Utilities.h"
#include "framework/host/M_PlugIn.h"
#include "framework/host/M_PlugIn_Declarations.h"
#include "framework/host/M_Resources.h"
#include "framework/host/PlugInProgram.h"
#include "framework/host/tests/testplugin/test_device_layer.h"
#include "platform/forms/event_loop.h"
#include "platform/forms/scripted_ui.h"
#include "platform/lns/description.h"
#include "platform/lns/device.h"
#include "platform/lns/network.h"
#include "platform/lns/object_server.h"
#include "platform/lns/simulation.h"
#include "platform/registry/registry.h"
#include "platform/runtime/clock.h"
#include "platform/testing/error_of.h"
#include "platform/testing/temp_home.h"

namespace host_test {

inline constexpr const char* kObjectPath = "Demo\\Demo\\Building.Floor1\\Occ 1\\Occupancy Sensor";
inline constexpr const char* kPlugInsKey = "SOFTWARE\\LonWorks\\LCA\\Plug-Ins\\TorvaTestPlugIn";

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A program folder with the test plug-in's INI file, the demo network, scripted UI services and
// the test device layer as the program.
class HostTest : public ::testing::Test {
public:
    void SetUp() override {
        // Points TORVA_PROGRAM_DIR at the temporary folder, then copies the test plug-in's INI
        // file into it.
        setenv("TORVA_PROGRAM_DIR", program_dir.path().c_str(), 1);
        std::filesystem::copy_file(testing_support::SourceDir() / "data" / "TorvaTestPlugIn.ini",
                                   program_dir.path() / "TorvaTestPlugIn.ini");
        forms::SetUi(ui);
        Fresh();
        // The network is created through a server of its own after Fresh, so any server opened
        // later, as SensorDevice does, finds "Demo".
        auto server = lns::ObjectServer::Create();
        server->Open();
        lns::CreateNetwork(*server, "Demo",
                           lns::ParseDescription(ReadFile(testing_support::SourceDir() / "data" / "host.lnsnet")));
    }

    void TearDown() override {
        Fresh();
        // Removes any manual clock a test installed, so the next test starts without it.
        runtime::SetClock(nullptr);
        forms::SetUi(nullptr);
        unsetenv("TORVA_PROGRAM_DIR");
    }

    static void Fresh() {
        test_plugin::Reset();
        M_PlugIn_Declarations::Reset();
        M_PlugIn::ResetEnding();
        M_LNS_Utilities::ResetDeviceTestCache();
        M_Resources::ResetResources();
        forms::ResetEventLoop();
        host::SetProgram(test_plugin::Program());
    }

    // The sensor device of the demo network, opened on its own.
    static std::shared_ptr<lns::AppDevice> SensorDevice() {
        // Opens a separate server, so the device returned does not come from the plug-in's
        // gobjAppDevice chain.
        auto server = lns::ObjectServer::Create();
        server->Open();
        return server->Networks()->Item("Demo")->Systems()->Item(1)->Subsystems()->Item("Building")
            ->Subsystems()->Item(1)->AppDevices()->Item("Occ 1");
    }

    // Gives an empty string when no message box has been shown.
    std::string LastMessage() const { return ui->MessageBoxes.empty() ? "" : ui->MessageBoxes.back().Prompt; }

    bool ChainClosed() const {
        using namespace M_PlugIn_Declarations;
        // True only when each chain object checked here is released; gobjSystems, gobjSubsystems
        // and gobjLonMarkObjects are not part of the check.
        return !gobjObjectServer && !gobjNetworks && !gobjNetwork && !gobjSystem && !gobjSubsystem &&
               !gobjAppDevices && !gobjAppDevice && !gobjLonMarkObject;
    }

    testing_support::TempDir program_dir;
    std::shared_ptr<forms::ScriptedUi> ui = std::make_shared<forms::ScriptedUi>();
};

}  // namespace host_test
