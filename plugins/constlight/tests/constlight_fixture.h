#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "framework/host/M_Controls_LogLines.h"
#include "framework/host/M_LNS_Utilities.h"
#include "framework/host/M_PlugIn.h"
#include "framework/host/M_PlugIn_Declarations.h"
#include "framework/host/M_Resources.h"
#include "framework/params/cParamComboBox.h"
#include "framework/params/cParamTextBox.h"
#include "framework/params/cParams.h"
#include "framework/window/M_Controls.h"
#include "platform/forms/check_box.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/event_loop.h"
#include "platform/forms/form.h"
#include "platform/forms/scripted_ui.h"
#include "platform/forms/text_box.h"
#include "platform/forms/user_input.h"
#include "platform/lns/description.h"
#include "platform/lns/device.h"
#include "platform/lns/extension.h"
#include "platform/lns/lonmark_object.h"
#include "platform/lns/network.h"
#include "platform/lns/object_server.h"
#include "platform/lns/simulation.h"
#include "platform/registry/registry.h"
#include "platform/runtime/clock.h"
#include "platform/testing/temp_home.h"
#include "framework/window/testing/plugin_test.h"
#include "plugins/constlight/constlight_declarations.h"
#include "plugins/constlight/constlight_program.h"
#include "tools/lnsnet/lnsnet.h"

// The constant light controller program started by the real host on the demo network, with its
// own INI file in the program folder and the scripted desktop. "ConstLight 1" is of the
// application-dependent template, "ConstLight 2" not.
class ConstLightTest : public frame_testing::PlugInTest {
protected:
    static constexpr const char* kObject = "Constant Light Controller";
    static constexpr const char* kRecord = "5183C07-61539_CtrlMode";

    ConstLightTest()
        : PlugInTest({"TorvaConstLightCtrl.ini", constlight::Program, constlight::ResetMainWindow}) {}

    // The demo network made again with further description lines.
    static void MakeNetwork(const std::string& extra_lines) {
        auto server = lns::ObjectServer::Create();
        server->Open();
        lns::CreateNetwork(*server, "Demo",
                           lns::ParseDescription(ReadFile(Source() / ".." / ".." / "demo" / "network.lnsnet") + "\n" +
                                                 extra_lines),
                           true);
    }

    static std::string ObjectPath(const std::string& device) {
        return "Demo\\Demo\\Building.Floor1\\" + device + "\\" + kObject;
    }

    // Starts the program for the configure command on a controller of the demo network.
    void Open(const std::string& device, int32_t command = 13) {
        M_PlugIn::Main("TorvaConstLightCtrl/CLASSID:28/COMMANDID:" + std::to_string(command) +
                       "/OBJECTNAME:" + ObjectPath(device));
        window = constlight::MainWindow();
    }

    // What lnsnet reads from a property of a controller, in the given format.
    static std::string Get(const std::string& device, const std::string& cp, const char* format = "--raw") {
        std::ostringstream out, err;
        std::vector<std::string> args = {"get", "Demo", device, kObject, cp, format};
        if (std::string(format) != "--raw") args = {"get", "Demo", device, kObject, cp, "--format", format};
        EXPECT_EQ(lnsnet::Run(args, out, err), 0) << err.str();
        std::string value = out.str();
        while (!value.empty() && std::isspace(static_cast<unsigned char>(value.back()))) value.pop_back();
        return value;
    }
    static void Set(const std::string& device, const std::string& cp, const std::string& raw) {
        std::ostringstream out, err;
        EXPECT_EQ(lnsnet::Run({"set", "Demo", device, kObject, cp, raw, "--raw"}, out, err), 0) << err.str();
    }

    // A controller's LonMark object, opened on its own.
    static std::shared_ptr<lns::LonMarkObject> Controller(const std::string& device) {
        auto server = lns::ObjectServer::Create();
        server->Open();
        return server->Networks()->Item("Demo")->Systems()->Item(1)->Subsystems()->Item("Building")
            ->Subsystems()->Item(1)->AppDevices()->Item(device)->Interface()->LonMarkObjects()->Item(1);
    }
    static std::shared_ptr<lns::AppDevice> Device(const std::string& device) {
        auto server = lns::ObjectServer::Create();
        server->Open();
        return server->Networks()->Item("Demo")->Systems()->Item(1)->Subsystems()->Item("Building")
            ->Subsystems()->Item(1)->AppDevices()->Item(device);
    }
    // The controller-mode record of a controller as text; "none" without one.
    static std::string Record(const std::string& device) {
        const auto extensions = Controller(device)->Extensions();
        for (int32_t i = 1; i <= extensions->Count(); ++i) {
            const auto record = extensions->Item(i);
            if (record->Key() != kRecord) continue;
            const auto value = record->Value1();
            if (const auto* number = std::get_if<int64_t>(&value)) return std::to_string(*number);
            if (const auto* text = std::get_if<std::string>(&value)) return "\"" + *text + "\"";
            return "other";
        }
        return "none";
    }

    cParams& Parameters() { return *window->Parameters(); }
    std::shared_ptr<cParamTextBox> Text(const char* name) { return Parameters().TextBoxParameterByName(name); }
    std::shared_ptr<cParamComboBox> Combo(const char* name) { return Parameters().ComboBoxParameterByName(name); }
    // The parameter that text box `index` edits now.
    std::string BoxParameter(int16_t index) {
        auto parameter = Parameters().TextBoxParameterByControlIndex(index);
        return parameter ? parameter->Name() : "none";
    }
    forms::TextBox& TextBox(int16_t index) { return window->Item<forms::TextBox>("TextBox", index); }
    forms::CheckBox& CheckBox(int16_t index) { return window->Item<forms::CheckBox>("CheckBox", index); }
    forms::OptionButton& Option(int16_t index) { return window->Item<forms::OptionButton>("OptionButton", index); }

    // The user opens the first page and picks the entry of combo box `index` that stands for
    // `value`.
    void Choose(int16_t index, int32_t value) {
        M_Controls::ShowPage(0, *window);
        auto& box = window->Item<forms::ComboBox>("ComboBox", index);
        for (int32_t i = 0; i < box.ListCount(); ++i) {
            if (box.ItemData(i) != value) continue;
            forms::user::Select(box, i);
            ASSERT_EQ(box.ListIndex(), i) << "ComboBox(" << index << ") refused the choice";
            return;
        }
        ADD_FAILURE() << "no entry " << value << " in ComboBox(" << index << ")";
    }
    // The page frame a text box lies on.
    static int16_t PageOf(int16_t box) {
        switch (box) {
            case 1: case 5: case 10: return 3;
            case 9: case 11: case 12: case 13: return 2;
            default: return 1;
        }
    }
    // The user opens the page of text box `index`, types `text` into it (replacing what it
    // holds) and leaves it with Tab.
    void TypeInto(int16_t index, const std::string& text) {
        M_Controls::ShowPage(PageOf(index), *window);
        auto& box = TextBox(index);
        ASSERT_TRUE(forms::user::Focus(box)) << "TextBox(" << index << ")";
        box.SetSelStart(0);
        box.SetSelLength(static_cast<int32_t>(box.Text().size()));
        forms::user::Type(*window, text);
        forms::user::Tab(*window);
    }
    void PressOK() { window->VQButtonLine->OK(); }
    void PressApply() { window->VQButtonLine->Apply(); }

    std::shared_ptr<ConstLightWindow> window;
};
