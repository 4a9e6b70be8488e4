// The command module's device layer on the real host and frame, on the demo network: its
// commands, parameters, pages and the rules of its controls.
#include <string>
#include <vector>

#include "framework/window/M_Controls.h"
#include "platform/forms/menu_bar.h"
#include "platform/forms/simple_controls.h"
#include "platform/forms/tab_strip.h"
#include "platform/forms/user_input.h"
#include "platform/lns/simulation.h"
#include "plugins/cmdmodule/cmdmodule_declarations.h"
#include "framework/window/testing/set_reads.h"
#include "cmdmodule_fixture.h"

namespace {

namespace decl = M_PlugIn_Declarations;

std::vector<std::string> PageButtons(const forms::ButtonBar& bar) {
    std::vector<std::string> keys;
    const auto& group = bar.Group(1);
    for (int16_t i = 1; i <= group.ButtonCount(); ++i) keys.push_back(group.Button(i).Key());
    return keys;
}

std::vector<std::string> TabKeys(const forms::TabStrip& strip) {
    std::vector<std::string> keys;
    for (int16_t i = 1; i <= strip.TabCount(); ++i) keys.push_back(strip.TabItem(i).Key());
    return keys;
}

TEST_F(CmdModuleTest, CommandTableServesConfigureAndMonitorInBothLanguages) {
    for (int16_t offset : {int16_t{0}, int16_t{1000}}) {
        Restart();
        M_Resources::gintLanguageOffset = offset;
        M_PlugInSpecific_Declarations::InitCommandTable();
        const auto& configure = decl::gudtCommands(1);
        const auto& monitor = decl::gudtCommands(3);
        EXPECT_TRUE(configure.Enabled && monitor.Enabled);
        EXPECT_EQ(configure.CommandId, 13);
        EXPECT_EQ(monitor.CommandId, 21);
        for (const auto* slot : {&configure, &monitor}) {
            EXPECT_EQ(slot->ClassId, 28);
            EXPECT_EQ(slot->Scope, 4);
        }
        EXPECT_EQ(configure.Name, offset == 0 ? "configure qmx command module" : "Raumklimabedieneinheit konfigurieren");
        EXPECT_EQ(monitor.Description, offset == 0 ? "Monitoring plug-in for N.U.V. qmx command module"
                                                   : "Plug-in zur Anzeige der N.U.V. Raumklimabedieneinheit");
        for (int slot : {2, 4}) EXPECT_FALSE(decl::gudtCommands(slot).Enabled);
    }
}

TEST_F(CmdModuleTest, ConfigureReadsTheFiveParametersOnFivePages) {
    Open(13);
    ASSERT_TRUE(window->IsLoaded());
    EXPECT_EQ(decl::glngCommandMode, 1);
    EXPECT_EQ(PageButtons(*window->ButtonBar), (std::vector<std::string>{"0", "1"}));
    EXPECT_EQ(window->ButtonBar->Group(1).Caption(), "Cmd Module");
    EXPECT_EQ(TabKeys(window->Item<forms::TabStrip>("TabStrip", 0)),
              (std::vector<std::string>{"KEY:0", "KEY:3", "KEY:2", "KEY:4"}));
    EXPECT_EQ(TabKeys(window->Item<forms::TabStrip>("TabStrip", 1)), (std::vector<std::string>{"KEY:1"}));

    auto& parameters = *window->Parameters();
    EXPECT_EQ(parameters.AllParameters()->Count(), 5);
    const std::vector<std::string> commands{"auto=-1", "comfort=0", "standby=3", "economy=1"};
    EXPECT_EQ(Items(Combo(0)), commands);
    EXPECT_EQ(Items(Combo(1)), commands);
    EXPECT_EQ(Items(Combo(2)), (std::vector<std::string>{"1 level (on/off)=1", "2 levels=2", "3 levels=3"}));
    EXPECT_EQ(Combo(0).Text(), "auto") << "the byte 255 reads as -1";
    EXPECT_EQ(Combo(1).Text(), "economy");
    EXPECT_EQ(Combo(2).Text(), "3 levels");

    struct Text {
        const char* Name;
        int16_t Box;
        float Factor, TextBoxRangeMin, RangeMax;
        const char* Title;
    } texts[] = {
        {"MaxSendTime", 0, 10, 1, 6553.5f, "resend every"},
        {"HoldTimeMin", 1, 1, 1, 65535, "\"Occupied\" time"},
    };
    for (const auto& t : texts) {
        SCOPED_TRACE(t.Name);
        auto parameter = parameters.TextBoxParameterByName(t.Name);
        EXPECT_EQ(parameter->TextBoxControl().get(), &Box(t.Box));
        EXPECT_FLOAT_EQ(parameter->Factor(), t.Factor);
        EXPECT_FLOAT_EQ(parameter->RangeMin(), 0);
        EXPECT_FLOAT_EQ(parameter->TextBoxRangeMin(), t.TextBoxRangeMin);
        EXPECT_FLOAT_EQ(parameter->RangeMax(), t.RangeMax);
        EXPECT_EQ(parameter->Resolution(), RES_1);
        EXPECT_EQ(parameter->TextBoxTitle(), t.Title);
    }

    const auto& lines = window->VqLogBox->Lines();
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0].Text, "14:03:12 - Plug-in started");
    EXPECT_EQ(lines[1].Text, "14:03:12 - Start reading parameters ...");
    EXPECT_EQ(lines[2].Text, "14:03:12 - Reading parameters completed.");
    EXPECT_FALSE(window->VQButtonLine->ApplyEnabled());
    EXPECT_TRUE(ui->MessageBoxes.empty());
}

TEST_F(CmdModuleTest, MonitorModeReadsOnlyTheFanLevelsAndShowsOnlyMonitoring) {
    Open(21);
    ASSERT_TRUE(window->IsLoaded());
    EXPECT_EQ(decl::glngCommandMode, 3);
    EXPECT_EQ(PageButtons(*window->ButtonBar), (std::vector<std::string>{"1"}));
    auto& parameters = *window->Parameters();
    ASSERT_EQ(parameters.AllParameters()->Count(), 1);
    EXPECT_EQ(parameters.ComboBoxParameterByName("DiscLevels")->Value(), 3);
    EXPECT_EQ(window->VqLogBox->Lines().size(), 1u) << "only \"Plug-in started\"";
    EXPECT_TRUE(decl::gobjMonitoring);
    EXPECT_EQ(Box(4).Text(), "49.5 1");
    EXPECT_EQ(Box(5).Text(), "2");
}

TEST_F(CmdModuleTest, OtherCommandsAreRefusedAndTheProgramEnds) {
    for (int32_t command : {14, 22}) {
        SCOPED_TRACE(command);
        Restart();
        ui->MessageBoxes.clear();
        Open(command);
        ASSERT_EQ(ui->MessageBoxes.size(), 1u);
        EXPECT_EQ(ui->MessageBoxes[0].Prompt, "The transmitted CommandId (" + std::to_string(command) +
                                                  ") is not\r\nsupported for  ClassId 28 !");
        EXPECT_EQ(ui->MessageBoxes[0].Icon(), forms::msgbox::Exclamation);
        EXPECT_FALSE(window->IsLoaded());
        EXPECT_FALSE(decl::gobjErrMng);
    }
}

TEST_F(CmdModuleTest, AnOccupancyCommandIsWrittenAsItsByte) {
    const struct {
        int32_t Chosen;
        const char* Byte;
    } cases[] = {{1, "1"}, {3, "3"}, {0, "0"}, {-1, "255"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Chosen);
        Restart();
        SetDeviceBytes("OccCmdOn", c.Chosen == -1 ? "0" : "255");
        Open(13);
        Choose(Combo(0), c.Chosen);
        EXPECT_TRUE(window->VQButtonLine->ApplyEnabled());
        EXPECT_TRUE(decl::gblnParametersChanged);
        window->VQButtonLine->UserApply();
        EXPECT_EQ(DeviceBytes("OccCmdOn"), c.Byte);
        EXPECT_EQ(DeviceBytes("OccCmdOff"), "1") << "the other values as they were read";
        EXPECT_FALSE(window->VQButtonLine->ApplyEnabled());
        forms::Unload(*window);
    }
}

TEST_F(CmdModuleTest, TheOccupiedTimeFollowsItsOptionButtons) {
    Open(13);
    auto hold_time = window->Parameters()->TextBoxParameterByName("HoldTimeMin");
    // The device holds 0: "infinite", the minutes box grey and empty.
    EXPECT_TRUE(Option(0).Value());
    EXPECT_FALSE(Option(1).Value());
    EXPECT_EQ(hold_time->LockMode(), LM_DISABLED_GREY_NO_VALUE);
    EXPECT_FALSE(Box(1).Enabled());
    EXPECT_EQ(Box(1).Text(), "");

    Option(1).SetValue(true);
    EXPECT_TRUE(Option(1).Value());
    EXPECT_FALSE(Option(0).Value());
    EXPECT_EQ(hold_time->LockMode(), LM_UNLOCKED);
    EXPECT_EQ(hold_time->Value(), 120);
    EXPECT_EQ(Box(1).Text(), "120");
    EXPECT_TRUE(Box(1).Enabled());
    EXPECT_TRUE(window->VQButtonLine->ApplyEnabled());
    EXPECT_FALSE(window->Parameters()->AnyParameterValueIsInvalid());

    Box(1).SetText("45");
    Option(0).SetValue(true);
    EXPECT_EQ(hold_time->Value(), 0);
    EXPECT_EQ(Box(1).Text(), "");
    Option(1).SetValue(true);
    EXPECT_EQ(hold_time->Value(), 120) << "fall back after starts again from 120, not from 45";

    window->VQButtonLine->UserApply();
    EXPECT_EQ(DeviceBytes("HoldTimeMin"), "0\t120");
}

TEST_F(CmdModuleTest, TheHeartbeatSwitchFollowsMaxSendTime) {
    struct Case {
        const char* Device;
        int16_t Checked;
        eLockMode Lock;
        const char* Shown;
    } cases[] = {{"0\t0", 0, LM_DISABLED_GREY_NO_VALUE, ""}, {"0\t150", 1, LM_UNLOCKED, "15"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Device);
        Restart();
        SetDeviceBytes("MaxSendTime", c.Device);
        Open(13);
        auto heartbeat = window->Parameters()->TextBoxParameterByName("MaxSendTime");
        EXPECT_EQ(Check(0).Value(), c.Checked);
        EXPECT_EQ(heartbeat->LockMode(), c.Lock);
        EXPECT_EQ(Box(0).Text(), c.Shown);
        EXPECT_FALSE(window->VQButtonLine->ApplyEnabled());

        Check(0).SetValue(static_cast<int16_t>(Check(0).Value() == 1 ? 0 : 1));
        const bool ticked = Check(0).Value() == 1;
        EXPECT_EQ(heartbeat->LockMode(), ticked ? LM_UNLOCKED : LM_DISABLED_GREY_NO_VALUE);
        EXPECT_EQ(Box(0).Text(), ticked ? "60" : "");
        EXPECT_TRUE(window->VQButtonLine->ApplyEnabled());
        window->VQButtonLine->UserApply();
        EXPECT_EQ(DeviceBytes("MaxSendTime"), ticked ? "2\t88" : "0\t0");
        forms::Unload(*window);
    }
}

// Bytes that no entry stands for, and a template without the fan levels: the model's marks,
// and nothing written that the user did not choose.
TEST_F(CmdModuleTest, ValuesOutsideTheListsAreShownAsInvalidAndNeverWritten) {
    SetDeviceBytes("OccCmdOff", "2");  // bypass, which the list does not offer
    SetDeviceBytes("DiscLevels", "0");
    Open(13);
    EXPECT_EQ(Combo(1).ListIndex(), -1);
    EXPECT_EQ(Combo(2).ListIndex(), -1);
    ASSERT_EQ(ui->MessageBoxes.size(), 1u) << "the value check at the start";
    EXPECT_TRUE(window->Parameters()->AnyParameterValueIsInvalid());

    // A write with values outside the lists is refused as a whole.
    Choose(Combo(0), 3);
    window->VQButtonLine->UserApply();
    EXPECT_EQ(ui->MessageBoxes.size(), 2u);
    EXPECT_EQ(DeviceBytes("OccCmdOn"), "255");
    EXPECT_EQ(DeviceBytes("OccCmdOff"), "2");
    EXPECT_EQ(DeviceBytes("DiscLevels"), "0");
}

TEST_F(CmdModuleTest, AModuleWithoutFanLevelsLocksTheirList) {
    Open(13, kOnOffModule);
    ASSERT_TRUE(window->IsLoaded());
    auto levels = window->Parameters()->ComboBoxParameterByName("DiscLevels");
    EXPECT_FALSE(levels->Available());
    EXPECT_EQ(levels->LockMode(), LM_DISABLED_GREY_NO_VALUE);
    EXPECT_EQ(Combo(2).ListCount(), 0);
    EXPECT_FALSE(Combo(2).Enabled());
    EXPECT_EQ(Combo(0).Text(), "comfort");
    EXPECT_EQ(Box(0).Text(), "60");
    EXPECT_TRUE(Option(1).Value());
    EXPECT_EQ(Box(1).Text(), "30");
    EXPECT_TRUE(ui->MessageBoxes.empty());
    Choose(Combo(1), 0);
    window->VQButtonLine->UserApply();
    EXPECT_EQ(DeviceBytes("OccCmdOff", kOnOffModule), "0");
}

// A module whose set could not be read has no heartbeat and no "occupied" time to show: the
// switch and the options offer no choice until a read brings the values.
TEST_F(CmdModuleTest, ASetNeverReadOffersNoChoiceMadeFromIt) {
    const auto device = [] {
        auto server = lns::ObjectServer::Create();
        server->Open();
        return server->Networks()->Item("Demo")->Systems()->Item(1)->Subsystems()->Item("Building")
            ->Subsystems()->Item(1)->AppDevices()->Item(kModule);
    }();
    lns::InjectFault(*device, {lns::FaultKind::CpRead, "OccCmdOff"});
    Open(13);
    ASSERT_TRUE(window->IsLoaded());
    ASSERT_FALSE(window->Parameters()->AllValuesRead());
    EXPECT_FALSE(Check(0).Enabled());
    EXPECT_EQ(Check(0).Value(), 0);
    for (int16_t index : {0, 1}) {
        EXPECT_FALSE(Option(index).Enabled()) << index;
        EXPECT_FALSE(Option(index).Value()) << index;
    }

    lns::ClearFaults(*device);
    window->ActiveBar->UserClickTool(window->ActiveBar->Band("File").Tool("ReadParameters"));
    ASSERT_TRUE(window->Parameters()->AllValuesRead());
    EXPECT_TRUE(Check(0).Enabled());
    EXPECT_EQ(Check(0).Value(), 0);
    EXPECT_TRUE(Option(0).Enabled());
    EXPECT_TRUE(Option(1).Enabled());
    EXPECT_TRUE(Option(0).Value()) << "the module holds 0: infinite";
    EXPECT_FALSE(window->VQButtonLine->ApplyEnabled());
}

// Started on its own the window offers the configuration pages with no set behind them: the
// controls change nothing and nothing is written.
TEST_F(CmdModuleTest, StandaloneTheControlsHaveNoSetBehindThem) {
    M_PlugIn::Main("TorvaQmxCmdModuleIR/S/OBJECTNAME:" + ObjectPath(kModule));
    window = cmdmodule::MainWindow();
    ASSERT_TRUE(window->IsLoaded());
    EXPECT_EQ(decl::glngCommandMode, 100);
    EXPECT_FALSE(window->Parameters());
    EXPECT_EQ(PageButtons(*window->ButtonBar), (std::vector<std::string>{"0"}));
    Check(0).SetValue(static_cast<int16_t>(Check(0).Value() == 1 ? 0 : 1));
    Option(1).SetValue(true);
    Box(0).SetText("12");
    EXPECT_FALSE(window->VQButtonLine->ApplyEnabled());
    EXPECT_FALSE(decl::gblnParametersChanged);
    EXPECT_EQ(DeviceBytes("MaxSendTime"), "0\t0");
    EXPECT_EQ(DeviceBytes("HoldTimeMin"), "0\t0");
}

TEST_F(CmdModuleTest, GermanTexts) {
    StoreLanguage(1000);
    Open(13);
    EXPECT_EQ(Items(Combo(0)), (std::vector<std::string>{"Auto=-1", "Komfort=0", "Standby=3", "Economy=1"}));
    EXPECT_EQ(Combo(2).Text(), "3 Stufen");
    EXPECT_EQ(window->Item<forms::TabStrip>("TabStrip", 0).TabItem(2).Caption(), "Lüfter");
    EXPECT_EQ(Option(0).Caption(), "unbegrenzt");
    EXPECT_EQ(window->Item<forms::Label>("Label", 30).Caption(), "Sie haben die Parameter noch nicht geschrieben.");
}

// Every read on a module's line is a transaction: a configure start and a read each ask it for
// each property of the set once, with three fan levels or with on and off.
TEST_F(CmdModuleTest, AConfigureStartAndAReadAskForEachPropertyOnce) {
    for (const char* device : {kModule, kOnOffModule}) {
        SCOPED_TRACE(device);
        Restart();
        frame_testing::ExpectEachPropertyReadOnce([&] { Open(13, device); });
    }
}

}  // namespace
