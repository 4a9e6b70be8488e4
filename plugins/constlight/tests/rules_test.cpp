// The rules that tie the controller's values together while the user edits them.
#include <string>

#include "platform/forms/simple_controls.h"
#include "constlight_fixture.h"

namespace {

namespace decl = M_PlugIn_Declarations;

// The tolerance boxes show the same value and feed the hysteresis, which its own box shows at a
// factor of 4 where they use 2.
TEST_F(ConstLightTest, ToleranceBoxesMirrorEachOtherAndFeedTheHysteresis) {
    Open("ConstLight 2");
    Choose(0, 0);
    TypeInto(10, "40");
    EXPECT_EQ(TextBox(12).Text(), "40");
    EXPECT_EQ(Text("TXT_Tolerance")->Value(), 80);
    EXPECT_EQ(Text("TXT_Tolerance_2")->Value(), 80);
    // The hysteresis box itself is greyed without a value in switching mode.
    EXPECT_EQ(Text("OnOffHyst")->Value(), 80);
    TypeInto(12, "25");
    EXPECT_EQ(TextBox(10).Text(), "25");
    EXPECT_EQ(Text("OnOffHyst")->Value(), 50);
    EXPECT_TRUE(decl::gblnParametersChanged);
    PressApply();
    EXPECT_EQ(Get("ConstLight 2", "OnOffHyst"), "50");
}

// Two switched groups share one switch-on value: either box sets both.
TEST_F(ConstLightTest, TwoSwitchedGroupsShareTheirStartValue) {
    Open("ConstLight 2");
    Choose(0, 0);
    TypeInto(11, "35");
    EXPECT_EQ(TextBox(1).Text(), "35.0");
    EXPECT_FLOAT_EQ(Text("PrimeVal_Value")->ValueCalc(), 35);
    // One group does not mirror.
    Choose(2, 1);
    const std::string other = TextBox(11).Text();
    TypeInto(1, "20");
    EXPECT_EQ(TextBox(11).Text(), other);
}

// Leaving the setpoint box keeps the threshold above it: the limit always, the value when it
// fell below.
TEST_F(ConstLightTest, LeavingTheSetpointLiftsTheThreshold) {
    struct Case {
        const char* Threshold;  // raw bytes of LuxHystHigh
        float After;
    } cases[] = {{"2\t38", 601}, {"2\t188", 700}};  // 550, 700
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Threshold);
        Restart();
        Set("ConstLight 1", "LuxHystHigh", c.Threshold);
        Open("ConstLight 1");
        TypeInto(0, "600");
        EXPECT_FLOAT_EQ(Text("LuxHystHigh")->RangeMin(), 601);
        EXPECT_FLOAT_EQ(Text("LuxHystHigh")->ValueCalc(), c.After);
    }
}

TEST_F(ConstLightTest, AutomaticSwitchingSetsTheHysteresis) {
    Open("ConstLight 2");  // constant light, hysteresis 0
    ASSERT_EQ(CheckBox(1).Value(), 0);
    M_Controls::ShowPage(1, *window);
    forms::user::Click(CheckBox(1));
    EXPECT_EQ(TextBox(4).Text(), "15");
    EXPECT_EQ(Text("OnOffHyst")->Value(), 60);
    for (const char* name : {"OnOffHyst", "OnDelay", "OffDelay"}) EXPECT_EQ(Text(name)->LockMode(), LM_UNLOCKED) << name;
    EXPECT_TRUE(window->VQButtonLine->ApplyEnabled());
    forms::user::Click(CheckBox(1));
    EXPECT_EQ(Text("OnOffHyst")->Value(), 0);
    EXPECT_EQ(TextBox(4).Text(), "");
    for (const char* name : {"OnOffHyst", "OnDelay", "OffDelay"}) {
        EXPECT_EQ(Text(name)->LockMode(), LM_DISABLED_GREY_NO_VALUE) << name;
    }
}

// "reset automatic" offers the two switch-off options; choosing one is no change of the set.
TEST_F(ConstLightTest, ResetAutomaticOffersTheSwitchOffOptions) {
    Open("ConstLight 1");  // switching, one group, setpoint 500
    M_Controls::ShowPage(3, *window);
    forms::user::Click(CheckBox(2));
    EXPECT_TRUE(Option(0).Value());
    EXPECT_TRUE(Option(1).Enabled());
    EXPECT_TRUE(window->Item<forms::Control>("Label", 30).Enabled());
    EXPECT_EQ(Text("LuxHystHigh")->LockMode(), LM_DISABLED_GREY);
    window->VQButtonLine->SetApplyEnabled(false);
    decl::gblnParametersChanged = false;
    forms::user::Click(Option(1));
    EXPECT_EQ(Text("LuxHystHigh")->LockMode(), LM_UNLOCKED);
    EXPECT_FLOAT_EQ(Text("LuxHystHigh")->RangeMin(), 501);
    EXPECT_FALSE(window->VQButtonLine->ApplyEnabled());
    EXPECT_FALSE(decl::gblnParametersChanged);
    // Unticked again: both options off and disabled, the threshold greyed.
    forms::user::Click(CheckBox(2));
    EXPECT_FALSE(Option(0).Enabled());
    EXPECT_FALSE(Option(1).Value());
    EXPECT_EQ(Text("LuxHystHigh")->LockMode(), LM_DISABLED_GREY);
    EXPECT_TRUE(window->VQButtonLine->ApplyEnabled());
}

// Choosing two groups keeps the first group's setpoint above the second's.
TEST_F(ConstLightTest, ChoosingTwoGroupsLiftsTheFirstSetpoint) {
    Open("ConstLight 1");  // setpoint 500, second setpoint 300, one group
    Text("LuxSetpoint2")->SetValueCalc(650);
    Choose(2, 2);
    EXPECT_FLOAT_EQ(Text("LuxSetpoint")->ValueCalc(), 651);
    EXPECT_EQ(BoxParameter(9), "LuxSetpoint");
    EXPECT_TRUE(decl::gblnParametersChanged);
}

// A window started without a device has no parameters: its controls are locked and input
// changes nothing.
TEST_F(ConstLightTest, AStandaloneWindowIsLockedAndWritesNothing) {
    M_PlugIn::Main("TorvaConstLightCtrl/S");
    window = constlight::MainWindow();
    ASSERT_TRUE(window->IsLoaded());
    EXPECT_FALSE(decl::gobjConfiguration);
    for (const char* array : {"TextBox", "ComboBox", "CheckBox", "OptionButton"}) {
        for (auto* control : window->ControlArray(array)) EXPECT_FALSE(control->Enabled()) << array << control->Index();
    }
    for (int16_t index : {0, 1, 2}) window->ComboBox_Click(index);
    for (int16_t index : {1, 2, 3}) window->CheckBox_Click(index);
    window->OptionButton_Click(1);
    window->TextBox_Change(10);
    window->TextBox_LostFocus(0);
    EXPECT_FALSE(decl::gblnParametersChanged);
    window->VQButtonLine->Apply();
    EXPECT_EQ(Get("ConstLight 1", "LuxSetpoint", "UNSIGNED"), "500");
}

// Values on the device that no box, list or range holds are marked, never written back unasked.
TEST_F(ConstLightTest, ValuesOutsideEveryRangeAreMarkedNotWritten) {
    Set("ConstLight 2", "CtrlMode", "7");
    Set("ConstLight 2", "DiscLevels", "5");
    Set("ConstLight 2", "LuxSetpoint", "255\t255");
    Set("ConstLight 2", "MaxOut", "250");
    Open("ConstLight 2");
    ASSERT_FALSE(ui->MessageBoxes.empty());
    // Each value is named where the window shows it, in the order of its pages; the on/off
    // hysteresis, greyed and emptied by the mode, shows nothing to check and is not named.
    EXPECT_EQ(ui->MessageBoxes[0].Prompt,
              "One or more values are out of range !\r\n\r\nPlease check the red marked values.\r\n\r\n"
              "Operation mode: Mode\r\nOperation mode: Number\r\nControl mode: Setpoint\r\n"
              "Control mode: Max. dim value\r\nLamp group: Threshold");
    EXPECT_FALSE(Combo("CtrlMode")->CurrentValueIsInComboList());
    EXPECT_FALSE(decl::gblnParametersChanged);
    // OK without an edit writes nothing; a write is refused while values are invalid.
    PressApply();
    EXPECT_EQ(Get("ConstLight 2", "CtrlMode"), "7");
    EXPECT_EQ(Get("ConstLight 2", "LuxSetpoint"), "255\t255");
    EXPECT_EQ(Get("ConstLight 2", "MaxOut"), "250");
}

// A value that the mode and groups neither show nor write is not judged, and its red mark is
// not named: the user could not find it. Once the window uses it, it is named where it shows.
TEST_F(ConstLightTest, AValueTheModeAndGroupsDoNotUseIsNotNamed) {
    // ConstLight 1 opens switching (no record yet) with one group: the second group's setpoint
    // lies on the page whose tab is away, the dim settings in a hidden group.
    Set("ConstLight 1", "LuxSetpoint2", "0\t0");
    Set("ConstLight 1", "MaxOut", "250");
    Set("ConstLight 1", "LuxSetpoint", "255\t255");
    Open("ConstLight 1");
    const std::string request =
        "One or more values are out of range !\r\n\r\nPlease check the red marked values.\r\n\r\n";
    ASSERT_EQ(ui->MessageBoxes.size(), 1u);
    // The threshold's lowest is the setpoint + 1.
    EXPECT_EQ(ui->MessageBoxes[0].Prompt, request + "Control mode: Setpoint\r\nLamp group: Threshold");

    // Two groups: the first group's setpoint moves to the inner group's page, the second's takes
    // the first page's box.
    Choose(2, 2);
    ui->MessageBoxes.clear();
    PressApply();
    ASSERT_EQ(ui->MessageBoxes.size(), 1u);
    EXPECT_EQ(ui->MessageBoxes[0].Prompt, request +
                                              "Control mode: Setpoint\r\nInner lamp group: Switch-on luminance\r\n"
                                              "Inner lamp group: Threshold");
    EXPECT_EQ(Get("ConstLight 1", "LuxSetpoint2"), "0\t0");
}

// What a user types into a threshold that is no number gives the box's red mark or range
// warning, never an error.
TEST_F(ConstLightTest, ThresholdsTypedAsOddNumbers) {
    Open("ConstLight 1");
    M_Controls::ShowPage(3, *window);
    forms::user::Click(CheckBox(2));
    forms::user::Click(Option(1));
    for (const char* typed : {"1e999", "-0", "99999999999999999999"}) {
        SCOPED_TRACE(typed);
        ui->MessageBoxes.clear();
        TypeInto(5, typed);
        EXPECT_GE(Text("LuxHystHigh")->ValueCalc(), 501);
        EXPECT_LE(Text("LuxHystHigh")->ValueCalc(), 65535);
    }
}

}  // namespace
