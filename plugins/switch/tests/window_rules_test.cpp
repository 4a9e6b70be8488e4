// The switch window's rules on the demo devices: the standard functions and what they set, the
// button lists, the variants' type lists and the control events.
#include <algorithm>
#include <string>
#include <vector>

#include "framework/params/cParam1Byte.h"
#include "framework/params/cParamComboBox.h"
#include "framework/params/cParamTextBox.h"
#include "framework/params/cParams.h"
#include "framework/window/M_Controls_Binding.h"
#include "libs/utilities/FormUtility.h"
#include "platform/forms/button_line.h"
#include "platform/forms/check_box.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/simple_controls.h"
#include "platform/forms/tab_strip.h"
#include "platform/forms/text_box.h"
#include "switch_fixture.h"

namespace {

namespace decl = M_PlugIn_Declarations;

class SwitchRulesTest : public SwitchTest {
protected:
    cParams& Params() const { return *window->Parameters(); }
    cParamComboBox& Combo(const char* name) const { return *Params().ComboBoxParameterByName(name); }
    cParamTextBox& Text(const char* name) const { return *Params().TextBoxParameterByName(name); }
    forms::ComboBox& ComboBox(int16_t index) const { return window->Item<forms::ComboBox>("ComboBox", index); }
    forms::CheckBox& CheckBox(int16_t index) const { return window->Item<forms::CheckBox>("CheckBox", index); }

    // The user picks standard function `f`.
    void Choose(int32_t f) const { ASSERT_TRUE(decl::gobjFormUtility->SelectComboItem(ComboBox(0), f)) << f; }

    std::vector<std::string> Tabs() const {
        std::vector<std::string> keys;
        for (const auto& tab : window->Item<forms::TabStrip>("TabStrip", 0).Tabs()) keys.push_back(tab->Key());
        std::sort(keys.begin(), keys.end());
        return keys;
    }
    std::vector<int32_t> ItemData(int16_t index) const {
        std::vector<int32_t> data;
        auto& box = ComboBox(index);
        for (int32_t i = 0; i < box.ListCount(); ++i) data.push_back(box.ItemData(i));
        return data;
    }
    std::vector<int32_t> ButtonOneEvents() const {
        std::vector<int32_t> events;
        for (int c = 0; c < 4; ++c) events.push_back(Combo(std_functions::kEventParameters[c]).Value());
        return events;
    }
    std::vector<int32_t> ButtonTwoEvents() const {
        std::vector<int32_t> events;
        for (int c = 4; c < 8; ++c) events.push_back(Combo(std_functions::kEventParameters[c]).Value());
        return events;
    }
};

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

    window->OptionButton_Click(0);
    EXPECT_EQ(Text("SwitchOnValue").LockMode(), LM_DISABLED_GREY_NO_VALUE);
    window->OptionButton_Click(1);
    EXPECT_EQ(Text("SwitchOnValue").LockMode(), LM_UNLOCKED);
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

TEST_F(SwitchRulesTest, ChannelButtonListsFollowTheModuleChannel) {
    Open(13, kChannel);
    ASSERT_TRUE(window->IsLoaded());
    struct Case {
        int32_t channel, type;
        std::vector<int32_t> button1, button2;
    };
    for (const auto& c : {Case{5, 1, {5}, {6}}, Case{5, 0, {5}, {0}}, Case{0, 1, {0}, {0}}, Case{255, 1, {255}, {0}}}) {
        Params().Parameter1ByteByName("ModuleChannel")->SetValue(c.channel);
        Params().Parameter1ByteByName("SwitchType")->SetValue(c.type);
        window->SetControls();
        EXPECT_EQ(ItemData(1), c.button1) << c.channel << "/" << c.type;
        EXPECT_EQ(ItemData(2), c.button2) << c.channel << "/" << c.type;
        EXPECT_EQ(Combo("SwitchMap_1").LockMode(), LM_DISABLED);
        EXPECT_EQ(Combo("SwitchMap_2").LockMode(), LM_DISABLED);
    }
    EXPECT_EQ(ComboBox(1).List(0), "Input 255");
    EXPECT_EQ(ComboBox(2).List(0), "not assigned");
}

TEST_F(SwitchRulesTest, PagesArrangedForTheDevice) {
    struct Case {
        const char* object;
        const char* shown;  // the sub-frame the device's assignment uses
        int32_t top;
        bool occupancy_monitor;
    };
    for (const auto& c : {Case{kPlain, "fraGeneral4", 6420, true}, Case{kTwoButton, "fraGeneral3", 1020, false},
                          Case{kChannel, "fraGeneral1", 1380, true}}) {
        SCOPED_TRACE(c.object);
        Restart();
        Open(13, c.object);
        ASSERT_TRUE(window->IsLoaded());
        auto& frame = window->Item<forms::Control>(c.shown);
        EXPECT_TRUE(frame.Visible());
        EXPECT_EQ(frame.Top(), c.top);
        EXPECT_EQ(window->Item<forms::Control>("TextBox", 11).Visible(), c.occupancy_monitor);
    }
}

}  // namespace
