// The switch program on the real host and frame, on the demo network: its commands, the show
// sequence and what each device variant gets.
#include <string>
#include <vector>

#include "framework/host/Application.h"
#include "framework/host/cMonitorPoints.h"
#include "framework/params/cParamComboBox.h"
#include "framework/params/cParamTextBox.h"
#include "framework/params/cParams.h"
#include "platform/forms/button_line.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/simple_controls.h"
#include "platform/forms/tab_strip.h"
#include "platform/lns/simulation.h"
#include "plugins/switch/SwitchMonitoring.h"
#include "plugins/switch/switch_declarations.h"
#include "switch_fixture.h"

namespace {

namespace decl = M_PlugIn_Declarations;

// Builds the exact prompt of the refusal box, including the CR-LF line break and the double space
// before "ClassId", which the comparison must match character for character.
std::string Refusal(int32_t command, int16_t class_id) {
    return "The transmitted CommandId (" + std::to_string(command) + ") is not\r\nsupported for  ClassId " +
           std::to_string(class_id) + " !";
}

// For each language offset the program is restarted and the command table rebuilt. Offset 0 must
// give the English texts and 1000 the German ones. Only slots 1 (configure, 13) and 4 (control,
// 22) are enabled; slots 2 and 3 stay disabled with command 0.
TEST_F(SwitchTest, CommandTableServesConfigureAndControl) {
    for (int16_t offset : {int16_t{0}, int16_t{1000}}) {
        Restart();
        // The offset is set before the table is built, and the expected texts depend on it.
        M_Resources::gintLanguageOffset = offset;
        M_PlugInSpecific_Declarations::InitCommandTable();
        struct Slot {
            int Number;
            int32_t Command;
            const char* Name;
            const char* Description;
        };
        const Slot english[] = {{1, 13, "configure switch sensor", "Configuration plug-in for N.U.V. switch sensor"},
                                {4, 22, "control switch sensor",
                                 "Controlling and monitoring plug-in for N.U.V. switch sensor"}};
        const Slot german[] = {{1, 13, "Tastsensor konfigurieren", "Plug-in zur Konfiguration des N.U.V. Tastsensors"},
                               {4, 22, "Tastsensor bedienen", "Plug-in zur Bedienung und Anzeige des N.U.V. Tastsensors"}};
        for (const auto& slot : offset == 0 ? english : german) {
            const auto& command = decl::gudtCommands(slot.Number);
            EXPECT_TRUE(command.Enabled);
            EXPECT_EQ(command.CommandId, slot.Command);
            EXPECT_EQ(command.ClassId, 28);
            EXPECT_EQ(command.Scope, 4);
            EXPECT_EQ(command.Name, slot.Name);
            EXPECT_EQ(command.Description, slot.Description);
        }
        for (int slot : {2, 3}) {
            EXPECT_FALSE(decl::gudtCommands(slot).Enabled);
            EXPECT_EQ(decl::gudtCommands(slot).CommandId, 0);
        }
    }
}

TEST_F(SwitchTest, CommandsOnTheDeviceVariants) {
    struct Case {
        int32_t Command;
        int16_t ClassId;
        const char* Object;
        // The expected glngCommandMode: 13 gives 1 and 22 gives 4. Commands 14 and 21, class 27,
        // and 22 on a channel or radio receiver are refused.
        int32_t Mode;  // 0: refused
    };
    const Case cases[] = {
        {13, 28, kPlain, 1},   {22, 28, kPlain, 4},      {22, 28, kTwoButton, 4}, {14, 28, kPlain, 0},
        {21, 28, kPlain, 0},   {13, 27, kPlain, 0},      {13, 28, kChannel, 1},   {13, 28, kRadio, 1},
        // A channel and a radio receiver have no controlling page: nothing would be left to show.
        {22, 28, kChannel, 0}, {22, 28, kRadio, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Command << "/" << c.ClassId << " on " << c.Object);
        Restart();
        Open(c.Command, c.Object, c.ClassId);
        // A refusal shows exactly one box, leaves the window unloaded and creates no configuration
        // object.
        if (c.Mode == 0) {
            ASSERT_EQ(ui->MessageBoxes.size(), 1u);
            EXPECT_EQ(ui->MessageBoxes[0].Prompt, Refusal(c.Command, c.ClassId));
            EXPECT_EQ(ui->MessageBoxes[0].Title, "Switch Sensor");
            EXPECT_FALSE(window->IsLoaded());
            EXPECT_FALSE(decl::gobjConfiguration);
            continue;
        }
        EXPECT_EQ(decl::glngCommandMode, c.Mode);
        ASSERT_TRUE(window->IsLoaded());
        EXPECT_TRUE(window->Visible());
        EXPECT_EQ(window->VQButtonLine->StatusText(), "Ready.");
    }
}

TEST_F(SwitchTest, LayoutFollowsTheModeAndTheLedSettings) {
    struct Case {
        int32_t Command;
        const char* Object;
        int32_t FrameHeight;
        int32_t TabRows;
    };
    const Case cases[] = {{13, kPlain, 8190, 1}, {13, kTwoButton, 7200, 2}, {22, kPlain, 7200, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Command << " on " << c.Object);
        Restart();
        Open(c.Command, c.Object);
        // The tab strips hold the frames, 360 twips of tabs and 270 for every further row.
        for (int16_t strip : {0, 1}) {
            // Both strips, indices 0 and 1, must reach the same height.
            EXPECT_EQ(window->Item<forms::TabStrip>("TabStrip", strip).Height(),
                      c.FrameHeight + 360 + (c.TabRows - 1) * 270);
        }
    }
}

// Each of the six demo objects, including the second channel and the output-only receiver, must
// open without red log lines and without marking a change. Apply stays disabled and the function
// list is filled.
TEST_F(SwitchTest, EachDemoSwitchOpensForConfiguringWithoutAnError) {
    for (const char* object : {kPlain, kTwoButton, kChannel, "Controller 1\\Channel 2", kRadio, kRadioOutputOnly}) {
        SCOPED_TRACE(object);
        Restart();
        Open(13, object);
        ASSERT_TRUE(window->IsLoaded());
        EXPECT_TRUE(RedLines().empty()) << RedLines().front();
        EXPECT_FALSE(decl::gblnParametersChanged);
        EXPECT_FALSE(window->VQButtonLine->ApplyEnabled());
        EXPECT_GT(window->Item<forms::ComboBox>("ComboBox", 0).ListCount(), 0);
    }
}

TEST_F(SwitchTest, OpeningLeavesTheValuesUnchangedSoOkWritesNothing) {
    // Any property write would fail and be reported.
    lns::InjectFault(*Device("Switch 1"), {lns::FaultKind::CpWrite, "", 0});
    Open(13);
    ASSERT_TRUE(window->IsLoaded());
    // The values reached their controls, raising their change events; the device's commands are
    // those of "toggle with pushbutton", which greys the scene number and the short hold time
    // (keeping the device's 0.5 s: the function was matched, not chosen), and still nothing is
    // to be written.
    const auto& occupancy_off = window->Item<forms::ComboBox>("ComboBox", 4);
    EXPECT_EQ(occupancy_off.ItemData(occupancy_off.ListIndex()), 1);
    EXPECT_EQ(window->Item<forms::TextBox>("TextBox", 1).Text(), "");
    EXPECT_EQ(window->Item<forms::TextBox>("TextBox", 0).Text(), "");
    EXPECT_FLOAT_EQ(window->Parameters()->TextBoxParameterByName("ShortHoldTime")->ValueCalc(), 0.5F);
    EXPECT_EQ(window->Item<forms::ComboBox>("ComboBox", 5).ItemData(window->Item<forms::ComboBox>("ComboBox", 5).ListIndex()),
              9);
    // OK must unload the window without showing any message box.
    window->VQButtonLine->UserOK();
    EXPECT_FALSE(window->IsLoaded());
    EXPECT_TRUE(ui->MessageBoxes.empty()) << ui->MessageBoxes.front().Prompt;
    EXPECT_TRUE(RedLines().empty());
}

// The plain switch has the controlling page and fetches no points on opening. A channel or radio
// receiver lacks that page but already holds its ten points on opening. Page "0" exists in every
// case.
TEST_F(SwitchTest, VariantsFetchTheirPointsFirstAndHaveNoControllingPage) {
    struct Case {
        const char* Object;
        bool Controlling;
        bool Fetched;
    };
    for (const auto& c : {Case{kPlain, true, false}, Case{kChannel, false, true}, Case{kRadio, false, true}}) {
        SCOPED_TRACE(c.Object);
        Restart();
        Open(13, c.Object);
        ASSERT_TRUE(window->IsLoaded());
        auto& pages = window->ButtonBar->Group(1);
        EXPECT_EQ(pages.FindButton("1") != nullptr, c.Controlling);
        EXPECT_EQ(pages.FindButton("0") != nullptr, true);
        auto& points = *decl::gobjMonitoring->MonitorPoints();
        EXPECT_EQ(points.Count() > 0, c.Fetched);
        if (!c.Fetched) continue;
        const int32_t count = points.Count();
        EXPECT_EQ(count, 10);
        // A second fetch leaves the count at ten, so fetching does not append duplicates.
        decl::gobjMonitoring->FetchNVs();
        EXPECT_EQ(points.Count(), count);
    }
    // The radio receiver's object with its output only: its input is a point without variable.
    Restart();
    Open(13, kRadioOutputOnly);
    const auto input = decl::gobjMonitoring->MonitorPoints()->GetMonitorPointByName("nviValue");
    EXPECT_FALSE(input->Available());
    EXPECT_TRUE(decl::gobjMonitoring->MonitorPoints()->GetMonitorPointByName("nvoValue")->Available());
}

// The points are checked in index order 1 to 10. Outputs have monitoring type 2 and a poll
// interval with report by exception, and inputs have type 0. On the plain switch the four receiver
// and channel points exist but are unavailable.
TEST_F(SwitchTest, MonitorPointsCarryTheirSettings) {
    Open(13);
    auto& points = *decl::gobjMonitoring->MonitorPoints();
    decl::gobjMonitoring->FetchNVs();
    struct Expected {
        const char* Name;
        bool Available;
        int32_t Type;
        int32_t Poll;
    };
    const Expected expected[] = {{"nvoSwSwitch", true, 2, 2},     {"nvoSwSetting", true, 2, 2},
                                 {"nvoSwOccupancy", true, 2, 10}, {"nvoSwScene", true, 2, 10},
                                 {"nvoIOMonitor", true, 2, 5},    {"nviIOControl", true, 0, -1},
                                 {"nviPrimeValue", false, 0, -1}, {"nviSecValue", false, 0, -1},
                                 {"nvoValue", false, 0, -1},      {"nviValue", false, 0, -1}};
    ASSERT_EQ(points.Count(), 10);
    for (int16_t i = 1; i <= 10; ++i) {
        const auto point = points.GetMonitorPoint(i);
        const auto& e = expected[i - 1];
        SCOPED_TRACE(e.Name);
        EXPECT_EQ(point->Name(), e.Name);
        EXPECT_EQ(point->Available(), e.Available);
        EXPECT_EQ(point->MonitoringType(), e.Type);
        if (e.Poll >= 0) {
            EXPECT_EQ(point->PollInterval(), e.Poll);
            EXPECT_TRUE(point->ReportByException());
        }
    }
    EXPECT_EQ(points.GetMonitorPointByName("nvoIOMonitor")->Format(), "RAW");
    // The controlling page switches the watched points on, any other page off.
    auto& controlling = *window->ButtonBar->Group(1).FindButton("1");
    // Opening the controlling page activates the watched outputs but not the input nviIOControl.
    // Clicking Button(1), another page in configure mode here, switches them off again.
    window->ButtonBar_ButtonClick(controlling);
    EXPECT_TRUE(points.GetMonitorPointByName("nvoSwSwitch")->MonitoringIsActive());
    EXPECT_TRUE(points.GetMonitorPointByName("nvoIOMonitor")->MonitoringIsActive());
    EXPECT_FALSE(points.GetMonitorPointByName("nviIOControl")->MonitoringIsActive());
    window->ButtonBar_ButtonClick(window->ButtonBar->Group(1).Button(1));
    EXPECT_FALSE(points.GetMonitorPointByName("nvoSwSwitch")->MonitoringIsActive());
}

// In control mode the function list selects the device's function with data 0, and no change is
// flagged. The button bar holds only the controlling page, and all eight button frames are shown.
TEST_F(SwitchTest, ControlModeReadsTheSetAndSelectsTheFunctionUnchanged) {
    Open(22);
    ASSERT_TRUE(window->IsLoaded());
    auto& functions = window->Item<forms::ComboBox>("ComboBox", 0);
    ASSERT_GE(functions.ListIndex(), 0);
    EXPECT_EQ(functions.ItemData(functions.ListIndex()), 0);  // toggle with pushbutton
    EXPECT_FALSE(decl::gblnParametersChanged);
    EXPECT_EQ(window->ButtonBar->Group(1).ButtonCount(), 1);
    EXPECT_EQ(window->ButtonBar->Group(1).Button(1).Key(), "1");
    // Only the controlling item: the monitoring runs on the controlling page.
    EXPECT_TRUE(decl::gobjMonitoring->MonitorPoints()->GetMonitorPointByName("nvoSwSwitch")->MonitoringIsActive());
    for (int16_t i = 0; i < 8; ++i) EXPECT_TRUE(window->Item<forms::Control>("fraButton", i).Visible());
}

TEST_F(SwitchTest, ApplicationVisibleShowsAndHidesTheWindow) {
    Open(13);
    Application application;
    struct Step {
        bool Value;
        bool Ending;
        bool Shown;
    };
    // While not ending, Visible hides or shows the window. While gblnEnding is set, the window is
    // first shown modeless, and Visible, False or True, leaves it shown.
    const Step steps[] = {{false, false, false}, {false, false, false}, {true, false, true},
                          {true, false, true},   {false, true, true},   {true, true, true}};
    for (const auto& step : steps) {
        decl::gblnEnding = step.Ending;
        if (step.Ending) window->Show(forms::FormShow::Modeless);
        application.Let("Visible", runtime::Variant(step.Value));
        EXPECT_EQ(window->Visible(), step.Shown);
    }
    // gblnEnding is shared global state and is reset so later tests start with it clear.
    decl::gblnEnding = false;
}

TEST_F(SwitchTest, StandaloneShowsThePagesLocked) {
    // "/S" starts the program without a device: every text, combo, check and option control is
    // disabled, the function list is empty and no configuration object exists.
    M_PlugIn::Main("TorvaSwitch/S");
    window = switch_plugin::MainWindow();
    ASSERT_TRUE(window->IsLoaded());
    for (const char* array : {"TextBox", "ComboBox", "CheckBox", "OptionButton"}) {
        for (auto* control : window->ControlArray(array)) {
            EXPECT_FALSE(control->Enabled()) << array << " " << control->Index();
        }
    }
    EXPECT_EQ(window->Item<forms::ComboBox>("ComboBox", 0).ListCount(), 0);
    EXPECT_FALSE(decl::gobjConfiguration);
}

}  // namespace
