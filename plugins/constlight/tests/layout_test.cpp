// The window's layout by controller mode and lighting groups, as the user reaches each
// combination through the two lists, and what SetControls derives from the values.
#include <array>
#include <string>
#include <vector>

#include "framework/window/cTab.h"
#include "platform/forms/simple_controls.h"
#include "platform/forms/tab_strip.h"
#include "constlight_fixture.h"

namespace {

namespace decl = M_PlugIn_Declarations;

struct Place {
    const char* Control;
    int16_t Index;
    int32_t Left, Top;
    bool Visible;
};

std::vector<std::string> TabKeys(const forms::TabStrip& strip) {
    std::vector<std::string> keys;
    for (const auto& tab : strip.Tabs()) keys.push_back(tab->Key());
    return keys;
}

// Each combination reached from the controller as the demo holds it (constant light, two groups)
// by choosing groups, then mode; the boxes keep earlier bindings a combination does not name.
TEST_F(ConstLightTest, ArrangeForModeLaysOutEachCombination) {
    constexpr int32_t H = -20000;  // hidden
    const std::vector<Place> switching = {{"fraHystHigh1", -1, 180, 1020, true}, {"fraHystHigh2", -1, 180, 1560, true},
                                          {"CheckBox", 1, H, 1920, false},       {"fraDelay", -1, 360, 1920, true},
                                          {"Label", 9, 0, 60, true},             {"Label", 12, 0, 540, true},
                                          {"fraHystOnOff", -1, H, 3360, false},  {"fraDimm", -1, H, 3840, false}};
    const std::vector<Place> constant = {{"fraHystHigh1", -1, H, 1020, false}, {"fraHystHigh2", -1, H, 1560, false},
                                         {"CheckBox", 1, 360, 1920, true},     {"fraDelay", -1, 360, 2400, true},
                                         {"Label", 9, 300, 60, true},          {"Label", 12, 300, 540, true},
                                         {"fraHystOnOff", -1, 360, 3360, true}, {"fraDimm", -1, 180, 3840, true}};
    struct Row {
        int32_t Mode, Groups;
        std::array<const char*, 6> Boxes;  // text boxes 0, 1, 5, 9, 11, 13
        bool InnerTab;
        const char* LampCaption;
        const char* Behaviour;  // heading VQLines(8)
        const char* StartValue;  // Label(6) and Label(31)
        const std::vector<Place>* Places;
    } rows[] = {
        {1, 2, {"LuxSetpoint2", "SecondOffset", "LuxHystHigh", "LuxSetpoint", "PrimeVal_Value", "LuxHystHigh2"},
         true, "Outer lamp group", "Controller behaviour", "Start value", &constant},
        {1, 1, {"LuxSetpoint", "PrimeVal_Value", "LuxHystHigh", "none", "none", "LuxHystHigh2"},
         false, "Lamp group", "Controller behaviour", "Start value", &constant},
        {0, 1, {"LuxSetpoint", "PrimeVal_Value", "LuxHystHigh", "none", "none", "LuxHystHigh2"},
         false, "Lamp group", " Switch behaviour", "Switch-on value", &switching},
        {0, 2, {"LuxSetpoint2", "PrimeVal_Value", "LuxHystHigh2", "LuxSetpoint", "none", "LuxHystHigh"},
         true, "Outer lamp group", " Switch behaviour", "Switch-on value", &switching},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE("mode " + std::to_string(row.Mode) + ", groups " + std::to_string(row.Groups));
        Restart();
        Open("ConstLight 2");
        Choose(2, row.Groups);
        Choose(0, row.Mode);
        const std::array<int16_t, 6> boxes = {0, 1, 5, 9, 11, 13};
        for (size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_EQ(BoxParameter(boxes[i]), row.Boxes[i]) << "TextBox(" << boxes[i] << ")";
            if (std::string(row.Boxes[i]) != "none") {
                EXPECT_EQ(TextBox(boxes[i]).Tag(), row.Boxes[i]);
            }
        }
        auto& strip = window->Item<forms::TabStrip>("TabStrip", 0);
        const std::vector<std::string> all = {"KEY:0", "KEY:1", "KEY:2", "KEY:3", "KEY:4"};
        const std::vector<std::string> without_inner = {"KEY:0", "KEY:1", "KEY:3", "KEY:4"};
        EXPECT_EQ(TabKeys(strip), row.InnerTab ? all : without_inner);
        EXPECT_EQ(strip.TabItem("KEY:3").Caption(), row.LampCaption);
        EXPECT_EQ(window->Item<forms::Control>("VQLines", 8).Caption(), row.Behaviour);
        for (int16_t label : {6, 31}) EXPECT_EQ(window->Item<forms::Control>("Label", label).Caption(), row.StartValue);
        for (const auto& place : *row.Places) {
            const auto& control = window->Item<forms::Control>(place.Control, place.Index);
            EXPECT_EQ(control.Left(), place.Left) << place.Control << place.Index;
            EXPECT_EQ(control.Top(), place.Top) << place.Control << place.Index;
            EXPECT_EQ(control.Visible(), place.Visible) << place.Control << place.Index;
        }
        // A mode change is a change of the set; the layout itself is not.
        EXPECT_TRUE(decl::gblnParametersChanged);
        EXPECT_TRUE(window->VQButtonLine->ApplyEnabled());
    }
}

TEST_F(ConstLightTest, AnUnknownModeOrGroupCountChangesNothing) {
    Open("ConstLight 2");
    auto& strip = window->Item<forms::TabStrip>("TabStrip", 0);
    const auto keys = TabKeys(strip);
    window->ArrangeForMode(2, 1);
    window->ArrangeForMode(0, 7);
    // Mode 0 took its places, but the tabs and bindings of two constant groups stayed.
    EXPECT_TRUE(window->Item<forms::Control>("fraHystHigh1").Visible());
    EXPECT_EQ(TabKeys(strip), keys);
    EXPECT_EQ(BoxParameter(0), "LuxSetpoint2");
    EXPECT_EQ(BoxParameter(1), "SecondOffset");
}

// SetControls derives the lower limits, locks and switches from the values and leaves the set
// unchanged.
TEST_F(ConstLightTest, SetControlsDerivesLimitsAndLocksFromTheValues) {
    // Two groups: the first group's setpoint stays above the second's.
    Open("ConstLight 2");
    EXPECT_FLOAT_EQ(Text("LuxSetpoint2")->ValueCalc(), 400);
    EXPECT_FLOAT_EQ(Text("LuxSetpoint")->RangeMin(), 401);
    Text("LuxSetpoint2")->SetValueCalc(300);
    window->SetControls();
    EXPECT_FLOAT_EQ(Text("LuxSetpoint")->RangeMin(), 301);
    EXPECT_FLOAT_EQ(Text("LuxSetpoint")->TextBoxRangeMin(), 301);
    // Constant light with the hysteresis at 0: no automatic switching, its three boxes greyed.
    EXPECT_EQ(CheckBox(1).Value(), 0);
    for (const char* name : {"OnOffHyst", "OnDelay", "OffDelay"}) EXPECT_EQ(Text(name)->LockMode(), LM_DISABLED_GREY_NO_VALUE);
    // Thresholds are not written in constant light mode.
    EXPECT_TRUE(Text("LuxHystHigh")->DontWriteToLns());
    EXPECT_TRUE(Text("LuxHystHigh2")->DontWriteToLns());
    EXPECT_FALSE(window->VQButtonLine->ApplyEnabled());
    EXPECT_FALSE(decl::gblnParametersChanged);

    // One group, switching (no record yet): the threshold's limit is the setpoint + 1, greyed,
    // both switch-off options off; the tolerance boxes show the hysteresis at a factor of 2.
    Restart();
    Open("ConstLight 1");
    EXPECT_FLOAT_EQ(Text("LuxSetpoint")->RangeMin(), 0);
    EXPECT_FLOAT_EQ(Text("LuxSetpoint")->TextBoxRangeMin(), 0);
    EXPECT_FLOAT_EQ(Text("LuxHystHigh")->RangeMin(), 501);
    EXPECT_EQ(Text("LuxHystHigh")->LockMode(), LM_DISABLED_GREY);
    EXPECT_EQ(CheckBox(2).Value(), 0);
    for (int16_t option : {0, 1}) {
        EXPECT_FALSE(Option(option).Enabled());
        EXPECT_FALSE(Option(option).Value());
    }
    EXPECT_FALSE(window->Item<forms::Control>("Label", 30).Enabled());
    EXPECT_EQ(CheckBox(1).Value(), 1);
    EXPECT_EQ(Text("OnOffHyst")->LockMode(), LM_DISABLED_GREY_NO_VALUE);
    EXPECT_EQ(Text("OnDelay")->LockMode(), LM_UNLOCKED);
    EXPECT_EQ(Text("OnOffHyst")->Value(), 60);
    EXPECT_EQ(TextBox(10).Text(), "30");
    EXPECT_FALSE(decl::gblnParametersChanged);
}

}  // namespace
