#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/params/cParamComboBox.h"
#include "framework/params/cParamTextBox.h"
#include "framework/params/cParams.h"
#include "framework/window/testing/plugin_test.h"
#include "platform/forms/check_box.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/text_box.h"
#include "platform/lns/config_property.h"
#include "platform/lns/device.h"
#include "platform/lns/lonmark_object.h"
#include "platform/lns/network_variable.h"
#include "plugins/cmdmodule/cmdmodule_program.h"

// The command module program started by the real host on the demo network: "CmdModule 1" has
// a fan of three levels, "CmdModule 2" a template without DiscLevels.
class CmdModuleTest : public frame_testing::PlugInTest {
protected:
    static constexpr const char* kModule = "CmdModule 1";
    static constexpr const char* kOnOffModule = "CmdModule 2";

    CmdModuleTest() : PlugInTest({"TorvaQmxCmdModuleIR.ini", cmdmodule::Program, cmdmodule::ResetMainWindow}) {}

    static std::string ObjectPath(const std::string& device) {
        return "Demo\\Demo\\Building.Floor1\\" + device + "\\Command Module";
    }

    // Starts the program for `command` (13 configure, 21 monitor, ...) on the module `device`.
    void Open(int32_t command, const std::string& device = kModule) {
        M_PlugIn::Main("TorvaQmxCmdModuleIR/CLASSID:28/COMMANDID:" + std::to_string(command) +
                       "/OBJECTNAME:" + ObjectPath(device));
        window = cmdmodule::MainWindow();
    }

    // The module's LonMark object, opened on its own.
    static std::shared_ptr<lns::LonMarkObject> Module(const std::string& device = kModule) {
        auto server = lns::ObjectServer::Create();
        server->Open();
        return server->Networks()->Item("Demo")->Systems()->Item(1)->Subsystems()->Item("Building")
            ->Subsystems()->Item(1)->AppDevices()->Item(device)->Interface()->LonMarkObjects()->Item(1);
    }
    // A property's bytes on the device, tab-separated.
    static std::string DeviceBytes(const char* cp, const std::string& device = kModule) {
        auto property = Module(device)->ConfigProperties()->Item(std::string(cp));
        property->SetFormatSpec("RAW");
        return property->Value();
    }
    static void SetDeviceBytes(const char* cp, const std::string& raw, const std::string& device = kModule) {
        auto property = Module(device)->ConfigProperties()->Item(std::string(cp));
        property->SetFormatSpec("RAW");
        property->SetValue(raw);
    }

    forms::TextBox& Box(int16_t index) const { return window->Item<forms::TextBox>("TextBox", index); }
    forms::ComboBox& Combo(int16_t index) const { return window->Item<forms::ComboBox>("ComboBox", index); }
    forms::CheckBox& Check(int16_t index) const { return window->Item<forms::CheckBox>("CheckBox", index); }
    forms::OptionButton& Option(int16_t index) const { return window->Item<forms::OptionButton>("OptionButton", index); }

    // Selects the entry of `item_data` as the user does.
    static void Choose(forms::ComboBox& box, int32_t item_data) {
        for (int32_t i = 0; i < box.ListCount(); ++i) {
            if (box.ItemData(i) == item_data) return box.SetListIndex(i);
        }
        ADD_FAILURE() << "no entry " << item_data;
    }

    std::shared_ptr<CmdModuleWindow> window;
};
