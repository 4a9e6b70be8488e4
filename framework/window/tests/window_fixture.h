#pragma once

#include <memory>
#include <string>

#include "framework/host/M_Controls_LogLines.h"
#include "framework/host/M_PlugIn.h"
#include "framework/host/M_PlugIn_Declarations.h"
#include "framework/host/tests/host_fixture.h"
#include "framework/window/M_Controls.h"
#include "framework/window/M_Resources_Window.h"
#include "framework/window/frame_program.h"
#include "framework/window/testing/TestDeviceWindow.h"
#include "libs/utilities/RegistryUtility.h"
#include "platform/registry/registry.h"
#include "platform/runtime/clock.h"
#include "string_tables/test_plugin_texts.h"

// The test device layer's window started by the real host on the demo network: the host's test
// program (INI file, command table: command 13 configures, 21 monitors) with the frame attached.
class WindowTest : public host_test::HostTest {
protected:
    void SetUp() override {
        // The host's fixture files (its test program's INI file, the demo network) are read from
        // the host's test folder.
        setenv("TORVA_HOME", home.path().c_str(), 1);  // a home of its own, also in one process
        const std::string own = testing_support::SourceDir().string();
        setenv("TORVA_TEST_SOURCE_DIR", (testing_support::SourceDir() / ".." / ".." / "host" / "tests").c_str(), 1);
        HostTest::SetUp();
        setenv("TORVA_TEST_SOURCE_DIR", own.c_str(), 1);
        clock = std::make_shared<runtime::ManualClock>(runtime::DateTime{2026, 3, 4, 14, 3, 12, 0});
        runtime::SetClock(clock);
        Restart();
    }
    void TearDown() override {
        forms::ResetForms();
        window.reset();
        M_Controls::ResetFrameLayout();
        M_Controls::ResetLogLines();
        HostTest::TearDown();
    }

    // A program that has not started yet, with the frame and a new window.
    void Restart() {
        forms::ResetForms();
        Fresh();
        M_Controls::ResetLogLines();
        window.reset();
        auto program = test_plugin::Program();
        AttachFrame(program, [this] {
            if (!window) window = std::make_shared<TestDeviceWindow>();
            return std::static_pointer_cast<frmMain>(window);
        });
        program.SetMonitoring = [this](bool on) {
            if (window) window->SetMonitoring(on);
        };
        host::SetProgram(program);
        std::vector<const forms::StringTable*> chain{&TestDeviceTexts(), &string_tables::test_plugin_texts()};
        for (const auto* table : M_Resources::FrameworkTexts()) chain.push_back(table);
        M_Resources::SetStringTables(chain);
    }

    // Starts the program for a command as a tool does: 1 configure, 3 monitor, 100 standalone.
    void Open(int32_t mode) {
        std::string line = "x/CLASSID:28/COMMANDID:13/OBJECTNAME:";
        if (mode == 3) line = "x/CLASSID:28/COMMANDID:21/OBJECTNAME:";
        if (mode == 100) line = "x/S/OBJECTNAME:";
        M_PlugIn::Main(line + host_test::kObjectPath);
        ASSERT_TRUE(window);
        ASSERT_EQ(M_PlugIn_Declarations::glngCommandMode, mode);
    }
    // The program ran its ending: its shared objects are released.
    static bool Ended() { return !M_PlugIn_Declarations::gobjErrMng; }

    static constexpr const char* kProductKey = "SOFTWARE\\kivon\\Test Plug-In";
    static std::string Stored(const char* name) {
        return registry::ReadValue(registry::Hive::LocalMachine, std::string(kProductKey) + "\\Settings", name)
            .value_or("absent");
    }
    static void Store(const char* name, const std::string& value) {
        registry::WriteValue(registry::Hive::LocalMachine, std::string(kProductKey) + "\\Settings", name, value);
    }
    static void StoreLanguage(int16_t offset) {
        registry::WriteValue(registry::Hive::LocalMachine, "SOFTWARE\\TORVA\\PlugIns\\Options", "Language",
                             std::to_string(offset));
    }

    testing_support::TempDir home;
    std::shared_ptr<runtime::ManualClock> clock;
    std::shared_ptr<TestDeviceWindow> window;
};
