#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "framework/host/M_Controls_LogLines.h"
#include "framework/host/M_PlugIn_Declarations.h"
#include "framework/host/M_Resources.h"
#include "framework/host/testing/log_form.h"
#include "framework/params/cConfigProp.h"
#include "framework/params/cParam1Byte.h"
#include "framework/params/cParam2Byte.h"
#include "framework/params/cParams.h"
#include "framework/params/tests/params_fixture.h"
#include "platform/forms/button_line.h"
#include "platform/forms/form.h"
#include "platform/forms/log_box.h"
#include "platform/forms/scripted_ui.h"
#include "platform/lns/description.h"
#include "platform/lns/lns.h"
#include "platform/lns/simulation.h"
#include "platform/testing/temp_home.h"
#include "string_tables/params_texts.h"

namespace params_testing {

inline constexpr const char* kSetSection = "SET CPs 1.0 ";

using host_testing::LogForm;

// Devices Probe1 to Probe4 of one template and Small1 of a template that lacks "Byte"; a
// registry on Probe1's object with a 1-byte and a 2-byte parameter and a mirror of "Trio" that
// an external 1-byte parameter owns the first byte of; a main window with a log box.
class SetTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("TORVA_HOME", home.path().c_str(), 1);
        M_PlugIn_Declarations::Reset();
        M_Resources::ResetResources();
        M_Controls::ResetLogLines();
        M_Resources::SetStringTables({&string_tables::params_texts(), &M_Resources::HostTexts()});
        ui = std::make_shared<forms::ScriptedUi>();
        forms::SetUi(ui);
        main = std::make_shared<LogForm>("frmMain");
        forms::Load(*main);
        M_Controls::SetLogTargets({main, main->box, main->logger, main->line});
        server = lns::ObjectServer::Create();
        server->Open();
        lns::CreateNetwork(*server, "Set", lns::ParseDescription(ReadFixture("set.lnsnet")));
        system = server->Networks()->Item("Set")->Systems()->Item(1);
        ini = std::make_shared<VQ_IniFil>();
        ini->IniFilename((testing_support::SourceDir() / "data" / "set.ini").string());
        params = std::make_shared<cParams>();
        params->SetSystem(system);
        params->SetCpSection(kSetSection);
        Declare(*params);
    }

  public:
    // The set of Probe1's object, as a device layer declares it.
    void Declare(cParams& params) {
        byte = params.Add1ByteParameter("Byte", Cp("Probe1", "Byte"), "Byte");
        byte->ConsiderPartOfCpOnly(1);
        word = params.Add2ByteParameter("Word", Cp("Probe1", "Word"), "Word");
        word->ConsiderPartOfCpOnly(1);
        trio = params.AddConfigProp("Trio", Cp("Probe1", "Trio"), "Trio");
        high = params.Add1ByteParameterExtCp("TrioHigh", trio);
        high->ConsiderPartOfCpOnly(1);
    }

  protected:
    void TearDown() override {
        M_Controls::ResetLogLines();
        M_PlugIn_Declarations::Reset();
        M_Resources::ResetResources();
    }

    std::shared_ptr<lns::AppDevice> Device(const std::string& name) {
        return system->Subsystems()->Item("Site")->AppDevices()->Item(name);
    }
    std::shared_ptr<lns::LonMarkObject> Object(const std::string& device) {
        return Device(device)->Interface()->LonMarkObjects()->Item("Probe");
    }
    std::shared_ptr<lns::ConfigProperty> Cp(const std::string& device, const std::string& name) {
        return Object(device)->ConfigProperties()->Item(name);
    }
    // The property's bytes as the device holds them, through a handle of its own.
    std::string Bytes(const std::string& device, const std::string& name) {
        auto cp = Cp(device, name);
        cp->SetFormatSpec("RAW");
        return cp->Value();
    }
    // Every property of the probe template on one device, for "nothing changed" checks.
    std::string AllBytes(const std::string& device) {
        return Bytes(device, "Word") + "|" + Bytes(device, "Trio") + "|" + Bytes(device, "Byte");
    }
    std::vector<std::string> RedLines() const {
        std::vector<std::string> red;
        for (const auto& line : main->box->Lines()) {
            if (line.LineColor == M_Controls::LogBoxColor(M_Controls::log_color::Error)) red.push_back(line.Text);
        }
        return red;
    }
    // New values in every parameter, which a write would send.
    void Edit() {
        byte->SetValue(9);
        word->SetValue1(2);
        word->SetValue2(3);
        high->ReadFromExtCp();
        high->SetValue(99);
    }

    testing_support::TempDir home;
    std::shared_ptr<forms::ScriptedUi> ui;
    std::shared_ptr<LogForm> main;
    std::shared_ptr<lns::ObjectServer> server;
    std::shared_ptr<lns::System> system;
    std::shared_ptr<VQ_IniFil> ini;
    std::shared_ptr<cParams> params;
    std::shared_ptr<cParam1Byte> byte;
    std::shared_ptr<cParam2Byte> word;
    std::shared_ptr<cConfigProp> trio;
    std::shared_ptr<cParam1Byte> high;
};

}  // namespace params_testing
