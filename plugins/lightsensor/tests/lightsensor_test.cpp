// The light sensor's device layer on the real host and frame, on the demo network: its command
// table, the pages and parameters of each mode, the send-time switches, the page switch and the
// reference box.
#include <string>
#include <vector>

#include "framework/params/cParam2Byte.h"
#include "framework/params/cParamTextBox.h"
#include "framework/params/cParams.h"
#include "platform/forms/check_box.h"
#include "platform/forms/simple_controls.h"
#include "platform/forms/tab_strip.h"
#include "platform/forms/text_box.h"
#include "platform/forms/timer.h"
#include "platform/forms/user_input.h"
#include "platform/lns/simulation.h"
#include "plugins/lightsensor/lightsensor_declarations.h"
#include "framework/window/testing/set_reads.h"
#include "lightsensor_fixture.h"

namespace {

namespace decl = M_PlugIn_Declarations;
using namespace std::chrono_literals;

std::vector<std::string> PageKeys(const LightSensorWindow& window) {
    std::vector<std::string> keys;
    const auto& group = window.ButtonBar->Group(1);
    for (int16_t i = 1; i <= group.ButtonCount(); ++i) keys.push_back(group.Button(i).Key());
    return keys;
}

std::vector<std::string> LogTexts(const LightSensorWindow& window) {
    std::vector<std::string> texts;
    for (const auto& line : window.VqLogBox->Lines()) texts.push_back(line.Text);
    return texts;
}

TEST_F(LightSensorTest, CommandTableServesConfigureCalibrateAndMonitor) {
    struct Slot {
        int Number;
        int32_t CommandId;
        const char* English;
        const char* German;
    } slots[] = {{1, 13, "configure light sensor", "Helligkeitssensor konfigurieren"},
                 {2, 14, "calibrate light sensor", "Helligkeitssensor kalibrieren"},
                 {3, 21, "monitor light sensor", "Helligkeitssensor anzeigen"}};
    for (int16_t offset : {int16_t{0}, int16_t{1000}}) {
        Restart();
        M_Resources::gintLanguageOffset = offset;
        M_PlugInSpecific_Declarations::InitCommandTable();
        for (const auto& slot : slots) {
            SCOPED_TRACE(slot.Number);
            const auto& command = decl::gudtCommands(slot.Number);
            EXPECT_TRUE(command.Enabled);
            EXPECT_EQ(command.CommandId, slot.CommandId);
            EXPECT_EQ(command.ClassId, 28);
            EXPECT_EQ(command.Scope, 4);
            EXPECT_EQ(command.Name, offset == 0 ? slot.English : slot.German);
        }
        EXPECT_EQ(decl::gudtCommands(2).Description, offset == 0
                                                         ? "Calibration plug-in for N.U.V. light sensor"
                                                         : "Plug-in zur Kalibrierung des N.U.V. Helligkeitssensors");
        EXPECT_FALSE(decl::gudtCommands(4).Enabled);
        EXPECT_EQ(decl::gudtCommands(4).CommandId, 0);
    }
    // A control command finds no slot: the host refuses it and no window opens.
    Restart();
    Open(22);
    ASSERT_EQ(ui->MessageBoxes.size(), 1u);
    EXPECT_EQ(ui->MessageBoxes[0].Prompt, "The transmitted CommandId (22) is not\r\nsupported for  ClassId 28 !");
    EXPECT_FALSE(window->IsLoaded());
}

TEST_F(LightSensorTest, EachModeShowsItsPagesDeclaresItsParametersAndLogsItsStart) {
    struct Case {
        int32_t Command;
        std::vector<std::string> Pages;
        int32_t TextBoxes, TwoBytes;
        std::vector<std::string> Log;
    } cases[] = {
        {13, {"0", "2", "1"}, 3, 2,
         {"14:03:12 - Plug-in started", "14:03:12 - Start reading parameters ...",
          "14:03:12 - Reading parameters completed.", ""}},
        {14, {"2"}, 1, 2, {"14:03:12 - Plug-in started"}},
        {21, {"1"}, 0, 0, {"14:03:12 - Plug-in started"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Command);
        Restart();
        Open(c.Command);
        ASSERT_TRUE(window->IsLoaded());
        EXPECT_EQ(PageKeys(*window), c.Pages);
        const auto parameters = window->Parameters();
        EXPECT_EQ(parameters ? parameters->TextBoxParameterCount() : 0, c.TextBoxes);
        EXPECT_EQ(parameters ? parameters->Parameter2ByteCount() : 0, c.TwoBytes);
        EXPECT_TRUE(decl::gobjMonitoring);
        EXPECT_EQ(LogTexts(*window), c.Log);
        EXPECT_FALSE(window->VQButtonLine->ApplyEnabled());
        EXPECT_FALSE(decl::gblnParametersChanged);
        // Every mode shows the reference and the last calibration.
        EXPECT_EQ(window->ReferenceBox().Text(), "500");
        EXPECT_EQ(M_PlugInSpecific_Declarations::glngReferenceLux, 500);
        EXPECT_EQ(window->CalibrationDateBox().Text(), "not calibrated");
        forms::Unload(*window);
    }
}

TEST_F(LightSensorTest, ASilentDeviceLeavesOnlyTheConfigurationPage) {
    lns::SetAnswering(*Device(), false);
    Open(13);
    EXPECT_EQ(PageKeys(*window), std::vector<std::string>{"0"});
    EXPECT_FALSE(window->CalibrateButton().Enabled());
}

TEST_F(LightSensorTest, AStandaloneStartOffersTheConfigurationPageAndNothingToCalibrate) {
    const std::string before = RawCp("Gain");
    M_PlugIn::Main("TorvaLightSensor/S");
    window = lightsensor::MainWindow();
    ASSERT_TRUE(window->IsLoaded());
    EXPECT_EQ(PageKeys(*window), std::vector<std::string>{"0"});
    EXPECT_FALSE(window->Parameters());
    EXPECT_FALSE(window->CalibrateButton().Enabled());
    window->cmdButton_Click(0);
    EXPECT_EQ(window->lblCalibLux().Caption(), "Calibration not possible.");
    EXPECT_FALSE(window->tmrLuxCal().Enabled());
    EXPECT_EQ(RawCp("Gain"), before);
}

TEST_F(LightSensorTest, ParametersCarryTheirTypesRangesAndTitles) {
    Open(13);
    auto& parameters = *window->Parameters();
    struct Text {
        const char* Name;
        int16_t Control;
        eSnvtType Type;
        float RangeMin, TextBoxRangeMin, RangeMax;
        const char* Title;
        const char* Shown;
    } texts[] = {
        {"MaxSendTime", 0, SNVT_time_sec, 0, 1, 6553.5f, "resend every", ""},
        {"MinSendTime", 1, SNVT_time_sec, 0, 1, 6553.5f, "don't send oftener than every", "2.0"},
        {"MinDeltaLevel", 2, SNVT_lev_cont, 0.5f, 0.5f, 100, "Illumination difference", "5.0"},
    };
    for (const auto& t : texts) {
        SCOPED_TRACE(t.Name);
        auto parameter = parameters.TextBoxParameterByName(t.Name);
        ASSERT_TRUE(parameter);
        EXPECT_EQ(parameter->TextBoxControl().get(), &window->Item<forms::TextBox>("TextBox", t.Control));
        EXPECT_EQ(parameter->SnvtType(), t.Type);
        EXPECT_FLOAT_EQ(parameter->RangeMin(), t.RangeMin);
        EXPECT_FLOAT_EQ(parameter->TextBoxRangeMin(), t.TextBoxRangeMin);
        EXPECT_FLOAT_EQ(parameter->RangeMax(), t.RangeMax);
        EXPECT_EQ(parameter->TextBoxTitle(), t.Title);
        EXPECT_EQ(parameter->TextBoxControl()->Text(), t.Shown);
    }
    const struct {
        const char* Name;
        int16_t BytePos;
    } gains[] = {{"Gain_MUL", 1}, {"Gain_DIV", 3}};
    for (const auto& g : gains) {
        SCOPED_TRACE(g.Name);
        auto gain = parameters.Parameter2ByteByName(g.Name);
        ASSERT_TRUE(gain);
        EXPECT_TRUE(gain->Available());
        EXPECT_EQ(gain->BytePos(), g.BytePos);
        EXPECT_TRUE(gain->DontWriteToLns());
        EXPECT_EQ(gain->Value(), 1);
    }
}

TEST_F(LightSensorTest, WritingTheSetNeverTouchesTheGain) {
    Open(13);
    auto& parameters = *window->Parameters();
    // Other gains, as a parameter file may bring them.
    parameters.Parameter2ByteByName("Gain_MUL")->SetValue(700);
    parameters.Parameter2ByteByName("Gain_DIV")->SetValue(3);
    window->Item<forms::TextBox>("TextBox", 2).SetText("7.5");
    ASSERT_TRUE(window->VQButtonLine->ApplyEnabled());
    window->VQButtonLine->UserApply();
    EXPECT_EQ(RawCp("MinDeltaLevel"), "15");
    EXPECT_EQ(RawCp("Gain"), "0\t1\t0\t1");
}

TEST_F(LightSensorTest, SendTimeSwitchesFollowTheirValues) {
    Open(13);
    struct Case {
        int16_t CheckBox;
        const char* Parameter;
        int16_t Checked;  // as the demo device's value gives it
    } cases[] = {{0, "MaxSendTime", 0}, {1, "MinSendTime", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Parameter);
        auto parameter = window->Parameters()->TextBoxParameterByName(c.Parameter);
        auto& check = window->Item<forms::CheckBox>("CheckBox", c.CheckBox);
        auto& box = window->Item<forms::TextBox>("TextBox", c.CheckBox);
        EXPECT_EQ(check.Value(), c.Checked);
        EXPECT_EQ(parameter->LockMode(), c.Checked ? LM_UNLOCKED : LM_DISABLED_GREY_NO_VALUE);

        forms::user::Click(check);
        const bool on = check.Value() == 1;
        EXPECT_EQ(parameter->LockMode(), on ? LM_UNLOCKED : LM_DISABLED_GREY_NO_VALUE);
        EXPECT_FLOAT_EQ(parameter->ValueCalc(), on ? 60.0f : 0.0f);
        EXPECT_EQ(box.Text(), on ? "60.0" : "");
        EXPECT_TRUE(window->VQButtonLine->ApplyEnabled());
        EXPECT_TRUE(decl::gblnParametersChanged);
        window->SetControls();
        EXPECT_EQ(check.Value(), on ? 1 : 0);
        EXPECT_FALSE(window->VQButtonLine->ApplyEnabled());
    }
}

// Values never read are neither on nor off: their switches show nothing and take no click, so
// no edit of them can be made that could never be written; the read that succeeds sets them.
TEST_F(LightSensorTest, SendTimeSwitchesOfValuesNeverReadTakeNoClick) {
    lns::SetAnswering(*Device(), false);
    Open(13);
    ASSERT_FALSE(window->Parameters()->AllValuesRead());
    // From the log the start shows, the user turns to the send times.
    auto& strip = window->Item<forms::TabStrip>("TabStrip", 0);
    strip.UserSelect(strip.TabItem("KEY:0"));
    for (const int16_t index : {0, 1}) {
        SCOPED_TRACE(index);
        auto& check = window->Item<forms::CheckBox>("CheckBox", index);
        EXPECT_EQ(check.Value(), 0);
        EXPECT_FALSE(check.Enabled());
        forms::user::Click(check);
        EXPECT_EQ(check.Value(), 0);
        EXPECT_FALSE(decl::gblnParametersChanged);
        EXPECT_FALSE(window->VQButtonLine->ApplyEnabled());
    }
    lns::SetAnswering(*Device(), true);
    window->ActiveBar->UserClickTool(window->ActiveBar->Band("File").Tool("ReadParameters"));
    ASSERT_TRUE(window->Parameters()->AllValuesRead());
    const int16_t checked[] = {0, 1};  // as the demo device's send times give them
    for (const int16_t index : {0, 1}) {
        SCOPED_TRACE(index);
        auto& check = window->Item<forms::CheckBox>("CheckBox", index);
        EXPECT_TRUE(check.Enabled());
        EXPECT_EQ(check.Value(), checked[index]);
    }
}

TEST_F(LightSensorTest, MonitoringRunsOnTheMonitoringAndCalibrationPagesOnly) {
    Open(13);
    auto& lux = window->Item<forms::TextBox>("TextBox", 5);
    auto show = [&](const char* key) { window->ButtonBar->UserClickButton(window->ButtonBar->Group(1).Button(key)); };
    EXPECT_EQ(lux.Text(), "");
    show("2");
    EXPECT_EQ(lux.Text(), "250");
    EXPECT_TRUE(lux.Enabled());
    EXPECT_TRUE(window->CalibrateButton().Enabled());
    show("1");
    EXPECT_EQ(lux.Text(), "250");
    show("0");
    EXPECT_EQ(lux.Text(), "");
    EXPECT_FALSE(lux.Enabled());

    // Once the device is silent (and the answer cache has expired), neither page monitors and
    // Calibrate is not offered.
    lns::SetAnswering(*Device(), false);
    clock->Advance(11s);
    show("2");
    EXPECT_EQ(lux.Text(), "");
    EXPECT_FALSE(window->CalibrateButton().Enabled());
}

TEST_F(LightSensorTest, TheNotWrittenHintShowsWhileEditsArePending) {
    Open(13);
    window->Item<forms::TextBox>("TextBox", 2).SetText("20.0");
    window->ButtonBar->UserClickButton(window->ButtonBar->Group(1).Button("1"));
    EXPECT_TRUE(window->Item<forms::Label>("Label", 30).Visible());
}

TEST_F(LightSensorTest, TheReferenceBoxTakesWholeLuxFrom1To65535) {
    Open(14);
    auto& box = window->ReferenceBox();
    struct Case {
        const char* Typed;
        const char* Shown;  // after leaving the box
        bool KeepsFocus;
        int32_t Reference;
    } cases[] = {
        {"0", "500", false, 500},        {"", "500", false, 500},     {"1", "1", false, 1},
        {"65535", "65535", false, 65535}, {"70000", "70000", true, 70000}, {"4a2", "42", false, 42},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed);
        box.SetText("");
        ASSERT_TRUE(forms::user::Focus(box));
        forms::user::Type(*window, c.Typed);
        const bool left = forms::user::Focus(window->CalibrateButton());
        EXPECT_EQ(left, !c.KeepsFocus);
        EXPECT_EQ(box.Text(), c.Shown);
        EXPECT_EQ(box.ForeColor() == forms::color::Red, c.KeepsFocus);
        EXPECT_EQ(M_PlugInSpecific_Declarations::glngReferenceLux, c.Reference);
        // The reference is no parameter: nothing to write.
        EXPECT_FALSE(decl::gblnParametersChanged);
    }
}

// Every read on the sensor's line is a transaction: a configure start and a read each ask it for
// each property of the set once (both gain parts lie on one property).
TEST_F(LightSensorTest, AConfigureStartAndAReadAskForEachPropertyOnce) {
    frame_testing::ExpectEachPropertyReadOnce([&] { Open(13); });
}

}  // namespace
