// The standard-function rule: what each function does to the settings, the heartbeat box, button 2
// and the function page's tabs.
#include <string>
#include <vector>

#include "plugins/switch/switch_controls.h"
#include "rules_fixture.h"

namespace {

namespace decl = M_PlugIn_Declarations;

class FunctionRuleTest : public SwitchRulesTest {
protected:
    // The settings in the order of the rule; a digit per setting in `Locks` below.
    static constexpr const char* kTextSettings[] = {"ShortHoldTime", "SceneNumber", "MaxSendTime",
                                                    "SlatAngleStep", "MinSendTime", "SwitchOnValue",
                                                    "StepValue",     "MinOut",      "MaxOut"};

    std::string Locks() const {
        std::string locks;
        for (const char* name : kTextSettings) locks += std::to_string(static_cast<int>(Text(name).LockMode()));
        locks += std::to_string(static_cast<int>(Combo("OccCmdOn").LockMode()));
        locks += std::to_string(static_cast<int>(Combo("OccCmdOff").LockMode()));
        locks += std::to_string(static_cast<int>(Params().OptionButtonParameterByName("Memory")->LockMode()));
        locks += std::to_string(static_cast<int>(Params().CheckBoxParameterByName("RepeatedSetting")->LockMode()));
        return locks;
    }

    // Picks function `f`, offering it first where the device's list does not (the radio
    // receiver's variants 14 and 15 on the plain switch).
    void PickFunction(int32_t f) const {
        auto& box = ComboBox(0);
        bool offered = false;
        for (int32_t i = 0; i < box.ListCount(); ++i) offered = offered || box.ItemData(i) == f;
        if (!offered) {
            box.AddItem(std::to_string(f));
            box.SetItemData(box.NewIndex(), f);
        }
        Pick(0, f);
    }
};

// Every function after "toggle with pushbutton" (0), which leaves every setting it does not use
// greyed (5) and the short hold time 0. Locks: ShortHoldTime, SceneNumber, MaxSendTime,
// SlatAngleStep, MinSendTime, SwitchOnValue, StepValue, MinOut, MaxOut, OccCmdOn, OccCmdOff,
// Memory, RepeatedSetting. The device switches on with the last brightness, so a setting that
// follows Memory stays greyed.
struct FunctionCase {
    int32_t Function;
    const char* Locks;
    float ShortHoldTime;
    bool Heartbeat;  // the heartbeat box enabled
    std::vector<std::string> Tabs;
    std::vector<std::string> TabsWithoutSlatOccupancyScene;
};

const std::vector<std::string> kLight = {"KEY:0", "KEY:1", "KEY:3", "KEY:7", "KEY:8"};
const std::vector<std::string> kLightOnly = {"KEY:0", "KEY:1", "KEY:7", "KEY:8"};

const FunctionCase kFunctions[] = {
    {0, "5555555550005", 0, false, kLight, kLightOnly},
    {1, "5555555550005", 0, false, kLight, kLightOnly},
    {2, "5555555550005", 0, false, kLight, kLightOnly},
    {3, "5555555550505", 0, false, kLight, kLightOnly},
    {4, "5555555555055", 0, false, {"KEY:0", "KEY:3", "KEY:7", "KEY:8"}, {"KEY:0", "KEY:7", "KEY:8"}},
    {5, "5555555550005", 0, true, {"KEY:0", "KEY:1", "KEY:3", "KEY:4", "KEY:7", "KEY:8"},
     {"KEY:0", "KEY:1", "KEY:4", "KEY:7", "KEY:8"}},
    {6, "5555555550005", 0, true, {"KEY:0", "KEY:1", "KEY:3", "KEY:4", "KEY:7", "KEY:8"},
     {"KEY:0", "KEY:1", "KEY:4", "KEY:7", "KEY:8"}},
    {7, "0555050000000", 0.5F, false, kLight, kLightOnly},
    {8, "0555050000000", 0.5F, false, kLight, kLightOnly},
    {9, "0555555555555", 0.5F, false, {"KEY:0", "KEY:7", "KEY:8"}, {"KEY:0", "KEY:7", "KEY:8"}},
    {10, "0550555555555", 0.5F, false, {"KEY:0", "KEY:2", "KEY:7", "KEY:8"}, {"KEY:0", "KEY:7", "KEY:8"}},
    {11, "0055555555555", 0.5F, false, {"KEY:0", "KEY:5", "KEY:7", "KEY:8"}, {"KEY:0", "KEY:7", "KEY:8"}},
    {12, "5555555555555", 0, false, {"KEY:0", "KEY:7"}, {"KEY:0", "KEY:7"}},
    {13, "0050050000000", 0.5F, true,
     {"KEY:0", "KEY:1", "KEY:2", "KEY:3", "KEY:4", "KEY:5", "KEY:7", "KEY:8"},
     {"KEY:0", "KEY:1", "KEY:4", "KEY:7", "KEY:8"}},
    {14, "5555555550005", 0, false, kLight, kLightOnly},
    {15, "0555050000000", 0.5F, false, kLight, kLightOnly},
};

TEST_F(FunctionRuleTest, EachFunctionSetsItsSettingsHeartbeatAndTabs) {
    for (const bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "without SlatAngleStep, OccCmdOn, SceneNumber" : "with every setting");
        Restart();
        if (reduced) {
            for (const char* cp : {"SlatAngleStep", "OccCmdOn", "SceneNumber"}) {
                SetIni("TORVA Switch CPs 1.0 :DeviceTemplate_1", cp, "");
            }
        }
        Open(13);
        ASSERT_TRUE(window->IsLoaded());
        for (const auto& c : kFunctions) {
            SCOPED_TRACE(c.Function);
            Pick(0, 0);
            PickFunction(c.Function);
            EXPECT_EQ(Tabs(), reduced ? c.TabsWithoutSlatOccupancyScene : c.Tabs);
            EXPECT_EQ(CheckBox(0).Enabled(), c.Heartbeat);
            if (!c.Heartbeat) {
                EXPECT_EQ(CheckBox(0).Value(), 0);
            }
            if (reduced) continue;
            EXPECT_EQ(Locks(), c.Locks);
            EXPECT_FLOAT_EQ(Text("ShortHoldTime").ValueCalc(), c.ShortHoldTime);
            EXPECT_TRUE(Changed());
        }
    }
}

TEST_F(FunctionRuleTest, SwitchOnValueFollowsMemoryUnderDimmingAndUserDefined) {
    OpenEverySetting();  // switches on with the defined value
    Open(13);
    for (const int32_t f : {7, 13}) {
        Pick(0, 12);
        Pick(0, f);
        EXPECT_EQ(Text("SwitchOnValue").LockMode(), LM_UNLOCKED) << f;
    }
}

// The dimming functions and "user defined" unlock the switch-on value, the cycle time and the
// dim limits; on a device without those properties the boxes stay locked, grey and empty, and
// the switch-on choice offers nothing.
TEST_F(FunctionRuleTest, SettingsTheDeviceLacksStayLockedAndEmptyUnderEveryFunction) {
    for (const char* object : {kTwoButton, kChannel}) {
        SCOPED_TRACE(object);
        Restart();
        Open(13, object);
        ASSERT_TRUE(window->IsLoaded());
        // The channel's list is locked: the functions come as code chooses them.
        const auto choose = [&](int32_t f) {
            auto& box = ComboBox(0);
            const auto offered = ItemData(0);
            if (std::find(offered.begin(), offered.end(), f) == offered.end()) {
                box.AddItem(std::to_string(f));
                box.SetItemData(box.NewIndex(), f);
            }
            return decl::gobjFormUtility->SelectComboItem(box, f);
        };
        for (const int32_t f : {7, 8, 13}) {
            SCOPED_TRACE(f);
            ASSERT_TRUE(choose(12));
            ASSERT_TRUE(choose(f));
            for (const char* name : {"SwitchOnValue", "MinSendTime", "MinOut", "MaxOut"}) {
                const auto& box = *Text(name).TextBoxControl();
                EXPECT_FALSE(Text(name).Available()) << name;
                EXPECT_EQ(Text(name).LockMode(), LM_DISABLED_GREY_NO_VALUE) << name;
                EXPECT_FALSE(box.Enabled()) << name;
                EXPECT_EQ(box.BackColor(), forms::color::ButtonFace) << name;
                EXPECT_EQ(box.Text(), "") << name;
            }
            for (const int16_t option : {switch_controls::kLastBrightness, switch_controls::kDefinedValue}) {
                const auto& button = window->Item<forms::OptionButton>("OptionButton", option);
                EXPECT_FALSE(button.Enabled()) << option;
                EXPECT_FALSE(button.Value()) << option;
            }
        }
    }
}

TEST_F(FunctionRuleTest, ButtonTwoFollowsTheFunction) {
    Open(13);
    // "no function" locks the assignments and the LEDs first.
    Pick(0, 12);
    for (const char* name : {"SwitchMap_1", "SwitchMap_2", "LedMode1", "LedMode2"}) {
        EXPECT_EQ(Combo(name).LockMode(), LM_DISABLED) << name;
    }
    // A dual function assigns button 2 and locks its commands; the box cannot be changed.
    Pick(0, 1);
    EXPECT_EQ(CheckBox(2).Value(), 1);
    EXPECT_FALSE(CheckBox(2).Enabled());
    EXPECT_EQ(ButtonTwoEvents(), (std::vector<int32_t>{EV_OFF, EV_NO_MSG, EV_NO_MSG, EV_NO_MSG}));
    EXPECT_EQ(Combo("PushEvent2").LockMode(), LM_DISABLED);
    EXPECT_EQ(Combo("SwitchMap_2").LockMode(), LM_UNLOCKED);
    EXPECT_EQ(Combo("SwitchMap_1").LockMode(), LM_UNLOCKED);
    EXPECT_EQ(Combo("LedMode1").LockMode(), LM_UNLOCKED);

    // "User defined" with button 2 silent but still assigned to an input keeps it assigned.
    Pick(0, 3);  // button 2 freed: no commands, no input
    Pick(0, 13);
    EXPECT_EQ(CheckBox(2).Value(), 0);
    CheckBox(2).SetValue(1);
    EXPECT_EQ(Combo("PushEvent2").LockMode(), LM_UNLOCKED);
    EXPECT_EQ(Combo("SwitchMap_2").LockMode(), LM_UNLOCKED);
    Pick(2, 3);
    Pick(0, 13);
    EXPECT_EQ(Combo("SwitchMap_2").Value(), 3);
    EXPECT_EQ(CheckBox(2).Value(), 1);
    EXPECT_TRUE(CheckBox(2).Enabled());

    // Unticked by the user: button 2 sends nothing, has no LED and no input.
    CheckBox(2).SetValue(0);
    EXPECT_EQ(ButtonTwoEvents(), (std::vector<int32_t>(4, EV_NO_MSG)));
    EXPECT_EQ(Combo("LedMode2").Value(), -1);
    EXPECT_EQ(Combo("SwitchMap_2").Value(), 0);
    for (const char* name : {"PushEvent2", "LedMode2", "SwitchMap_2"}) {
        EXPECT_EQ(Combo(name).LockMode(), LM_DISABLED) << name;
    }
}

TEST_F(FunctionRuleTest, NoSelectionAppliesTheFirstFunction) {
    Open(13);
    Pick(0, 12);
    ComboBox(0).SetListIndex(-1);
    EXPECT_EQ(Combo("PushEvent1").Value(), EV_TOGGLE);
    EXPECT_EQ(Tabs(), kLight);
}

TEST_F(FunctionRuleTest, RowThirteenKeepsTheButtonTwoCommandsLastChosen) {
    Open(13);
    Pick(0, 10);
    Pick(0, 13);
    EXPECT_EQ(window->StdFunctionPresets()[13][4], EV_SLAT_DOWN);
    EXPECT_EQ(window->StdFunctionPresets()[13][6], EV_SB_DOWN);
    window->DefineStdFunctions();
    EXPECT_EQ(window->StdFunctionPresets()[13][4], EV_NO_MSG);
}

TEST_F(FunctionRuleTest, ChannelKeepsButtonTwoAndAlwaysShowsTheNvSettings) {
    Open(13, kChannel);
    ASSERT_TRUE(window->IsLoaded());
    const int32_t assigned = CheckBox(2).Value();
    // The channel's function list is locked; the rule still runs for a function chosen by code.
    for (const int32_t f : {4, 10, 12}) {
        ASSERT_TRUE(decl::gobjFormUtility->SelectComboItem(ComboBox(0), f)) << f;
        EXPECT_EQ(CheckBox(2).Value(), assigned) << f;
        const auto tabs = Tabs();
        EXPECT_NE(std::find(tabs.begin(), tabs.end(), "KEY:4"), tabs.end()) << f;
    }
    // The demo's table answers for every command these functions send.
    EXPECT_TRUE(RedLines().empty()) << RedLines().front();
}

}  // namespace
