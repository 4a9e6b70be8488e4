/*
 * Fixture for the monitor point tests. It sets up a temporary home, scripted UI, a manual clock
 * and a log form with only a log box. It also builds the network of monitor.lnsnet with Lamp1 and
 * Lamp2, its INI file, and a cMonitorPoints collection bound to the server. The collection's
 * NvUpdate and CommunicationFailed callbacks append text to events, so tests can compare what was
 * raised and in what order. RunLoopFor moves the clock and the event loop forward together in 50
 * ms steps.
 */
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "framework/host/M_Controls_LogLines.h"
#include "framework/host/M_Resources.h"
#include "framework/host/cMonitorPoints.h"
#include "libs/inifile/vq_inifil.h"
#include "platform/forms/event_loop.h"
#include "platform/forms/form.h"
#include "platform/forms/log_box.h"
#include "platform/forms/scripted_ui.h"
#include "platform/lns/description.h"
#include "platform/lns/lns.h"
#include "platform/lns/simulation.h"
#include "platform/lns/tests/network_fixture.h"
#include "platform/lns/type_catalog.h"
#include "platform/runtime/clock.h"
#include "platform/testing/temp_home.h"

namespace monitor_testing {

using namespace std::chrono_literals;

inline std::string ReadData(const std::string& name) {
    std::ifstream in(testing_support::SourceDir() / "data" / name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class LogForm : public forms::Form {
public:
    LogForm() : Form("frmLog") {}
    void CreateControls() override { box = Add<forms::LogBox>("VqLogBox"); }
    std::shared_ptr<forms::LogBox> box;
};

// The network of data/monitor.lnsnet, its INI, a log box and a collection bound to the server;
// the events it raised are recorded in order.
class MonitorPointsTest : public ::testing::Test {
protected:
    // Kept exactly as written, trailing space included.
    static constexpr const char* kSection = "TORVA Dimmer NVs 1.0 ";

    void SetUp() override {
        setenv("TORVA_HOME", home.path().c_str(), 1);
        forms::SetUi(std::make_shared<forms::ScriptedUi>());
        clock = std::make_shared<runtime::ManualClock>();
        runtime::SetClock(clock);
        M_Resources::SetStringTables({&M_Resources::HostTexts()});
        log_form = std::make_shared<LogForm>();
        forms::Load(*log_form);
        // Only the form and its log box are targets; the logger window and the button line are
        // left empty.
        M_Controls::SetLogTargets({log_form, log_form->box, {}, {}});

        server = lns::ObjectServer::Create();
        server->Open();
        lns::CreateNetwork(*server, "Net", lns::ParseDescription(ReadData("monitor.lnsnet")));
        auto site = server->Networks()->Item("Net")->Systems()->Item(1)->Subsystems()->Item("Site");
        lamp1 = site->AppDevices()->Item("Lamp1");
        lamp2 = site->AppDevices()->Item("Lamp2");
        ini.IniFilename((testing_support::SourceDir() / "data" / "monitor.ini").string());
        // The resource catalog runs for the whole test and is stopped in TearDown.
        lns::RunResourceCatalog();

        points = cMonitorPoints::Create();
        // The collection is bound to the server before its callbacks are set.
        points->ObjectServer(server);
        points->NvUpdate = [this](const std::string& name, const std::string& value) {
            events.push_back("NvUpdate " + name + "=" + value);
        };
        points->CommunicationFailed = [this](cMonitorPoint& point) {
            events.push_back("CommunicationFailed " + point.Name());
        };
    }
    void TearDown() override {
        // The collection is released first, before the catalog stops and the forms it may log to
        // are reset.
        points.reset();
        lns::StopResourceCatalog();
        M_Controls::ResetLogLines();
        M_Resources::ResetResources();
        forms::ResetEventLoop();
        forms::ResetForms();
        runtime::SetClock(nullptr);
        forms::SetUi(nullptr);
    }

    std::shared_ptr<lns::LonMarkObject> Lamp(const std::shared_ptr<lns::AppDevice>& device) {
        return device->Interface()->LonMarkObjects()->Item("Lamp");
    }
    std::shared_ptr<lns::NetworkVariable> Nv(const std::shared_ptr<lns::AppDevice>& device, const std::string& name) {
        return Lamp(device)->NetworkVariables()->Item(name);
    }
    std::vector<std::pair<std::string, forms::Color>> LogLines() const {
        std::vector<std::pair<std::string, forms::Color>> lines;
        for (const auto& line : log_form->box->Lines()) lines.emplace_back(line.Text, line.LineColor);
        return lines;
    }
    // The event loop runs while the clock moves on by `span`, in steps of 50 ms.
    void RunLoopFor(std::chrono::milliseconds span) {
        // A span that is not a multiple of 50 ms is rounded up: 120 ms runs three steps and moves
        // the clock by 150 ms.
        for (auto left = span; left > 0ms; left -= 50ms) {
            clock->Advance(50ms);
            // The clock moves before DoEvents, so each pass of the loop sees the new time.
            forms::DoEvents();
        }
    }

    testing_support::TempDir home;
    std::shared_ptr<runtime::ManualClock> clock;
    std::shared_ptr<LogForm> log_form;
    std::shared_ptr<lns::ObjectServer> server;
    std::shared_ptr<lns::AppDevice> lamp1, lamp2;
    VQ_IniFil ini;
    std::shared_ptr<cMonitorPoints> points;
    std::vector<std::string> events;
};

}  // namespace monitor_testing
