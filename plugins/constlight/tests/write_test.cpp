// Writing the controller's set: what each mode and group count sends, the bytes every write
// fixes, the thresholds lifted before a write, a write the device refuses, and the copy to other
// controllers with their mode records.
#include <map>
#include <string>
#include <vector>

#include "framework/window/testing/ScriptedUser.h"
#include "libs/utilities/MultiDeviceWindow.h"
#include "platform/forms/list_view.h"
#include "plugins/constlight/ConstLightConfiguration.h"
#include "constlight_fixture.h"

namespace {

namespace decl = M_PlugIn_Declarations;

const char* const kSelected[] = {"LuxHystHigh", "LuxHystHigh2", "LuxSetpoint2", "SecondOffset",
                                 "Step",        "MaxOut",       "MinDeltaLevel"};

TEST_F(ConstLightTest, EachModeAndGroupCountWritesItsOwnProperties) {
    // New values for the parameters whose writing depends on mode and groups: thresholds well
    // above both setpoints (600 and 400), so no rule moves them.
    const std::map<std::string, float> edits = {{"LuxHystHigh", 2000}, {"LuxHystHigh2", 1500}, {"LuxSetpoint2", 450},
                                                {"SecondOffset", 30},  {"Step", 3},            {"MaxOut", 95},
                                                {"MinDeltaLevel", 4}};
    struct Row {
        int32_t Mode, Groups;
        std::vector<std::string> Written;
    } rows[] = {
        {1, 1, {"Step", "MaxOut", "MinDeltaLevel"}},
        {1, 2, {"LuxSetpoint2", "SecondOffset", "Step", "MaxOut", "MinDeltaLevel"}},
        {0, 1, {"LuxHystHigh"}},
        {0, 2, {"LuxHystHigh", "LuxHystHigh2", "LuxSetpoint2"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE("mode " + std::to_string(row.Mode) + ", groups " + std::to_string(row.Groups));
        // Every write sets the setting and rotation bytes to 0 and the state byte to 1.
        Set("ConstLight 2", "PowerUpState", "1\t5\t6\t7");
        Set("ConstLight 2", "PrimeVal", "120\t0");
        std::map<std::string, std::string> before;
        for (const char* name : kSelected) before[name] = Get("ConstLight 2", name);
        Restart();
        Open("ConstLight 2");
        Choose(2, row.Groups);
        Choose(0, row.Mode);
        // Set as code sets them (a parameter file, say): the layout's other boxes stay as they are.
        window->mblnNoEvents = true;
        for (const auto& [name, value] : edits) Text(name.c_str())->SetValueCalc(value);
        window->mblnNoEvents = false;
        PressApply();
        EXPECT_TRUE(ui->MessageBoxes.empty());
        EXPECT_FALSE(decl::gblnParametersChanged);
        EXPECT_FALSE(window->VQButtonLine->ApplyEnabled());
        EXPECT_EQ(Get("ConstLight 2", "PowerUpState"), "1\t0\t0\t0");
        EXPECT_EQ(Get("ConstLight 2", "PrimeVal"), "120\t1");
        EXPECT_EQ(Get("ConstLight 2", "CtrlMode"), std::to_string(row.Mode));
        EXPECT_EQ(Get("ConstLight 2", "DiscLevels"), std::to_string(row.Groups));
        for (const char* name : kSelected) {
            const bool written = std::find(row.Written.begin(), row.Written.end(), name) != row.Written.end();
            const std::string now = Get("ConstLight 2", name, "UNSIGNED");
            const int32_t raw = static_cast<int32_t>(edits.at(name) * Text(name)->Factor());
            if (written) {
                EXPECT_EQ(now, std::to_string(raw)) << name << " should be written";
            } else {
                EXPECT_EQ(Get("ConstLight 2", name), before[name]) << name << " should not be written";
            }
        }
        // The tolerance boxes have no property: nothing of theirs reaches the device.
        for (const auto& line : window->VqLogBox->Lines()) EXPECT_EQ(line.Text.find("TXT_"), std::string::npos);
    }
}

// A switched group's threshold is written above its setpoint: lifted to setpoint + 1 unless the
// user set it higher, or to setpoint + 1 whatever it was with "reset automatic" and "set default
// value"; with "set switch-off threshold" the user's value.
TEST_F(ConstLightTest, ThresholdsAreWrittenAboveTheirSetpoints) {
    struct Case {
        const char* Threshold;  // raw bytes of LuxHystHigh on the device
        bool Reset;
        int16_t Option;  // 0 default value, 1 the user's threshold (with Reset)
        const char* Typed;
        const char* Written;
    } cases[] = {
        {"1\t194", false, 0, nullptr, "501"},  // 450
        {"2\t188", false, 0, nullptr, "700"},
        {"2\t188", true, 0, nullptr, "501"},
        {"2\t188", true, 1, "800", "800"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Threshold) + (c.Reset ? " reset " + std::to_string(c.Option) : ""));
        Set("ConstLight 2", "LuxSetpoint", "1\t244");  // 500
        Set("ConstLight 2", "DiscLevels", "1");
        Set("ConstLight 2", "CtrlMode", "1");
        Set("ConstLight 2", "LuxHystHigh", c.Threshold);
        Restart();
        Open("ConstLight 2");
        Choose(0, 0);  // the user switches the mode to switching on/off
        if (c.Reset) {
            M_Controls::ShowPage(3, *window);
            forms::user::Click(CheckBox(2));
            forms::user::Click(Option(c.Option));
        }
        if (c.Typed) TypeInto(5, c.Typed);
        PressApply();
        EXPECT_EQ(Get("ConstLight 2", "LuxHystHigh", "UNSIGNED"), c.Written);
        EXPECT_EQ(Get("ConstLight 2", "CtrlMode"), "0");
    }
}

// The device refuses one property in the middle of the set: nothing of the set is written, the
// changes stay pending, and the window can be used and written again.
TEST_F(ConstLightTest, AWriteRefusedHalfWayChangesNothing) {
    std::map<std::string, std::string> before;
    for (const char* cp : {"CtrlMode", "PowerUpState", "LuxSetpoint", "PrimeVal", "LuxSetpoint2", "SecondOffset", "Step"}) {
        before[cp] = Get("ConstLight 2", cp);
    }
    lns::InjectFault(*Device("ConstLight 2"), {lns::FaultKind::CpWrite, "LuxSetpoint2", 0});
    Open("ConstLight 2");
    TypeInto(9, "900");  // LuxSetpoint of two groups
    TypeInto(0, "420");  // LuxSetpoint2
    PressApply();
    for (const auto& [cp, value] : before) EXPECT_EQ(Get("ConstLight 2", cp), value) << cp;
    EXPECT_TRUE(decl::gblnParametersChanged);
    EXPECT_TRUE(window->VQButtonLine->ApplyEnabled());
    EXPECT_TRUE(window->Enabled());
    EXPECT_EQ(ui->MousePointer(), forms::pointer::Default);
    EXPECT_EQ(window->VQButtonLine->StatusText(), "Ready.");

    lns::ClearFaults(*Device("ConstLight 2"));
    PressApply();
    EXPECT_EQ(Get("ConstLight 2", "LuxSetpoint", "UNSIGNED"), "900");
    EXPECT_EQ(Get("ConstLight 2", "LuxSetpoint2", "UNSIGNED"), "420");
    EXPECT_FALSE(decl::gblnParametersChanged);
}

// The multi-device window as a user who chose these controllers, in this order.
class ChosenControllers : public MultiDeviceWindow {
public:
    explicit ChosenControllers(std::vector<std::string> devices) : devices_(std::move(devices)) {}

protected:
    void Search() override {
        auto floor = System->Subsystems()->Item("Building")->Subsystems()->Item(1);
        for (const auto& name : devices_) {
            auto device = floor->AppDevices()->Item(name);
            Offer(device->Interface()->LonMarkObjects()->Item(1), *device);
        }
        SearchCompleted();
        for (int32_t at = 1; at <= lvwObjects->ItemCount(); ++at) lvwObjects->Item(at).SetChecked(true);
        forms::Post([this] { cmdOK->UserClick(); });
    }

private:
    std::vector<std::string> devices_;
};

class CopyingConfiguration : public ConstLightConfiguration {
public:
    CopyingConfiguration(std::shared_ptr<ConstLightWindow> window, std::vector<std::string> targets)
        : ConstLightConfiguration(std::move(window)), targets_(std::move(targets)) {}

protected:
    std::shared_ptr<MultiDeviceWindow> CreateMultiDeviceWindow() override {
        return std::make_shared<ChosenControllers>(targets_);
    }

private:
    std::vector<std::string> targets_;
};

// A copy to three controllers of both templates, one of which refuses the write: the others
// take the set, and the mode record goes to each application-dependent target that was written,
// whatever the own template says. The own device and its pending changes stay as they were.
TEST_F(ConstLightTest, CopyingWritesTheRecordOnlyWhereTheTargetTemplateNeedsIt) {
    MakeNetwork(  // ConstLight 3 is the demo's
        "device \"ConstLight 4\" template=ConstLight subsystem=Building.Floor1 channel=Channel1 "
        "neuron=0500C5A1B2F4 subnet=1 node=43\n");
    lns::InjectFault(*Device("ConstLight 3"), {lns::FaultKind::CpWrite, "", 0});
    Open("ConstLight 2");
    auto copying = std::make_shared<CopyingConfiguration>(
        window, std::vector<std::string>{"ConstLight 1", "ConstLight 3", "ConstLight 4"});
    window->mblnNoEvents = true;
    copying->FetchCPs();
    copying->ReadSettings();
    window->mblnNoEvents = false;
    decl::gobjConfiguration = copying;
    window->SetControls();
    TypeInto(9, "700");  // pending on the own device
    window->VqLogBox->Clear();

    window->SpreadParameters();

    EXPECT_EQ(Get("ConstLight 1", "LuxSetpoint", "UNSIGNED"), "700");
    EXPECT_EQ(Get("ConstLight 1", "CtrlMode"), "1");
    EXPECT_EQ(Record("ConstLight 1"), "1");
    EXPECT_EQ(Get("ConstLight 3", "LuxSetpoint", "UNSIGNED"), "500");
    EXPECT_EQ(Record("ConstLight 3"), "none");
    EXPECT_EQ(Get("ConstLight 4", "LuxSetpoint", "UNSIGNED"), "700");
    EXPECT_EQ(Get("ConstLight 4", "DiscLevels"), "2");
    EXPECT_EQ(Record("ConstLight 4"), "none");
    EXPECT_EQ(Get("ConstLight 2", "LuxSetpoint", "UNSIGNED"), "600");
    EXPECT_EQ(Record("ConstLight 2"), "none");

    // Each target's device is logged; two red lines (the refused write, the target's failure)
    // for the target that failed, and the copy's last line names it.
    int failed = 0;
    std::vector<std::string> devices, failures;
    for (const auto& line : window->VqLogBox->Lines()) {
        failed += line.LineColor == forms::color::Red;
        if (line.Text.find("An error occurred while writing parameters.") != std::string::npos) {
            failures.push_back(devices.empty() ? "" : devices.back());
        }
        for (const char* name : {"ConstLight 1", "ConstLight 3", "ConstLight 4"}) {
            if (line.Text == std::string("    - ") + name) devices.push_back(name);
        }
    }
    EXPECT_EQ(failed, 3);
    EXPECT_EQ(failures, std::vector<std::string>{"ConstLight 3"});
    EXPECT_EQ(frame_testing::RedLines(*window).back(),
              "Objects written: 2 of 3. Failed: ConstLight 3 / Constant Light Controller.");
    EXPECT_EQ(devices, (std::vector<std::string>{"ConstLight 1", "ConstLight 3", "ConstLight 4"}));
    EXPECT_TRUE(decl::gblnParametersChanged);
    EXPECT_TRUE(window->VQButtonLine->ApplyEnabled());
    EXPECT_TRUE(window->Enabled());
    EXPECT_FALSE(decl::gobjSystem->WriteBracketOpen());
}

}  // namespace
