// The controlling page: which outputs are watched for a standard function, the LEDs and input
// buttons, the input simulation and what a failing device shows.
#include <chrono>
#include <string>
#include <vector>

#include "framework/host/cMonitorPoints.h"
#include "framework/window/M_Controls_Binding.h"
#include "framework/params/cParamTextBox.h"
#include "framework/params/cParams.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/simple_controls.h"
#include "platform/forms/text_box.h"
#include "platform/forms/user_input.h"
#include "platform/lns/device.h"
#include "platform/lns/lonmark_object.h"
#include "platform/lns/network_variable.h"
#include "platform/lns/simulation.h"
#include "plugins/switch/SwitchMonitoring.h"
#include "switch_fixture.h"

namespace {

namespace decl = M_PlugIn_Declarations;

// The outputs in the order of each case's Watched vector; kOutputs[k] shows in TextBox 9 + k, so
// boxes 9 to 12 hold switch, setting, occupancy and scene.
constexpr const char* kOutputs[] = {"nvoSwSwitch", "nvoSwSetting", "nvoSwOccupancy", "nvoSwScene"};
// LED fill colours as the tests read them: grey for an input that is not monitored or lies beyond
// the device, bright green for an input reported active, dark green for a monitored input that is
// not active.
constexpr forms::Color kGrey = 0x808080, kGreen = 0x00FF00, kDarkGreen = 0x008000;

// Helpers reach the page's controls by control-array name and index, and the monitor points
// through the global monitoring object, so each test reads what the page shows.
class SwitchMonitoringTest : public SwitchTest {
protected:
    cMonitorPoints& Points() const { return *decl::gobjMonitoring->MonitorPoints(); }
    forms::ComboBox& Combo(int16_t i) const { return window->Item<forms::ComboBox>("ComboBox", i); }
    forms::CommandButton& Button(int16_t i) const { return window->Item<forms::CommandButton>("cmdButton", i); }
    forms::Color Led(int16_t i) const { return window->Item<forms::Shape>("shpButton", i).FillColor(); }
    forms::TextBox& Box(int16_t i) const { return window->Item<forms::TextBox>("TextBox", i); }

    // Selects the entry with that item data quietly; none when the list has no such entry.
    void Choose(int16_t combo, int32_t item_data) const {
        // With mblnNoEvents set, changing the list does not run the page's change handling, so
        // only the selection moves; it is cleared afterwards, or later picks would stay silent
        // too.
        window->mblnNoEvents = true;
        auto& list = Combo(combo);
        // Clearing the selection first means an item data the list lacks, such as kNoItemData,
        // leaves nothing selected.
        list.SetListIndex(-1);
        for (int32_t i = 0; i < list.ListCount(); ++i) {
            // The loop does not stop at a match, so if two entries shared the data the later one
            // would stay selected.
            if (list.ItemData(i) == item_data) list.SetListIndex(i);
        }
        window->mblnNoEvents = false;
    }
    // Enabled states of the eight input buttons, cmdButton 0 to 7, in index order.
    std::vector<bool> Enabled() const {
        std::vector<bool> out;
        for (int16_t i = 0; i < 8; ++i) out.push_back(Button(i).Enabled());
        return out;
    }
    // The value the input simulation writes, the input number and its state split by a tab, e.g.
    // "5\t1" while cmdButton 4 is held.
    std::string InputControl() const { return Points().GetMonitorPointByName("nviIOControl")->Value(); }
};

TEST_F(SwitchMonitoringTest, TheStandardFunctionDecidesWhichOutputsAreWatched) {
    Open(13);
    // Watched follows kOutputs; SceneAvailable toggles the SceneNumber setting before the function
    // is chosen.
    struct Case {
        int32_t Function;
        bool SceneAvailable;
        std::vector<bool> Watched;
    };
    // Function 0 watches switch, setting and occupancy; 9 only the setting; 11 only the scene, and
    // nothing once SceneNumber is unavailable; 13 all four, or all but the scene; no function
    // watches nothing.
    const Case cases[] = {
        {0, true, {true, true, true, false}},
        {9, true, {false, true, false, false}},
        {11, true, {false, false, false, true}},
        {11, false, {false, false, false, false}},
        {13, true, {true, true, true, true}},
        {13, false, {true, true, true, false}},
        {M_Controls::kNoItemData, true, {false, false, false, false}},
    };
    auto scene = Configuration().Parameters()->TextBoxParameterByName("SceneNumber");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Function);
        scene->SetAvailable(c.SceneAvailable);
        Choose(0, c.Function);
        // Monitoring starts after each choice and stops at the end of the case, so every case
        // computes its watched set afresh when monitoring starts.
        decl::gobjMonitoring->SetMonitoring(true);
        for (int16_t k = 0; k < 4; ++k) {
            EXPECT_EQ(Points().GetMonitorPointByName(kOutputs[k])->MonitoringIsActive(), c.Watched[k]) << kOutputs[k];
            EXPECT_EQ(Box(static_cast<int16_t>(9 + k)).Enabled(), c.Watched[k]) << kOutputs[k];
        }
        decl::gobjMonitoring->SetMonitoring(false);
    }
}

TEST_F(SwitchMonitoringTest, InputButtonsFollowTheAssignedInputsAndLedsTheMonitor) {
    Open(13);
    struct Case {
        int32_t First, Second;
        std::vector<bool> Enabled;
    };
    // Item data picks inputs: {3, 4} enables buttons 2 and 3, {1, 8} buttons 0 and 7, and no first
    // input with 2 enables only button 1.
    const Case cases[] = {
        {3, 4, {false, false, true, true, false, false, false, false}},
        {1, 8, {true, false, false, false, false, false, false, true}},
        {M_Controls::kNoItemData, 2, {false, true, false, false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        Choose(1, c.First);
        Choose(2, c.Second);
        decl::gobjMonitoring->SetMonitoring(true);
        EXPECT_EQ(Enabled(), c.Enabled) << c.First << "/" << c.Second;
        EXPECT_TRUE(Points().GetMonitorPointByName("nvoIOMonitor")->MonitoringIsActive());
        decl::gobjMonitoring->SetMonitoring(false);
    }

    decl::gobjMonitoring->SetMonitoring(true);
    struct Update {
        const char* Value;
        int16_t Lit;  // the one input shown active
    };
    // The first byte maps its top bit to input 0 down to its low bit for input 7: 128 lights input
    // 0 and 1 lights input 7; "0\t128" lights none of the eight.
    for (const Update& u : {Update{"128\t0", 0}, Update{"1\t0", 7}, Update{"0\t128", -1}}) {
        Points().NvUpdate("nvoIOMonitor", u.Value);
        for (int16_t i = 0; i < 8; ++i) EXPECT_EQ(Led(i), i == u.Lit ? kGreen : kDarkGreen) << u.Value << " " << i;
    }
    // An output update shows in its box as the text it came with, here TextBox 10 for
    // nvoSwSetting.
    Points().NvUpdate("nvoSwSetting", "50.0 1");
    EXPECT_EQ(Box(10).Text(), "50.0 1");

    // Leaving the page: all off, grey and empty.
    window->ButtonBar_ButtonClick(window->ButtonBar->Group(1).Button(1));
    // The button-bar click leaves the controlling page, which must stop the monitor point, grey
    // the LEDs, disable the buttons and empty and disable boxes 9 to 12.
    EXPECT_FALSE(Points().GetMonitorPointByName("nvoIOMonitor")->MonitoringIsActive());
    for (int16_t i = 0; i < 8; ++i) {
        EXPECT_EQ(Led(i), kGrey);
        EXPECT_FALSE(Button(i).Enabled());
    }
    for (int16_t box = 9; box <= 12; ++box) {
        EXPECT_EQ(Box(box).Text(), "");
        EXPECT_FALSE(Box(box).Enabled());
    }
}

TEST_F(SwitchMonitoringTest, InputsBeyondTheDeviceAreLeftAlone) {
    // The two-button device has four inputs; with every bit set only LEDs 0 to 3 light, and the
    // buttons past them stay disabled.
    Open(13, kTwoButton);
    ASSERT_EQ(Configuration().SwitchCount(), 4);
    decl::gobjMonitoring->SetMonitoring(true);
    Points().NvUpdate("nvoIOMonitor", "255\t255");
    for (int16_t i = 0; i < 8; ++i) {
        EXPECT_EQ(Led(i), i < 4 ? kGreen : kGrey) << i;
        if (i >= 4) {
            EXPECT_FALSE(Button(i).Enabled()) << i;
        }
    }
}

TEST_F(SwitchMonitoringTest, ButtonsSimulateTheInputByMouseAndByKey) {
    Open(22);
    // cmdButton 4 stands for input 5, so its press and release write "5\t1" and "5\t0".
    auto& button = Button(4);
    // Enabled directly so the test does not depend on which inputs are assigned.
    button.SetEnabled(true);
    ASSERT_TRUE(forms::user::MouseDown(button, forms::user::mouse_button::Right, 0, 10, 10));
    EXPECT_EQ(InputControl(), "5\t1");
    forms::user::MouseUp(button, forms::user::mouse_button::Right, 0, 10, 10);
    EXPECT_EQ(InputControl(), "5\t0");
    ASSERT_TRUE(forms::user::Focus(button));
    // Key code 32 is the space bar; with the button focused it presses and releases like the
    // mouse.
    forms::user::KeyDown(*window, 32);
    EXPECT_EQ(InputControl(), "5\t1");
    forms::user::KeyUp(*window, 32);
    EXPECT_EQ(InputControl(), "5\t0");
}

// The outputs show in their type's own form, and a device silenced while they are watched is
// told once, its boxes greyed and empty, until its answer fills them again.
TEST_F(SwitchMonitoringTest, ASilencedDeviceIsToldOnceAndItsOutputsComeBackTyped) {
    // The raw value is set on the device before the page opens, so the first read shows it in the
    // switch type's form: "200\t1" shows as "100.0 1".
    auto output = Device("Switch 1")->Interface()->LonMarkObjects()->Item(1)->NetworkVariables()->Item("nvoSwSwitch");
    output->SetRawValue("200\t1");
    Open(13);
    Choose(0, 0);
    ui->MessageBoxes.clear();
    decl::gobjMonitoring->SetMonitoring(true);
    EXPECT_EQ(Box(9).Text(), "100.0 1");
    // A condition that is never true just runs the loop for 300 ms; no message may appear while
    // the device answers.
    RunLoopUntil([] { return false; }, std::chrono::milliseconds(300));
    ASSERT_TRUE(ui->MessageBoxes.empty());

    lns::SetAnswering(*Device("Switch 1"), false);
    // The silenced device must be reported within 2 s; the further 3 s wait proves the message is
    // not repeated while it stays silent.
    EXPECT_TRUE(RunLoopUntil([&] { return !ui->MessageBoxes.empty(); }, std::chrono::milliseconds(2000)));
    RunLoopUntil([] { return false; }, std::chrono::milliseconds(3000));
    ASSERT_EQ(ui->MessageBoxes.size(), 1u);
    EXPECT_EQ(ui->MessageBoxes[0].Prompt, "Communication with device failed.");
    for (int16_t box = 9; box <= 11; ++box) {
        SCOPED_TRACE(box);
        EXPECT_FALSE(Box(box).Enabled());
        EXPECT_EQ(Box(box).Text(), "");
    }

    lns::SetAnswering(*Device("Switch 1"), true);
    // When the device answers again the boxes refill and re-enable without a second message.
    EXPECT_TRUE(RunLoopUntil([&] { return Box(9).Text() == "100.0 1"; }, std::chrono::milliseconds(2000)));
    EXPECT_TRUE(RunLoopUntil([&] { return !Box(10).Text().empty() && !Box(11).Text().empty(); },
                             std::chrono::milliseconds(2000)));
    for (int16_t box = 9; box <= 11; ++box) EXPECT_TRUE(Box(box).Enabled()) << box;
    EXPECT_EQ(ui->MessageBoxes.size(), 1u);
}

TEST_F(SwitchMonitoringTest, FailingPointsEmptyTheBoxesAndTellOncePerPage) {
    Open(13);
    decl::gobjMonitoring->SetMonitoring(true);
    Points().NvUpdate("nvoSwSwitch", "100.0 1");
    ui->MessageBoxes.clear();
    for (const char* name : {"nvoSwSwitch", "nvoSwSetting"}) {
        // Two points failing one after the other still give a single message for the page.
        Points().CommunicationFailed(*Points().GetMonitorPointByName(name));
    }
    EXPECT_EQ(Box(9).Text(), "");
    ASSERT_EQ(ui->MessageBoxes.size(), 1u);
    EXPECT_EQ(ui->MessageBoxes[0].Prompt, "Communication with device failed.");
    EXPECT_EQ(ui->MessageBoxes[0].Icon(), forms::msgbox::Exclamation);
    decl::gobjMonitoring->SetMonitoring(false);
    // Stopping and restarting monitoring begins a new session, so the next failure is told again.
    decl::gobjMonitoring->SetMonitoring(true);
    Points().CommunicationFailed(*Points().GetMonitorPointByName("nvoSwSwitch"));
    EXPECT_EQ(ui->MessageBoxes.size(), 2u);
}

}  // namespace
