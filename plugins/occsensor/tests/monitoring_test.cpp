// The Monitoring page of the occupancy sensor on the real host and frame, on the demo network:
// values another process writes reach the boxes, a silent device empties them, page changes
// switch the monitoring, the program's end switches it off.
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "framework/host/cMonitorPoints.h"
#include "framework/window/M_Controls_Binding.h"
#include "framework/window/cMonitoring.h"
#include "platform/forms/colors.h"
#include "platform/forms/simple_controls.h"
#include "platform/forms/text_box.h"
#include "platform/lns/device.h"
#include "platform/lns/lonmark_object.h"
#include "platform/lns/network_variable.h"
#include "platform/lns/simulation.h"
#include "platform/process/process.h"
#include "platform/testing/error_of.h"
#include "occsensor_fixture.h"

namespace {

namespace decl = M_PlugIn_Declarations;
using namespace std::chrono_literals;
using testing_support::ErrorOf;

constexpr int16_t kOccupancyBox = 1;
constexpr int16_t kAlarmBox = 5;

class OccMonitoringTest : public OccSensorTest {
protected:
    forms::TextBox& Box(int16_t index) const { return window->Item<forms::TextBox>("TextBox", index); }
    bool HintShown() const { return window->Item<forms::Label>("Label", 30).Visible(); }

    void ShowPage(const char* key) { window->ButtonBar->UserClickButton(window->ButtonBar->Group(1).Button(key)); }
    void ShowMonitoring() { ShowPage("1"); }
    void ShowConfiguration() { ShowPage("0"); }

    // The two boxes greyed and empty, as when monitoring is off.
    void ExpectIdle() const {
        for (int16_t index : {kOccupancyBox, kAlarmBox}) {
            SCOPED_TRACE(index);
            EXPECT_FALSE(Box(index).Enabled());
            EXPECT_EQ(Box(index).BackColor(), forms::color::ButtonFace);
            EXPECT_EQ(Box(index).Text(), "");
        }
    }
    void ExpectLive() const {
        for (int16_t index : {kOccupancyBox, kAlarmBox}) {
            SCOPED_TRACE(index);
            EXPECT_TRUE(Box(index).Enabled());
            EXPECT_EQ(Box(index).BackColor(), forms::color::WindowBackground);
        }
    }

    static std::shared_ptr<lns::NetworkVariable> Output(const char* name) {
        return Sensor()->NetworkVariables()->Item(std::string(name));
    }

    // Runs the lnsnet program in a process of its own and waits for its end.
    static int Lnsnet(const std::vector<std::string>& args) { return process::Wait(process::Start(LNSNET_PROGRAM, args)); }
    static int SetOutput(const char* name, const std::string& value) {
        return Lnsnet({"set", "Demo", "OccSensor 1", "Occupancy Sensor", name, value});
    }

    std::vector<forms::MessageBoxRequest> FailureMessages(const std::string& text) const {
        std::vector<forms::MessageBoxRequest> found;
        for (const auto& box : ui->MessageBoxes) {
            if (box.Prompt == text) found.push_back(box);
        }
        return found;
    }
};

TEST_F(OccMonitoringTest, ValuesWrittenByAnotherProcessReachTheBoxes) {
    Open(21);  // monitor mode: the Monitoring page is the first one
    ASSERT_TRUE(decl::gobjMonitoring);
    ExpectLive();
    const std::string occupancy = Box(kOccupancyBox).Text();
    const std::string alarm = Box(kAlarmBox).Text();
    EXPECT_EQ(occupancy, Output("nvoOccupancy")->Value());
    EXPECT_EQ(alarm, Output("nvoAlarm")->Value());
    EXPECT_FALSE(occupancy.empty());
    // The first looks of the server take what the outputs hold as their starting point.
    RunLoopUntil([] { return false; }, 300ms);

    ASSERT_EQ(SetOutput("nvoOccupancy", "0"), 0);
    const std::string written = Output("nvoOccupancy")->Value();
    ASSERT_NE(written, occupancy);
    EXPECT_TRUE(RunLoopUntil([&] { return Box(kOccupancyBox).Text() == written; }));
    EXPECT_EQ(Box(kAlarmBox).Text(), alarm);

    ASSERT_EQ(Lnsnet({"set", "Demo", "OccSensor 1", "Occupancy Sensor", "nvoAlarm", "1\t1", "--raw"}), 0);
    const std::string alarmed = Output("nvoAlarm")->Value();
    ASSERT_NE(alarmed, alarm);
    EXPECT_TRUE(RunLoopUntil([&] { return Box(kAlarmBox).Text() == alarmed; }));
    EXPECT_EQ(Box(kOccupancyBox).Text(), written);
    EXPECT_TRUE(ui->MessageBoxes.empty());
}

TEST_F(OccMonitoringTest, SwitchingPagesMakesThePointsOnceAndReadsFreshValues) {
    Open(13);  // configure mode starts on the Configuration page: monitoring off
    ASSERT_TRUE(decl::gobjMonitoring);
    auto points = decl::gobjMonitoring->MonitorPoints();
    EXPECT_EQ(points->Count(), 0);
    ExpectIdle();

    ShowMonitoring();
    ExpectLive();
    ASSERT_EQ(points->Count(), 2);
    auto occupancy = points->GetMonitorPointByName("nvoOccupancy");
    auto alarm = points->GetMonitorPointByName("nvoAlarm");
    for (const auto& point : {occupancy, alarm}) {
        SCOPED_TRACE(point->Name());
        EXPECT_TRUE(point->MonitoringIsActive());
        EXPECT_EQ(point->MonitoringType(), 2);
        EXPECT_EQ(point->PollInterval(), 10);
        EXPECT_TRUE(point->ReportByException());
        EXPECT_FALSE(point->NetworkVariable()->MonitoringOption());
    }
    EXPECT_EQ(Box(kOccupancyBox).Text(), Output("nvoOccupancy")->Value());

    ShowConfiguration();
    ExpectIdle();
    EXPECT_FALSE(occupancy->MonitoringIsActive());
    EXPECT_FALSE(alarm->MonitoringIsActive());

    // Changed while nobody watches: the way back reads it at once, without waiting for a poll.
    Output("nvoOccupancy")->SetValue("0");
    Output("nvoAlarm")->SetRawValue("1\t1");
    ShowMonitoring();
    ExpectLive();
    EXPECT_EQ(points->Count(), 2);
    EXPECT_EQ(points->GetMonitorPointByName("nvoOccupancy"), occupancy);
    EXPECT_TRUE(occupancy->MonitoringIsActive());
    EXPECT_EQ(Box(kOccupancyBox).Text(), Output("nvoOccupancy")->Value());
    EXPECT_EQ(Box(kAlarmBox).Text(), Output("nvoAlarm")->Value());

    // Leaving the program switches the monitoring off in the network database too.
    forms::Unload(*window);
    EXPECT_FALSE(decl::gobjMonitoring);
    EXPECT_EQ(Output("nvoOccupancy")->MonitorTag(), 0);
    EXPECT_EQ(Output("nvoAlarm")->MonitorTag(), 0);
}

TEST_F(OccMonitoringTest, ASilentDeviceEmptiesTheBoxesAndSaysSo) {
    struct Case {
        int16_t Language;
        const char* Message;
    } cases[] = {{0, "Communication with device failed."}, {1000, "Die Kommunikation zum Gerät ist gestört."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Language);
        Restart();
        lns::SetAnswering(*Sensor()->AppDevice(), true);
        StoreLanguage(c.Language);
        ui->MessageBoxes.clear();
        Open(13);
        ShowMonitoring();
        ASSERT_FALSE(Box(kOccupancyBox).Text().empty());

        ASSERT_EQ(Lnsnet({"answer", "Demo", "OccSensor 1", "no"}), 0);
        ShowConfiguration();
        // Within the time the last device test stands for, the device counts as accessible: the
        // forced reads fail, once per point, and the boxes stay live but empty.
        ShowMonitoring();
        const auto failures = FailureMessages(c.Message);
        ASSERT_EQ(failures.size(), 2u);
        EXPECT_EQ(failures[0].Style, forms::msgbox::Exclamation);
        EXPECT_EQ(failures[0].Title, forms::AppTitle());
        ExpectLive();
        EXPECT_EQ(Box(kOccupancyBox).Text(), "");
        EXPECT_EQ(Box(kAlarmBox).Text(), "");
        // The empty value that follows each failure clears the flag again.
        EXPECT_FALSE(decl::gblnCommunicationFailed);

        // Later the device is tested again, fails, and the page stays switched off.
        clock->Advance(11s);
        ShowConfiguration();
        ShowMonitoring();
        ExpectIdle();
        EXPECT_EQ(FailureMessages(c.Message).size(), 2u);
        forms::Unload(*window);
    }
}

// The polls of a page that is shown read the outputs: a device silenced meanwhile is told once,
// within two poll intervals, however many polls fail; its answer fills the page again.
TEST_F(OccMonitoringTest, ADeviceSilencedWhileWatchedIsToldOnceAndFillsThePageAgain) {
    Open(21);
    ExpectLive();
    const std::string occupancy = Box(kOccupancyBox).Text();
    const std::string alarm = Box(kAlarmBox).Text();
    ASSERT_FALSE(occupancy.empty());
    RunLoopUntil([] { return false; }, 300ms);

    ASSERT_EQ(Lnsnet({"answer", "Demo", "OccSensor 1", "no"}), 0);
    const auto told = [&] { return FailureMessages("Communication with device failed.").size(); };
    EXPECT_TRUE(RunLoopUntil([&] { return told() > 0; }, 2s));
    RunLoopUntil([] { return false; }, 3s);
    EXPECT_EQ(told(), 1u);
    ExpectIdle();
    EXPECT_TRUE(decl::gblnCommunicationFailed);

    ASSERT_EQ(Lnsnet({"answer", "Demo", "OccSensor 1", "yes"}), 0);
    EXPECT_TRUE(RunLoopUntil([&] { return Box(kOccupancyBox).Text() == occupancy && Box(kAlarmBox).Text() == alarm; },
                             2s));
    ExpectLive();
    EXPECT_FALSE(decl::gblnCommunicationFailed);
    RunLoopUntil([] { return false; }, 2s);
    EXPECT_EQ(told(), 1u);
    EXPECT_EQ(ui->MessageBoxes.size(), 1u);
}

TEST_F(OccMonitoringTest, UnwrittenEditsShowTheHint) {
    Open(13);
    ShowMonitoring();
    EXPECT_FALSE(HintShown());

    ShowConfiguration();
    Box(2).SetText("7");  // the debounce time, typed
    ASSERT_TRUE(decl::gblnParametersChanged);
    ShowMonitoring();
    EXPECT_TRUE(HintShown());

    ShowConfiguration();
    window->VQButtonLine->UserApply();
    ASSERT_FALSE(decl::gblnParametersChanged);
    ShowMonitoring();
    EXPECT_FALSE(HintShown());
}

TEST_F(OccMonitoringTest, AToolsObjectServerFeedsTheMonitoring) {
    // Before a command made the monitoring there is nothing to feed.
    EXPECT_EQ(ErrorOf([] { host::Program().SetMonitoringObjectServer(lns::ObjectServer::Create()); }),
              runtime::err::ObjectNotSet);
    EXPECT_EQ(ErrorOf([] { host::Program().SetMonitoring(true); }), runtime::err::ObjectNotSet);

    Open(21);
    auto tools = lns::ObjectServer::Create();
    tools->Open();
    auto network = tools->Networks()->Item("Demo");  // the tool has the network open
    host::Program().SetMonitoringObjectServer(tools);
    EXPECT_EQ(decl::gobjMonitoring->MonitorPoints()->ObjectServer(), tools);
    EXPECT_NE(decl::gobjObjectServer, tools);
    RunLoopUntil([] { return false; }, 300ms);

    Output("nvoOccupancy")->SetValue("0");
    const std::string written = Output("nvoOccupancy")->Value();
    EXPECT_TRUE(RunLoopUntil([&] { return Box(kOccupancyBox).Text() == written; }));
}

TEST_F(OccMonitoringTest, AnOutputTheIniDoesNotListStaysEmptyWithoutAMessage) {
    // The program's INI without the alarm output.
    const auto ini = program_dir.path() / "TorvaOccSensor.ini";
    std::string text = ReadFile(ini);
    text.erase(text.find("nvoAlarm=2\n"), std::string("nvoAlarm=2\n").size());
    std::ofstream(ini, std::ios::trunc) << text;

    Open(21);
    auto points = decl::gobjMonitoring->MonitorPoints();
    ASSERT_EQ(points->Count(), 2);
    EXPECT_FALSE(points->GetMonitorPointByName("nvoAlarm")->Available());
    ExpectLive();
    EXPECT_EQ(Box(kAlarmBox).Text(), "");
    EXPECT_EQ(Box(kOccupancyBox).Text(), Output("nvoOccupancy")->Value());
    EXPECT_TRUE(ui->MessageBoxes.empty());
}

TEST_F(OccMonitoringTest, AddMonitorPointNvFindsVariablesThroughTheIni) {
    Open(13);
    auto points = cMonitorPoints::Create();
    auto other_sensor = Sensor();  // the same object, opened on its own
    struct Case {
        const char* NvName;
        const char* Name;
        bool UseOtherObject;
        bool Found;
        const char* Registered;
    } cases[] = {
        {"nvoOccupancy", "", false, true, "nvoOccupancy"},
        {"nvoAlarm", "Alarm", false, true, "Alarm"},
        {"nvoOccupancy", "Other", true, true, "Other"},
        {"nvoMissing", "", false, false, "nvoMissing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Registered);
        std::shared_ptr<cMonitorPoint> point;
        EXPECT_EQ(M_Controls::AddMonitorPointNv(*points, c.NvName, true, point, c.Name,
                                                c.UseOtherObject ? other_sensor : nullptr),
                  c.Found);
        ASSERT_TRUE(point);
        EXPECT_EQ(points->GetMonitorPointByName(c.Registered), point);
        EXPECT_EQ(point->Available(), c.Found);
        EXPECT_EQ(point->MonitoringType(), 0);
        if (c.Found) {
            EXPECT_EQ(point->NetworkVariable()->Name(), c.NvName);
        }
    }
    // The device's own variables have no entry for this name: a point without variable.
    std::shared_ptr<cMonitorPoint> point;
    EXPECT_FALSE(M_Controls::AddMonitorPointNv(*points, "nvoLevel", false, point));
    EXPECT_FALSE(point->Available());
}

}  // namespace
