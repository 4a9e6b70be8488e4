// The switch window's rules on the demo devices: the standard functions and what they set, the
// button lists, the variants' type lists and the control events.
#include <string>
#include <vector>

#include "rules_fixture.h"

namespace {

namespace decl = M_PlugIn_Declarations;

TEST_F(SwitchRulesTest, EveryDemoSwitchOpensWithItsListsFilledAndNoMessage) {
    struct Case {
        const char* object;
        bool output_types;   // ComboBox(19) offers types
        bool priorities;     // SecInputPriority offers its priorities
        bool input_uses;     // InputUse offers its uses
        bool input_enabled;  // ComboBox(22)
    };
    for (const auto& c : {Case{kPlain, false, false, false, true}, Case{kChannel, true, true, false, true},
                          Case{kRadio, true, false, true, true}, Case{kRadioOutputOnly, true, false, false, false}}) {
        SCOPED_TRACE(c.object);
        Restart();
        Open(13, c.object);
        ASSERT_TRUE(window->IsLoaded());
        EXPECT_TRUE(ui->MessageBoxes.empty()) << ui->MessageBoxes.front().Prompt;
        EXPECT_TRUE(RedLines().empty()) << RedLines().front();
        EXPECT_EQ(ComboBox(19).ListCount() > 0, c.output_types);
        EXPECT_EQ(ComboBox(18).ListCount() > 0, c.priorities);
        EXPECT_EQ(ComboBox(21).ListCount() > 0, c.input_uses);
        EXPECT_EQ(ComboBox(22).Enabled(), c.input_enabled);
        EXPECT_FALSE(decl::gblnParametersChanged);
        EXPECT_FALSE(window->VQButtonLine->ApplyEnabled());
        // The variants' note and their NV settings page.
        const bool variant = c.object != std::string(kPlain);
        EXPECT_EQ(window->Item<forms::Control>("Label", 34).Visible(), variant);
        EXPECT_EQ(window->Item<forms::Control>("fraOutput").Visible(), variant);
    }
}

TEST_F(SwitchRulesTest, StandardFunctionsSetTheCommandsLocksAndTabs) {
    Open(13);
    Choose(0);
    Choose(7);
    EXPECT_FLOAT_EQ(Text("ShortHoldTime").ValueCalc(), 0.5F);
    for (const char* name : {"MinSendTime", "StepValue", "MinOut", "MaxOut"}) {
        EXPECT_EQ(Text(name).LockMode(), LM_UNLOCKED) << name;
    }
    EXPECT_EQ(Text("SlatAngleStep").LockMode(), LM_DISABLED_GREY_NO_VALUE);
    EXPECT_EQ(Tabs(), (std::vector<std::string>{"KEY:0", "KEY:1", "KEY:3", "KEY:7", "KEY:8"}));
    EXPECT_TRUE(decl::gblnParametersChanged);
    EXPECT_TRUE(window->VQButtonLine->ApplyEnabled());

    Choose(10);
    EXPECT_EQ(ButtonTwoEvents()[0], EV_SLAT_DOWN);
    EXPECT_EQ(ButtonTwoEvents()[2], EV_SB_DOWN);
    EXPECT_EQ(CheckBox(2).Value(), 1);
    EXPECT_FALSE(CheckBox(2).Enabled());
    EXPECT_EQ(Combo("PushEvent2").LockMode(), LM_DISABLED);
    EXPECT_EQ(Tabs(), (std::vector<std::string>{"KEY:0", "KEY:2", "KEY:7", "KEY:8"}));

    Choose(4);
    EXPECT_EQ(ButtonTwoEvents(), (std::vector<int32_t>(4, EV_NO_MSG)));
    EXPECT_EQ(CheckBox(2).Value(), 0);
    EXPECT_EQ(Combo("SwitchMap_2").Value(), 0);
    EXPECT_EQ(Combo("LedMode2").Value(), -1);
    EXPECT_EQ(Tabs(), (std::vector<std::string>{"KEY:0", "KEY:3", "KEY:7", "KEY:8"}));

    // "User defined" keeps the commands and opens button 1 and the button-2 box.
    Choose(10);
    const auto commands = ButtonTwoEvents();
    Choose(13);
    EXPECT_EQ(ButtonTwoEvents(), commands);
    EXPECT_TRUE(CheckBox(2).Enabled());
    EXPECT_EQ(Combo("PushEvent1").LockMode(), LM_UNLOCKED);
    EXPECT_EQ(Combo("PushEvent2").LockMode(), LM_UNLOCKED);
}

TEST_F(SwitchRulesTest, HeartbeatBoxAndSwitchOnChoice) {
    Open(13);
    Choose(13);  // the heartbeat box is open under "user defined"
    auto& heartbeat = CheckBox(0);
    heartbeat.SetValue(1);
    EXPECT_FLOAT_EQ(Text("MaxSendTime").ValueCalc(), 60);
    EXPECT_EQ(Text("MaxSendTime").LockMode(), LM_UNLOCKED);
    heartbeat.SetValue(0);
    EXPECT_FLOAT_EQ(Text("MaxSendTime").ValueCalc(), 0);
    EXPECT_EQ(Text("MaxSendTime").LockMode(), LM_DISABLED_GREY_NO_VALUE);

    // The user's choice between the last brightness and the defined value.
    const auto memory = Params().OptionButtonParameterByName("Memory");
    window->Item<forms::OptionButton>("OptionButton", 1).UserClick();
    EXPECT_EQ(memory->Value(), "0");
    EXPECT_EQ(Text("SwitchOnValue").LockMode(), LM_UNLOCKED);
    Unchanged();
    window->Item<forms::OptionButton>("OptionButton", 0).UserClick();
    EXPECT_EQ(memory->Value(), "1");
    EXPECT_EQ(Text("SwitchOnValue").LockMode(), LM_DISABLED_GREY_NO_VALUE);
    EXPECT_TRUE(Changed());
}

TEST_F(SwitchRulesTest, ControlModeListsChangeNothing) {
    Open(22);
    ASSERT_TRUE(window->IsLoaded());
    decl::gblnParametersChanged = false;
    const auto commands = ButtonOneEvents();
    const int32_t map = Combo("SwitchMap_1").Value();
    ASSERT_GT(ComboBox(1).ListCount(), 1);
    Choose(7);
    ComboBox(1).SetListIndex(ComboBox(1).ListIndex() == 1 ? 0 : 1);
    EXPECT_EQ(ButtonOneEvents(), commands);
    EXPECT_EQ(Combo("SwitchMap_1").Value(), map);
    EXPECT_FALSE(decl::gblnParametersChanged);
    EXPECT_FALSE(window->VQButtonLine->ApplyEnabled());
}

TEST_F(SwitchRulesTest, CommandListsUnderAPresetOnlyMarkTheChange) {
    Open(13);  // "toggle with pushbutton": the command lists are locked, clicks come from code
    Unchanged();
    Pick(9, EV_ON);
    EXPECT_EQ(Combo("HoldEvent1").Value(), EV_NO_MSG);
    EXPECT_TRUE(Changed());
    EXPECT_TRUE(window->VQButtonLine->ApplyEnabled());

    Restart();
    OpenEverySetting();
    Open(13);
    ASSERT_EQ(Selected(0), 13);
    // The command the list holds already: nothing to pass on, still a change.
    Unchanged();
    Pick(5, Combo("PushEvent1").Value());
    EXPECT_TRUE(Changed());
    Pick(5, EV_ON);
    EXPECT_EQ(Combo("PushEvent1").Value(), EV_ON);
}

TEST_F(SwitchRulesTest, MonitorBoxesAndTheOtherTextBoxes) {
    Open(13);
    Unchanged();
    for (int16_t box = 9; box <= 12; ++box) window->Item<forms::TextBox>("TextBox", box).SetText("42");
    EXPECT_FALSE(Changed());
    Pick(0, 13);  // the scene number open
    Unchanged();
    window->Item<forms::TextBox>("TextBox", 1).SetText("7");
    EXPECT_TRUE(Changed());
    EXPECT_FLOAT_EQ(Text("SceneNumber").ValueCalc(), 7);
}

TEST_F(SwitchRulesTest, ButtonListsAndOtherListsPassTheirEntry) {
    Open(13);
    Pick(0, 13);
    Unchanged();
    Pick(2, 0);
    EXPECT_EQ(Combo("SwitchMap_2").Value(), 0);
    EXPECT_EQ(ComboBox(2).ForeColor(), forms::color::Blue);
    EXPECT_TRUE(Changed());
    Unchanged();
    Pick(3, 2);
    EXPECT_EQ(Combo("OccCmdOn").Value(), 2);
    EXPECT_TRUE(Changed());
}

}  // namespace
