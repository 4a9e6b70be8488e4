#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/window/testing/plugin_test.h"
#include "platform/forms/combo_box.h"
#include "platform/lns/collection.h"
#include "platform/lns/config_property.h"
#include "platform/lns/device.h"
#include "platform/lns/lonmark_object.h"
#include "plugins/occcontroller/occcontroller_program.h"

// The occupancy controller program started by the real host on the demo network, with one more
// controller whose panel has no display (tests/data/panel.lnsnet).
class OccControllerTest : public frame_testing::PlugInTest {
protected:
    static constexpr const char* kPlain = "OccController 1";
    static constexpr const char* kLcd = "OccController LCD 1";
    static constexpr const char* kPanel = "OccController Panel 1";

    OccControllerTest()
        : PlugInTest({"TorvaOccController.ini", occcontroller::Program, occcontroller::ResetMainWindow}) {}

    void SetUp() override {
        PlugInTest::SetUp();
        auto server = lns::ObjectServer::Create();
        server->Open();
        lns::CreateNetwork(*server, "Demo",
                           lns::ParseDescription(ReadFile(Source() / ".." / ".." / "demo" / "network.lnsnet") + "\n" +
                                                 ReadFile(testing_support::SourceDir() / "data" / "panel.lnsnet")),
                           true);
    }

    static std::string ObjectPath(const std::string& device) {
        return "Demo\\Demo\\Building.Floor1\\" + device + "\\Occupancy Controller";
    }

    // Starts the program for a command on one controller's object.
    void Open(const std::string& device, int32_t command = 13) {
        M_PlugIn::Main("TorvaOccController/CLASSID:28/COMMANDID:" + std::to_string(command) +
                       "/OBJECTNAME:" + ObjectPath(device));
        window = occcontroller::MainWindow();
    }

    // Page frame `frame` in front, as the user brings it there with its tab: only a page in front
    // takes the user's input.
    void ShowPage(int16_t frame) { M_Controls::ShowPage(frame, *window); }

    // A controller of the demo network, opened on its own.
    static std::shared_ptr<lns::AppDevice> Device(const std::string& name) {
        auto server = lns::ObjectServer::Create();
        server->Open();
        return server->Networks()->Item("Demo")->Systems()->Item(1)->Subsystems()->Item("Building")
            ->Subsystems()->Item(1)->AppDevices()->Item(name);
    }
    // A property of the controller's object, or of the device itself for "PanelType", in the raw
    // format (bytes as tab-separated numbers).
    static std::shared_ptr<lns::ConfigProperty> Cp(const std::string& device, const std::string& name) {
        auto owner = Device(device)->Interface();
        auto cp = name == "PanelType" ? owner->ConfigProperties()->Item(name)
                                      : owner->LonMarkObjects()->Item(1)->ConfigProperties()->Item(name);
        cp->SetFormatSpec("RAW");
        return cp;
    }
    static std::string Raw(const std::string& device, const std::string& name) { return Cp(device, name)->Value(); }
    static void SetRaw(const std::string& device, const std::string& name, const std::string& raw) {
        Cp(device, name)->SetValue(raw);
    }

    // The entries of a list as "text=item data".
    static std::vector<std::string> Items(const forms::ComboBox& box) {
        std::vector<std::string> items;
        for (int32_t i = 0; i < box.ListCount(); ++i) {
            items.push_back(box.List(i) + "=" + std::to_string(box.ItemData(i)));
        }
        return items;
    }

    std::shared_ptr<OccControllerWindow> window;
};
