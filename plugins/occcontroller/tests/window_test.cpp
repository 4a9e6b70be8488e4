// The occupancy controller's window: command table, control places, the rules that couple
// controls to parameters, the logger page and the standalone start.
#include <string>
#include <vector>

#include "framework/params/cParamComboBox.h"
#include "framework/params/cParamTextBox.h"
#include "framework/params/cParams.h"
#include "platform/forms/button_bar.h"
#include "platform/forms/check_box.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/menu_bar.h"
#include "platform/forms/simple_controls.h"
#include "platform/forms/tab_strip.h"
#include "platform/forms/text_box.h"
#include "platform/forms/user_input.h"
#include "platform/lns/simulation.h"
#include "plugins/occcontroller/occcontroller_declarations.h"
#include "plugins/occcontroller/tests/control_places.h"
#include "occcontroller_fixture.h"

namespace {

namespace decl = M_PlugIn_Declarations;

TEST_F(OccControllerTest, TheCommandTableServesConfigureOnly) {
    for (int16_t offset : {int16_t{0}, int16_t{1000}}) {
        Restart();
        M_Resources::gintLanguageOffset = offset;
        M_PlugInSpecific_Declarations::InitCommandTable();
        const auto& slot1 = decl::gudtCommands(1);
        EXPECT_TRUE(slot1.Enabled);
        EXPECT_EQ(slot1.CommandId, 13);
        EXPECT_EQ(slot1.ClassId, 28);
        EXPECT_EQ(slot1.Scope, 4);
        EXPECT_EQ(slot1.Name, offset == 0 ? "configure occupancy controller" : "Anwesenheitscontroller konfigurieren");
        EXPECT_EQ(slot1.Description, offset == 0 ? "Configuration plug-in for N.U.V. occupancy controller"
                                                 : "Plug-in zur Konfiguration des N.U.V. Anwesenheitscontrollers");
        for (int slot : {2, 3, 4}) EXPECT_FALSE(decl::gudtCommands(slot).Enabled);
    }
    // The monitor command finds no slot: the host refuses it and no window opens.
    Restart();
    Open(kLcd, 21);
    ASSERT_EQ(ui->MessageBoxes.size(), 1u);
    EXPECT_EQ(ui->MessageBoxes[0].Prompt, "The transmitted CommandId (21) is not\r\nsupported for  ClassId 28 !");
    EXPECT_FALSE(window->IsLoaded());
}

TEST_F(OccControllerTest, EveryControlStandsWhereTheInventoryPlacesIt) {
    Open(kLcd);
    for (const auto& place : occcontroller_testing::kControlPlaces) {
        SCOPED_TRACE(std::string(place.Name) + "(" + std::to_string(place.Index) + ")");
        const auto& control = window->Item<forms::Control>(place.Name, place.Index);
        EXPECT_EQ(control.Container()->Name(), place.Container);
        if (place.Container == std::string("VQFrame")) {
            EXPECT_EQ(control.Container()->Index(), place.Frame);
        }
        EXPECT_EQ(control.Left(), place.Left);
        EXPECT_EQ(control.Top(), place.Top);
        EXPECT_EQ(control.Width(), place.Width);
        EXPECT_EQ(control.Height(), place.Height);
        if (place.Tag != nullptr) {
            EXPECT_EQ(control.Tag(), place.Tag);
        }
    }
    auto& pages = window->ButtonBar->Group(1);
    ASSERT_EQ(pages.ButtonCount(), 1);
    EXPECT_EQ(pages.Button(1).Key(), "0");
    EXPECT_EQ(pages.Button(1).Caption(), "Configuration");
    EXPECT_EQ(pages.Caption(), "Occupancy Ctrl");
    const std::vector<std::string> keys0 = {"KEY:0", "KEY:1", "KEY:4", "KEY:3"};
    auto& strip0 = window->Item<forms::TabStrip>("TabStrip", 0);
    ASSERT_EQ(strip0.TabCount(), 4);
    for (int32_t tab = 1; tab <= 4; ++tab) EXPECT_EQ(strip0.TabItem(tab).Key(), keys0[tab - 1]);
    EXPECT_EQ(strip0.TabItem(3).Caption(), "Nv timing");
    EXPECT_EQ(window->Item<forms::TabStrip>("TabStrip", 1).TabItem(1).Key(), "KEY:2");
    EXPECT_EQ(window->Item<forms::Label>("Label", 30).ForeColor(), 255);
    EXPECT_FALSE(window->Item<forms::Label>("Label", 30).Visible());
}

TEST_F(OccControllerTest, ThePanelSettingsShowOnlyOnADeviceWithAPanelType) {
    for (const char* device : {kPlain, kPanel, kLcd}) {
        SCOPED_TRACE(device);
        Restart();
        Open(device);
        const bool panel = device != std::string(kPlain);
        EXPECT_EQ(window->Item<forms::Control>("fraDialogButtons").Visible(), panel);
        // Reading again or setting the controls never hides it.
        window->SetControls();
        EXPECT_EQ(window->Item<forms::Control>("fraDialogButtons").Visible(), panel);
        forms::Unload(*window);
    }
}

TEST_F(OccControllerTest, TheHeartbeatSwitchFollowsMaxReceiveTime) {
    struct Case {
        const char* Device;
        int16_t Checked;
        eLockMode Lock;
    } cases[] = {{kPlain, 0, LM_DISABLED_GREY_NO_VALUE}, {kLcd, 1, LM_UNLOCKED}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Device);
        Restart();
        Open(c.Device);
        ShowPage(4);
        auto heartbeat = window->Parameters()->TextBoxParameterByName("MaxReceiveTime");
        auto& check = window->Item<forms::CheckBox>("CheckBox", 0);
        EXPECT_EQ(check.Value(), c.Checked);
        EXPECT_EQ(heartbeat->LockMode(), c.Lock);
        // Each click switches value and lock and marks the parameters changed.
        for (int click = 0; click < 2; ++click) {
            forms::user::Click(check);
            const bool on = check.Value() == 1;
            EXPECT_EQ(heartbeat->LockMode(), on ? LM_UNLOCKED : LM_DISABLED_GREY_NO_VALUE);
            EXPECT_FLOAT_EQ(heartbeat->ValueCalc(), on ? 60.0f : 0.0f);
            EXPECT_EQ(heartbeat->TextBoxControl()->Text(), on ? "60.0" : "");
            EXPECT_TRUE(window->VQButtonLine->ApplyEnabled());
            EXPECT_TRUE(decl::gblnParametersChanged);
        }
        window->SetControls();
        EXPECT_FALSE(window->VQButtonLine->ApplyEnabled());
        EXPECT_FALSE(decl::gblnParametersChanged);
        forms::Unload(*window);
    }
}

// A controller whose set could not be read has no receive heartbeat to show: its switch offers
// no choice until a read brings the value.
TEST_F(OccControllerTest, ASetNeverReadOffersNoHeartbeatChoice) {
    lns::InjectFault(*Device(kLcd), {lns::FaultKind::CpRead, "HoldTime"});
    Open(kLcd);
    ASSERT_TRUE(window->IsLoaded());
    ASSERT_FALSE(window->Parameters()->AllValuesRead());
    auto& check = window->Item<forms::CheckBox>("CheckBox", 0);
    EXPECT_FALSE(check.Enabled());
    EXPECT_EQ(check.Value(), 0);

    lns::ClearFaults(*Device(kLcd));
    window->ActiveBar->UserClickTool(window->ActiveBar->Band("File").Tool("ReadParameters"));
    ASSERT_TRUE(window->Parameters()->AllValuesRead());
    EXPECT_TRUE(check.Enabled());
    EXPECT_EQ(check.Value(), 1) << "the controller watches its heartbeat for 60 s";
    EXPECT_FALSE(window->VQButtonLine->ApplyEnabled());
}

TEST_F(OccControllerTest, SwitchedOffOnlyLocksTheSwitchOnValueAtFullLevel) {
    Open(kPanel);  // "switched on and off", 100 %
    ShowPage(1);
    auto value = window->Parameters()->TextBoxParameterByName("PrimeVal_Value");
    auto& mode = window->Item<forms::ComboBox>("ComboBox", 0);
    auto& box = window->Item<forms::TextBox>("TextBox", 2);
    box.SetText("40");
    decl::gblnParametersChanged = false;
    window->VQButtonLine->SetApplyEnabled(false);

    forms::user::Select(mode, 1);  // "switched off only"
    EXPECT_EQ(value->LockMode(), LM_DISABLED_GREY_NO_VALUE);
    EXPECT_FLOAT_EQ(value->ValueCalc(), 100.0f);
    EXPECT_EQ(box.Text(), "");
    EXPECT_TRUE(window->VQButtonLine->ApplyEnabled());
    EXPECT_TRUE(decl::gblnParametersChanged);

    forms::user::Select(mode, 0);  // "switched on and off"
    EXPECT_EQ(value->LockMode(), LM_UNLOCKED);
    EXPECT_FLOAT_EQ(value->ValueCalc(), 100.0f);
    EXPECT_EQ(box.Text(), "100.0");

    window->VQButtonLine->UserApply();
    EXPECT_EQ(Raw(kPanel, "PrimeVal"), "200\t1");
    EXPECT_EQ(Raw(kPanel, "LampOnOffMode"), "0");
}

TEST_F(OccControllerTest, EveryEditMarksTheParametersChanged) {
    Open(kPanel);
    auto edited = [&](const std::function<void()>& edit) {
        window->SetControls();
        edit();
        return window->VQButtonLine->ApplyEnabled() && decl::gblnParametersChanged;
    };
    // The page of each control: its combo boxes, then its text boxes.
    const struct {
        int16_t Frame;
        std::vector<int16_t> Combos, Texts;
    } pages[] = {{0, {2, 3, 4, 5, 6}, {1}}, {1, {0, 1}, {2, 3, 4}}, {4, {}, {0}}};
    for (const auto& page : pages) {
        ShowPage(page.Frame);
        for (int16_t index : page.Combos) {
            SCOPED_TRACE("combo " + std::to_string(index));
            EXPECT_TRUE(edited([&] { forms::user::Select(window->Item<forms::ComboBox>("ComboBox", index), 0); }));
        }
        for (int16_t index : page.Texts) {
            SCOPED_TRACE("text " + std::to_string(index));
            EXPECT_TRUE(edited([&] {
                auto& box = window->Item<forms::TextBox>("TextBox", index);
                forms::user::Focus(box);
                box.SetSelStart(0);
                box.SetSelLength(static_cast<int32_t>(box.Text().size()));
                forms::user::Type(*window, "3");
            }));
        }
    }
    EXPECT_TRUE(edited([&] { forms::user::Click(window->Item<forms::CheckBox>("CheckBox", 0)); }));
    // Code filling the check box leaves the parameters alone.
    window->SetControls();
    window->mblnNoEvents = true;
    forms::user::Click(window->Item<forms::CheckBox>("CheckBox", 0));
    window->mblnNoEvents = false;
    EXPECT_FALSE(window->VQButtonLine->ApplyEnabled());
    EXPECT_FALSE(decl::gblnParametersChanged);
}

TEST_F(OccControllerTest, ShowLoggerBringsTheLoggerPageToTheFront) {
    Open(kLcd);
    M_Controls::ShowPage(1, *window);
    window->ShowLogger();
    auto& strip0 = window->Item<forms::TabStrip>("TabStrip", 0);
    EXPECT_TRUE(strip0.Visible());
    EXPECT_EQ(strip0.SelectedItem()->Key(), "KEY:3");
    EXPECT_EQ(decl::gintPageIndex, 3);
    EXPECT_TRUE(window->Item<forms::Control>("VQFrame", 3).Visible());
    EXPECT_EQ(window->VqLogBox->Container(), &window->Item<forms::Control>("VQFrame", 3));
}

// Without a device nothing is bound: every control can be used and nothing reaches a device.
TEST_F(OccControllerTest, AStandaloneStartBindsNothingAndWritesNothing) {
    auto bytes = [&] {
        std::string all;
        for (const char* device : {kPlain, kLcd, kPanel}) {
            for (const char* cp : {"MaxReceiveTime", "PrimeVal", "ScenePrimary", "LampOnOffMode"}) {
                all += Raw(device, cp) + "|";
            }
        }
        return all + Raw(kLcd, "SwitchMap") + Raw(kLcd, "PanelType");
    };
    const std::string before = bytes();
    M_PlugIn::Main("TorvaOccController/S");
    window = occcontroller::MainWindow();
    ASSERT_TRUE(window->IsLoaded());
    EXPECT_EQ(decl::glngCommandMode, decl::kModeStandalone);
    EXPECT_FALSE(decl::gobjConfiguration);
    EXPECT_FALSE(window->Parameters());
    // Every box as the form holds it: the parameters would bind their lengths.
    for (auto* control : window->ControlArray("TextBox")) {
        EXPECT_EQ(static_cast<forms::TextBox*>(control)->MaxLength(), 5);
    }
    window->Item<forms::Control>("fraDialogButtons").SetVisible(true);
    for (int16_t frame : {0, 1, 4}) {
        ShowPage(frame);
        for (auto* control : window->ControlArray("CheckBox")) forms::user::Click(*control);
        for (auto* control : window->ControlArray("TextBox")) {
            if (!forms::user::Focus(*control)) continue;
            forms::user::Type(*window, "12");
        }
        for (auto* control : window->ControlArray("ComboBox")) forms::user::Click(*control);
    }
    EXPECT_EQ(window->Item<forms::TextBox>("TextBox", 0).Text(), "12");
    EXPECT_FALSE(window->VQButtonLine->ApplyEnabled());
    window->VQButtonLine->UserApply();
    EXPECT_TRUE(window->IsLoaded());
    EXPECT_TRUE(ui->MessageBoxes.empty());
    EXPECT_EQ(bytes(), before);
}

}  // namespace
