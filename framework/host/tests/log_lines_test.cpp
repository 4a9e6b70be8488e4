/*
 * Tests the lines the host writes to the log box and the logger window, and the button line's
 * status text, all reached through the targets given to SetLogTargets. A manual clock fixed at
 * 14:03:12 makes the time prefixes predictable, and a change hook counts how often the form is
 * repainted. DevicePathTest adds a network of three lamps to check how device paths are grouped
 * into blocks by the pause between calls.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

#include "framework/host/M_Controls_LogLines.h"
#include "framework/host/M_Resources.h"
#include "framework/host/testing/log_form.h"
#include "platform/forms/button_line.h"
#include "platform/forms/form.h"
#include "platform/forms/log_box.h"
#include "platform/forms/scripted_ui.h"
#include "platform/lns/description.h"
#include "platform/lns/lns.h"
#include "platform/runtime/clock.h"
#include "platform/testing/temp_home.h"

namespace {

using namespace std::chrono_literals;

using host_testing::LogForm;

class LogLinesTest : public ::testing::Test {
protected:
    void SetUp() override {
        forms::SetUi(std::make_shared<forms::ScriptedUi>());
        // The fixed start time gives the prefix "14:03:12 - " in the log box and "14:03:12 :" in
        // the logger window.
        clock = std::make_shared<runtime::ManualClock>(runtime::DateTime{2026, 3, 4, 14, 3, 12, 0});
        runtime::SetClock(clock);
        // The host string tables must be set before any line that takes its text from the
        // resources, such as the header written by LogCpNamesToWrite.
        M_Resources::SetStringTables({&M_Resources::HostTexts()});
        form = std::make_shared<LogForm>();
        forms::Load(*form);
        // Each change of the "Refresh" property counts as one repaint of the form.
        form->AddChangeHook([this](forms::Control&, std::string_view property) {
            if (property == "Refresh") ++repaints;
        });
        // The four targets are the form, its log box, its logger window and its button line.
        M_Controls::SetLogTargets({form, form->box, form->logger, form->line});
    }
    void TearDown() override {
        M_Controls::ResetLogLines();
        M_Resources::ResetResources();
        forms::ResetForms();
        runtime::SetClock(nullptr);
        forms::SetUi(nullptr);
    }

    std::vector<std::pair<std::string, forms::Color>> Lines() const {
        std::vector<std::pair<std::string, forms::Color>> lines;
        for (const auto& line : form->box->Lines()) lines.emplace_back(line.Text, line.LineColor);
        return lines;
    }

    std::shared_ptr<runtime::ManualClock> clock;
    std::shared_ptr<LogForm> form;
    int repaints = 0;
};

TEST_F(LogLinesTest, ColoursAreDarkenedAndOnlyRedRaisesTheFlag) {
    struct Case {
        forms::Color Given, Shown;
        bool ShowLogger;
    } cases[] = {
        {255, 255, true},
        {65280, 0x8000, false},
        {0xFF0000, 0xC00000, false},
        {0, 0, false},
        {0x123456, 0x123456, false},
    };
    for (const auto& c : cases) {
        M_Controls::gblnShowLogger = false;
        form->box->Clear();
        M_Controls::WriteToLogBox("line", c.Given, true, false, 0);
        ASSERT_EQ(form->box->Lines().size(), 1u);
        EXPECT_EQ(form->box->Lines()[0].LineColor, c.Shown) << c.Given;
        EXPECT_TRUE(form->box->Lines()[0].Flag);
        EXPECT_EQ(M_Controls::gblnShowLogger, c.ShowLogger) << c.Given;
    }
    EXPECT_EQ(repaints, 5);  // the window is repainted after every line
}

TEST_F(LogLinesTest, TimeAndBlankLines) {
    // The fourth argument adds the time prefix, the third sets the line's flag, and the fifth adds
    // that many empty lines after the text. Here that makes 1 + 1 + 2 + 1, five lines in all.
    M_Controls::WriteToLogBox("Plug-in started", 0, true, true, 0);
    M_Controls::WriteToLogBox("Reading completed", 0, false, false, 2);
    M_Controls::WriteToLogBox("plain", 0, true, false, 0);
    auto lines = form->box->Lines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].Text, "14:03:12 - Plug-in started");
    EXPECT_EQ(lines[1].Text, "Reading completed");
    EXPECT_FALSE(lines[1].Flag);
    EXPECT_EQ(lines[2].Text, "");
    EXPECT_EQ(lines[3].Text, "");
    EXPECT_EQ(lines[4].Text, "plain");
}

TEST_F(LogLinesTest, LoggerWindowLinesCarryTheTimeAndNeverRaiseTheFlag) {
    // The logger window keeps colour 255 as given and, unlike the log box, does not set
    // gblnShowLogger; nothing reaches the log box.
    M_Controls::WriteToLogger("Plug-in started", 255);
    ASSERT_EQ(form->logger->Lines().size(), 1u);
    EXPECT_EQ(form->logger->Lines()[0].Text, "14:03:12 :Plug-in started");
    EXPECT_EQ(form->logger->Lines()[0].LineColor, 255u);
    EXPECT_FALSE(M_Controls::gblnShowLogger);
    EXPECT_TRUE(form->box->Lines().empty());
}

TEST_F(LogLinesTest, WithoutAWindowLinesAreDroppedButRedStillCounts) {
    // Once the form is unloaded, every line and the status text are dropped and StatusText reads
    // empty. Colour 255 still sets gblnShowLogger.
    forms::Unload(*form);
    form.reset();
    M_Controls::WriteToLogBox("lost", 255, true, false, 1);
    M_Controls::WriteToLogger("lost");
    M_Controls::SetStatusText("Ready.");
    EXPECT_EQ(M_Controls::StatusText(), "");
    EXPECT_TRUE(M_Controls::gblnShowLogger);
}

TEST_F(LogLinesTest, StatusTextGoesToTheButtonLine) {
    M_Controls::SetStatusText("Ready.");
    EXPECT_EQ(form->line->StatusText(), "Ready.");
    EXPECT_EQ(M_Controls::StatusText(), "Ready.");
}

TEST_F(LogLinesTest, CpNamesToWriteInTheLanguageOfTheProgram) {
    // Offset 1000 selects the German header. Each name follows, indented, in colour 0x8000, and an
    // empty line closes the list.
    M_Resources::gintLanguageOffset = 1000;
    M_Controls::LogCpNamesToWrite({"nciSndHrtBt", "nciMinOutTm"});
    using L = std::pair<std::string, forms::Color>;
    EXPECT_EQ(Lines(), (std::vector<L>{{"  Die folgenden Parameter werden geschrieben:", 0},
                                       {"    - nciSndHrtBt", 0x8000},
                                       {"    - nciMinOutTm", 0x8000},
                                       {"", 0}}));
}

// Three devices: Lamp1 and Lamp3 in Site.Hall, Lamp2 in Site.
class DevicePathTest : public LogLinesTest {
protected:
    void SetUp() override {
        LogLinesTest::SetUp();
        setenv("TORVA_HOME", home.path().c_str(), 1);
        std::ifstream in(testing_support::SourceDir() / "data" / "devices.lnsnet");
        std::stringstream text;
        text << in.rdbuf();
        server = lns::ObjectServer::Create();
        server->Open();
        // Lamp1 and Lamp3 share the Hall subsystem of Site and Lamp2 sits in Site itself, so the
        // test has two different paths.
        lns::CreateNetwork(*server, "Net", lns::ParseDescription(text.str()));
        auto site = server->Networks()->Item("Net")->Systems()->Item(1)->Subsystems()->Item("Site");
        lamp1 = site->Subsystems()->Item("Hall")->AppDevices()->Item("Lamp1");
        lamp3 = site->Subsystems()->Item("Hall")->AppDevices()->Item("Lamp3");
        lamp2 = site->AppDevices()->Item("Lamp2");
    }
    std::shared_ptr<lns::LonMarkObject> Object(const lns::AppDevice& device, const char* name) {
        return device.Interface()->LonMarkObjects()->Item(name);
    }

    testing_support::TempDir home;
    std::shared_ptr<lns::ObjectServer> server;
    std::shared_ptr<lns::AppDevice> lamp1, lamp2, lamp3;
};

TEST_F(DevicePathTest, PathAndDeviceOnceObjectsEachTimeNewBlockAfterThePause) {
    using L = std::pair<std::string, forms::Color>;
    // The expected path lines use the path of each device's first subsystem.
    auto hall = lamp1->Subsystems()->Item(1)->Path();
    auto site = lamp2->Subsystems()->Item(1)->Path();

    // The last argument is the pause in seconds. Calls no more than 15 s apart form one block,
    // where the path and the device are written once and each object every time.
    M_Controls::LogDevicePath(*lamp1, Object(*lamp1, "Lamp").get(), true, 15);
    clock->Advance(10s);
    M_Controls::LogDevicePath(*lamp1, Object(*lamp1, "Fan").get(), true, 15);
    clock->Advance(15s);  // exactly the pause: still the same block
    // Lamp3 shares Lamp1's path and the block is still open, so only its device line is added.
    M_Controls::LogDevicePath(*lamp3, nullptr, true, 15);
    EXPECT_EQ(Lines(), (std::vector<L>{{"  - " + hall, 0x8000},
                                       {"    - Lamp1", 0},
                                       {"      - Lamp", 0xC00000},
                                       {"      - Fan", 0xC00000},
                                       {"    - Lamp3", 0}}));

    form->box->Clear();
    clock->Advance(15001ms);  // more than the pause: the path is written again
    M_Controls::LogDevicePath(*lamp3, nullptr, true, 15);
    // Lamp2 has a different path, so a new path line is written even though the block is still
    // open.
    M_Controls::LogDevicePath(*lamp2, nullptr, true, 15);
    EXPECT_EQ(Lines(), (std::vector<L>{{"  - " + hall, 0x8000},
                                       {"    - Lamp3", 0},
                                       {"  - " + site, 0x8000},
                                       {"    - Lamp2", 0}}));
}

TEST_F(DevicePathTest, TheDeviceLineTakesTheFlagOnlyWithoutAnObject) {
    M_Controls::LogDevicePath(*lamp1, nullptr, false, 15);
    M_Controls::LogDevicePath(*lamp3, Object(*lamp3, "Lamp").get(), false, 15);
    auto lines = form->box->Lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_TRUE(lines[0].Flag);   // the path line always
    EXPECT_FALSE(lines[1].Flag);  // device without an object: the caller's flag
    EXPECT_TRUE(lines[2].Flag);   // device with an object
    EXPECT_FALSE(lines[3].Flag);  // the object line: the caller's flag
}

// The pause is measured across midnight: 23:59:50 to 00:00:10 is 20 s, above the 15 s pause. The
// second call therefore repeats the path and device lines, four lines in all.
TEST_F(DevicePathTest, APauseAcrossMidnightStillCounts) {
    clock->Set({2026, 3, 4, 23, 59, 50, 0});
    M_Controls::LogDevicePath(*lamp1, nullptr, true, 15);
    clock->Advance(20s);
    M_Controls::LogDevicePath(*lamp1, nullptr, true, 15);
    EXPECT_EQ(form->box->Lines().size(), 4u);
}

}  // namespace
