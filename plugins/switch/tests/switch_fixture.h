#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/host/M_Controls_LogLines.h"
#include "framework/host/M_LNS_Utilities.h"
#include "framework/host/M_PlugIn.h"
#include "framework/host/M_PlugIn_Declarations.h"
#include "framework/host/M_Resources.h"
#include "framework/window/M_Controls.h"
#include "framework/window/testing/ScriptedUser.h"
#include "framework/window/testing/plugin_test.h"
#include "platform/forms/event_loop.h"
#include "platform/forms/form.h"
#include "platform/forms/log_box.h"
#include "platform/forms/scripted_ui.h"
#include "platform/lns/config_property.h"
#include "platform/lns/description.h"
#include "platform/lns/device.h"
#include "platform/lns/lonmark_object.h"
#include "platform/lns/network.h"
#include "platform/lns/object_server.h"
#include "platform/runtime/clock.h"
#include "platform/testing/temp_home.h"
#include "plugins/switch/SwitchConfiguration.h"
#include "plugins/switch/switch_program.h"

// The switch program started by the real host on the demo network, with its INI file, device
// templates and table files in the program folder.
class SwitchTest : public frame_testing::PlugInTest {
protected:
    // The demo's switch devices and the object each command names.
    static constexpr const char* kPlain = "Switch 1\\Switch";
    static constexpr const char* kTwoButton = "Switch 2\\Switch";
    static constexpr const char* kChannel = "Controller 1\\Channel 1";
    static constexpr const char* kRadio = "Receiver 1\\Receiver 1";
    static constexpr const char* kRadioOutputOnly = "Receiver 1\\Receiver 2";

    SwitchTest()
        : PlugInTest({"TorvaSwitch.ini", switch_plugin::Program, switch_plugin::ResetMainWindow}) {}

    void SetUp() override {
        PlugInTest::SetUp();
        CopyProgramFiles();
    }

    std::filesystem::path ProgramFile(const std::string& name) const { return program_dir.path() / name; }

    // Sets `Key` in a section of the INI file in the program folder (the section is made when
    // missing); an empty value removes the key.
    void SetIni(const std::string& section, const std::string& key, const std::string& value) const {
        std::vector<std::string> lines;
        {
            std::ifstream in(ProgramFile("TorvaSwitch.ini"));
            for (std::string line; std::getline(in, line);) lines.push_back(line);
        }
        const std::string header = "[" + section + "]";
        auto start = std::find(lines.begin(), lines.end(), header);
        if (start == lines.end()) {
            lines.push_back(header);
            start = lines.end() - 1;
        }
        auto at = start + 1;
        while (at != lines.end() && !at->starts_with("[") && !at->starts_with(key + "=")) ++at;
        if (at != lines.end() && at->starts_with(key + "=")) at = lines.erase(at);
        if (!value.empty()) lines.insert(at, key + "=" + value);
        std::ofstream out(ProgramFile("TorvaSwitch.ini"), std::ios::trunc);
        for (const auto& line : lines) out << line << "\n";
    }

    // A fresh start of the program, with the program folder's files as shipped.
    void Restart() {
        CopyProgramFiles();
        ui->MessageBoxes.clear();
        PlugInTest::Restart();
    }

    void CopyProgramFiles() const {
        for (const char* file : {"TorvaSwitch.ini", "TorvaSwitchTemplates.ini", "tables/QD16.ini", "tables/TLP.ini",
                                 "tables/RcDevices.ini"}) {
            std::filesystem::copy_file(Source() / file, program_dir.path() / std::filesystem::path(file).filename(),
                                       std::filesystem::copy_options::overwrite_existing);
        }
    }

    // Starts the program for a command on a demo object ("Device\Object").
    void Open(int32_t command, const std::string& object = kPlain, int16_t class_id = 28) {
        M_PlugIn::Main("TorvaSwitch/CLASSID:" + std::to_string(class_id) + "/COMMANDID:" + std::to_string(command) +
                       "/OBJECTNAME:Demo\\Demo\\Building.Floor1\\" + object);
        window = switch_plugin::MainWindow();
    }

    SwitchConfiguration& Configuration() const {
        auto* configuration = window->Configuration();
        if (configuration == nullptr) throw std::runtime_error("no configuration set");
        return *configuration;
    }

    std::vector<std::string> RedLines() const {
        return window ? frame_testing::RedLines(*window) : std::vector<std::string>{};
    }

    // A demo device, opened on its own.
    static std::shared_ptr<lns::AppDevice> Device(const std::string& name) {
        auto server = lns::ObjectServer::Create();
        server->Open();
        return server->Networks()->Item("Demo")->Systems()->Item(1)->Subsystems()->Item("Building")
            ->Subsystems()->Item(1)->AppDevices()->Item(name);
    }

    // The eight-input switch's commands made "user defined" (toggle on pushing, dimming while
    // held: no standard function sends that) and its switch-on value the defined one, so that no
    // function greys a setting: every box shows what the device holds.
    static void OpenEverySetting() {
        const auto properties = Device("Switch 1")->Interface()->LonMarkObjects()->Item(1)->ConfigProperties();
        for (const auto& [name, value] : {std::pair{"HoldEvent1", 10}, std::pair{"ReleaseLateEvent1", 4},
                                          std::pair{"Memory", 0}}) {
            SetRaw(*properties->Item(name), {static_cast<uint8_t>(value)});
        }
    }

    // A property's bytes, written as the device would hold them.
    static void SetRaw(lns::ConfigProperty& property, const std::vector<uint8_t>& bytes) {
        std::string text;
        for (uint8_t byte : bytes) text += (text.empty() ? "" : "\t") + std::to_string(byte);
        property.SetFormatSpec("RAW");
        property.SetValue(text);
    }

    std::shared_ptr<SwitchWindow> window;
};
