/*
 * Builds the fixture every parameter test derives from: a network "Net" created from the
 * description in the test data, with its device Probe1 and object Probe, a cParams registry given
 * the network's first system, and an empty window. SetUp also points TORVA_HOME at a temporary
 * directory, clears the process-wide declarations and resources, installs the string tables and a
 * scripted UI, and fixes '.' as the decimal separator. TearDown clears the same globals so that no
 * test sees another's state. The control helpers add a control to the window and connect its
 * signals to the registry's matching event handler.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "framework/host/M_PlugIn_Declarations.h"
#include "framework/host/M_Resources.h"
#include "framework/params/cParams.h"
#include "platform/forms/check_box.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/form.h"
#include "platform/forms/scripted_ui.h"
#include "platform/forms/text_box.h"
#include "platform/lns/description.h"
#include "platform/lns/lns.h"
#include "platform/runtime/convert.h"
#include "platform/testing/error_of.h"
#include "platform/testing/temp_home.h"
#include "string_tables/params_texts.h"

namespace params_testing {

// Returns the whole text of a file in the source tree's data directory, copied through the stream
// buffer in one step.
inline std::string ReadFixture(const std::string& name) {
    std::ifstream in(testing_support::SourceDir() / "data" / name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The network "Net" of tests/data/params.lnsnet with its device Probe1 and LonMark object
// Probe, a registry on its system, and a window whose controls pass their events to the
// registry as the plug-in window does.
class ParamsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The final argument 1 overwrites any value already set, so every test gets its own
        // directory.
        setenv("TORVA_HOME", home.path().c_str(), 1);
        // These registries are static and outlive a single test, so they are emptied before
        // anything is declared.
        M_PlugIn_Declarations::Reset();
        M_Resources::ResetResources();
        M_Resources::SetStringTables({&string_tables::params_texts(), &M_Resources::HostTexts()});
        // Number texts such as "17" or "4" depend on the separator, so it is fixed here and
        // restored in TearDown in case a test changes it.
        runtime::SetDecimalSeparator('.');
        ui = std::make_shared<forms::ScriptedUi>();
        forms::SetUi(ui);
        server = lns::ObjectServer::Create();
        server->Open();
        // The description must contain subsystem "Site" with device Probe1 and object Probe,
        // because the next lines look them up by name.
        lns::CreateNetwork(*server, "Net", lns::ParseDescription(ReadFixture("params.lnsnet")));
        system = server->Networks()->Item("Net")->Systems()->Item(1);
        device = system->Subsystems()->Item("Site")->AppDevices()->Item("Probe1");
        object = device->Interface()->LonMarkObjects()->Item("Probe");
        params = std::make_shared<cParams>();
        params->SetSystem(system);
        window = std::make_shared<forms::Form>("frmMain");
        window->SetCaption("Probe Plug-in");
    }

    void TearDown() override {
        M_PlugIn_Declarations::Reset();
        M_Resources::ResetResources();
        runtime::SetDecimalSeparator('.');
    }

    std::shared_ptr<lns::ConfigProperty> Cp(const std::string& name) {
        return object->ConfigProperties()->Item(name);
    }
    // The property's bytes as the device holds them, through a handle of its own.
    std::string Bytes(const std::string& name) {
        auto cp = Cp(name);
        // The format changes only on this handle, so tests can compare the device's bytes as
        // tab-separated decimals, for example "1\t44", without touching handles used by the code
        // under test.
        cp->SetFormatSpec("RAW");
        return cp->Value();
    }
    void SetBytes(const std::string& name, const std::string& raw) {
        auto cp = Cp(name);
        cp->SetFormatSpec("RAW");
        // Takes the same tab-separated form, for example "9\t9\t9\t9\t9\t9" for the six bytes of
        // Table.
        cp->SetValue(raw);
    }

    std::shared_ptr<forms::TextBox> TextBox(int16_t index) {
        auto box = window->Add<forms::TextBox>("TextBox", index);
        forms::TextBox* b = box.get();
        // The box is captured as a raw pointer because capturing its shared_ptr would let the box
        // own itself through its own signal.
        box->Change.Connect([this, b] {
            if (route_events) params->TextBox_Change_Event(*b);
        });
        // Key presses, validation and focus loss reach the registry whatever route_events says;
        // only Change is held back.
        box->KeyPress.Connect([this, b](forms::KeyAscii& key) { params->TextBox_KeyPress_Event(*b, key); });
        box->Validate.Connect([this, b](bool& cancel) { params->TextBox_Validate_Event(*b, cancel); });
        box->LostFocus.Connect([this, b] { params->TextBox_LostFocus_Event(*b); });
        return box;
    }
    std::shared_ptr<forms::ComboBox> ComboBox(int16_t index) {
        auto box = window->Add<forms::ComboBox>("ComboBox", index);
        forms::ComboBox* b = box.get();
        box->Click.Connect([this, b] {
            if (route_events) params->ComboBox_Change_Event(*b);
        });
        return box;
    }
    std::shared_ptr<forms::CheckBox> CheckBox(int16_t index) {
        auto box = window->Add<forms::CheckBox>("CheckBox", index);
        forms::CheckBox* b = box.get();
        box->Click.Connect([this, b] {
            if (route_events) params->CheckBox_Click_Event(*b);
        });
        return box;
    }
    std::shared_ptr<forms::OptionButton> OptionButton(int16_t index) {
        auto button = window->Add<forms::OptionButton>("Option", index);
        forms::OptionButton* b = button.get();
        button->Click.Connect([this, b] { params->OptionButton_Click_Event(*b); });
        return button;
    }

    // False holds the controls' notifications back, as a window does while it fills them.
    bool route_events = true;
    testing_support::TempDir home;
    std::shared_ptr<forms::ScriptedUi> ui;
    std::shared_ptr<lns::ObjectServer> server;
    std::shared_ptr<lns::System> system;
    std::shared_ptr<lns::AppDevice> device;
    std::shared_ptr<lns::LonMarkObject> object;
    std::shared_ptr<cParams> params;
    std::shared_ptr<forms::Form> window;
};

}  // namespace params_testing
