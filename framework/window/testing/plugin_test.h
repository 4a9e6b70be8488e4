#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/host/M_Controls_LogLines.h"
#include "framework/host/M_LNS_Utilities.h"
#include "framework/host/M_PlugIn.h"
#include "framework/host/M_PlugIn_Declarations.h"
#include "framework/host/M_Resources.h"
#include "framework/host/PlugInProgram.h"
#include "framework/window/M_Controls.h"
#include "framework/window/testing/end_to_end.h"
#include "framework/window/testing/program_state.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/event_loop.h"
#include "platform/forms/form.h"
#include "platform/forms/scripted_ui.h"
#include "platform/lns/description.h"
#include "platform/lns/network.h"
#include "platform/lns/object_server.h"
#include "platform/registry/registry.h"
#include "platform/runtime/clock.h"
#include "platform/testing/temp_home.h"

namespace frame_testing {

// What a plug-in's tests start: its INI file (a file of the plug-in's folder), its program
// record and how to forget its main window.
struct PlugInUnderTest {
    std::string IniFile;
    std::function<host::PlugInProgram()> Program;
    std::function<void()> ResetMainWindow;
};

// A plug-in program started by the real host on the demo network (demo/network.lnsnet), with
// its INI file in a program folder of its own, the scripted desktop and a clock that moves only
// when told. The tests' source folder is the plug-in's tests/ folder.
class PlugInTest : public ::testing::Test {
protected:
    explicit PlugInTest(PlugInUnderTest plugin) : plugin_(std::move(plugin)) {}

    void SetUp() override {
        setenv("TORVA_PROGRAM_DIR", program_dir.path().c_str(), 1);
        std::filesystem::copy_file(Source() / plugin_.IniFile, program_dir.path() / plugin_.IniFile);
        forms::SetUi(ui);
        clock = std::make_shared<runtime::ManualClock>(runtime::DateTime{2026, 3, 4, 14, 3, 12, 0});
        runtime::SetClock(clock);
        CreateDemoNetwork(Source() / ".." / ".." / "demo" / "network.lnsnet");
        Restart();
    }

    void TearDown() override {
        Fresh();
        runtime::SetClock(nullptr);
        forms::SetUi(nullptr);
        unsetenv("TORVA_PROGRAM_DIR");
    }

    // The plug-in's source folder.
    static std::filesystem::path Source() { return testing_support::SourceDir() / ".."; }

    static std::string ReadFile(const std::filesystem::path& path) { return frame_testing::ReadFile(path); }

    void Fresh() { ForgetProgramState(plugin_.ResetMainWindow); }

    void Restart() {
        Fresh();
        host::SetProgram(plugin_.Program());
    }

    static void StoreLanguage(int16_t offset) {
        registry::WriteValue(registry::Hive::LocalMachine, "SOFTWARE\\TORVA\\PlugIns\\Options", "Language",
                             std::to_string(offset));
    }

    // Lets the event loop run in steps of 50 ms of the test's clock until `done`, for at most
    // `limit`; answers whether `done` came true.
    bool RunLoopUntil(const std::function<bool()>& done,
                      std::chrono::milliseconds limit = std::chrono::milliseconds(5000)) {
        using std::chrono::milliseconds;
        for (auto spent = milliseconds(0); spent < limit; spent += milliseconds(50)) {
            if (done()) return true;
            clock->Advance(milliseconds(50));
            forms::DoEvents();
        }
        return done();
    }

    // The entries of a list as "text=item data".
    static std::vector<std::string> Items(const forms::ComboBox& box) {
        std::vector<std::string> items;
        for (int32_t i = 0; i < box.ListCount(); ++i) items.push_back(box.List(i) + "=" + std::to_string(box.ItemData(i)));
        return items;
    }

    testing_support::TempDir home;
    testing_support::TempDir program_dir;
    std::shared_ptr<forms::ScriptedUi> ui = std::make_shared<forms::ScriptedUi>();
    std::shared_ptr<runtime::ManualClock> clock;

private:
    PlugInUnderTest plugin_;
};

}  // namespace frame_testing
