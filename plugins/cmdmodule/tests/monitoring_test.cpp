// The command module's Monitoring page on the real host and frame, on the demo network: values
// another process writes reach the boxes, the fan level follows the number of levels the set
// holds, a silent device empties the boxes and says so once.
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "framework/host/cMonitorPoints.h"
#include "framework/window/cMonitoring.h"
#include "platform/forms/colors.h"
#include "platform/forms/simple_controls.h"
#include "platform/forms/ui_services.h"
#include "platform/lns/simulation.h"
#include "platform/process/process.h"
#include "cmdmodule_fixture.h"

namespace {

namespace decl = M_PlugIn_Declarations;
using namespace std::chrono_literals;

constexpr int16_t kModeBox = 2;
constexpr int16_t kOccupancyBox = 3;
constexpr int16_t kFanBox = 4;
constexpr int16_t kLevelBox = 5;
constexpr int16_t kMonitorBoxes[] = {kModeBox, kOccupancyBox, kFanBox, kLevelBox};

class CmdModuleMonitoringTest : public CmdModuleTest {
protected:
    void ShowPage(const char* key) { window->ButtonBar->UserClickButton(window->ButtonBar->Group(1).Button(key)); }
    void ShowMonitoring() { ShowPage("1"); }
    void ShowConfiguration() { ShowPage("0"); }

    static std::shared_ptr<lns::NetworkVariable> Output(const char* name) {
        return Module()->NetworkVariables()->Item(std::string(name));
    }
    // lnsnet in a process of its own.
    static int Lnsnet(const std::vector<std::string>& args) { return process::Wait(process::Start(LNSNET_PROGRAM, args)); }

    // Every monitor box live (or idle: greyed and empty).
    void ExpectBoxes(bool live) const {
        for (int16_t index : kMonitorBoxes) {
            SCOPED_TRACE(index);
            EXPECT_EQ(Box(index).Enabled(), live);
            EXPECT_EQ(Box(index).BackColor(), live ? forms::color::WindowBackground : forms::color::ButtonFace);
            if (!live) {
                EXPECT_EQ(Box(index).Text(), "");
            }
        }
    }

    size_t FailureMessages() const {
        size_t count = 0;
        for (const auto& box : ui->MessageBoxes) count += box.Prompt == "Communication with device failed." ? 1 : 0;
        return count;
    }
};

TEST_F(CmdModuleMonitoringTest, MonitorModeShowsTheOutputsAtOnce) {
    Open(21);
    ExpectBoxes(true);
    EXPECT_EQ(Box(kModeBox).Text(), Output("nvoCmManOccCmd")->Value());
    EXPECT_EQ(Box(kOccupancyBox).Text(), Output("nvoCmOccSensor")->Value());
    EXPECT_EQ(Box(kFanBox).Text(), "49.5 1");
    EXPECT_EQ(Box(kLevelBox).Text(), "2");
    auto points = decl::gobjMonitoring->MonitorPoints();
    ASSERT_EQ(points->Count(), 3);
    for (const char* name : {"nvoCmOccSensor", "nvoCmManOccCmd", "nvoCmFanSpeed"}) {
        SCOPED_TRACE(name);
        auto point = points->GetMonitorPointByName(name);
        EXPECT_TRUE(point->MonitoringIsActive());
        EXPECT_TRUE(point->ReportByException());
        EXPECT_EQ(point->MonitoringType(), 2);
        EXPECT_EQ(point->PollInterval(), 10);
    }
    ASSERT_EQ(Lnsnet({"set", "Demo", kModule, "Command Module", "nvoCmManOccCmd", "3"}), 0);
    const std::string written = Output("nvoCmManOccCmd")->Value();
    EXPECT_TRUE(RunLoopUntil([&] { return Box(kModeBox).Text() == written; }));
    EXPECT_TRUE(ui->MessageBoxes.empty());
}

// Each row with the number of levels chosen on the Fan page, not written, and the fan output
// set by lnsnet in another process.
TEST_F(CmdModuleMonitoringTest, TheFanLevelOfEveryOutputSetByAnotherProcess) {
    const struct {
        int32_t Levels;
        const char* Output;
        const char* Level;
    } rows[] = {
        {1, "0.0 0", "0"},   {1, "0.5 1", "1"},  {1, "100.0 1", "1"}, {2, "50.0 1", "1"},  {2, "50.5 1", "2"},
        {2, "100.0 1", "2"}, {3, "33.0 1", "1"}, {3, "33.5 1", "2"},  {3, "66.0 1", "2"},  {3, "66.5 1", "3"},
        {3, "99.0 1", "3"},  {3, "99.5 1", "3"}, {3, "100.0 1", "3"}, {2, "0.0 -1", "auto"},
    };
    Open(13);
    ShowMonitoring();
    RunLoopUntil([] { return false; }, 300ms);
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.Levels) + " levels, " + row.Output);
        Choose(Combo(2), row.Levels);
        ASSERT_EQ(Lnsnet({"set", "Demo", kModule, "Command Module", "nvoCmFanSpeed", row.Output}), 0);
        ASSERT_TRUE(RunLoopUntil([&] { return Box(kFanBox).Text() == row.Output; }));
        EXPECT_EQ(Box(kLevelBox).Text(), row.Level);
    }
    EXPECT_EQ(DeviceBytes("DiscLevels"), "3") << "the levels chosen were not written";
}

TEST_F(CmdModuleMonitoringTest, NoLevelForLevelsThatGiveNoStep) {
    Open(13);
    ShowMonitoring();
    auto levels = window->Parameters()->ComboBoxParameterByName("DiscLevels");
    const char* output = "20.0 1";
    for (int32_t count : {0, 201, 2}) {
        SCOPED_TRACE(count);
        levels->SetValue(count);
        Output("nvoCmFanSpeed")->SetValue(output);
        ASSERT_TRUE(RunLoopUntil([&] { return Box(kFanBox).Text() == output; }));
        EXPECT_EQ(Box(kLevelBox).Text(), count == 2 ? "1" : "");
        output = count == 0 ? "30.0 1" : "40.0 1";
    }
    // A template without the fan levels: the output is shown, no level.
    Restart();
    Open(21, kOnOffModule);
    EXPECT_EQ(Box(kFanBox).Text(), "100.0 1");
    EXPECT_EQ(Box(kLevelBox).Text(), "");
}

TEST_F(CmdModuleMonitoringTest, LeavingThePageEmptiesTheBoxesAndComingBackReadsAtOnce) {
    Open(13);
    ExpectBoxes(false);
    ShowMonitoring();
    ExpectBoxes(true);
    ShowConfiguration();
    ExpectBoxes(false);
    Output("nvoCmFanSpeed")->SetValue("100.0 1");
    ShowMonitoring();
    EXPECT_EQ(Box(kFanBox).Text(), "100.0 1");
    EXPECT_EQ(Box(kLevelBox).Text(), "3");
}

TEST_F(CmdModuleMonitoringTest, ASilentDeviceEmptiesTheBoxesAndSaysSoOnce) {
    Open(13);
    ShowMonitoring();
    ASSERT_FALSE(Box(kLevelBox).Text().empty());
    ASSERT_EQ(Lnsnet({"answer", "Demo", kModule, "no"}), 0);
    ShowConfiguration();
    // Within the time the last device test stands for, the device still counts as accessible:
    // the forced reads fail.
    ShowMonitoring();
    EXPECT_EQ(FailureMessages(), 1u);
    for (int16_t index : kMonitorBoxes) EXPECT_EQ(Box(index).Text(), "") << index;
    const auto& message = ui->MessageBoxes.back();
    EXPECT_EQ(message.Style, forms::msgbox::Exclamation);
    EXPECT_EQ(message.Title, forms::AppTitle());

    // Later the device is tested again and fails: the page stays switched off, no new message.
    clock->Advance(11s);
    ShowConfiguration();
    ShowMonitoring();
    ExpectBoxes(false);
    EXPECT_EQ(FailureMessages(), 1u);
}

}  // namespace
