#include "plugins/cmdmodule/CmdModuleWindow.h"

#include <memory>

#include "framework/host/M_PlugIn_Declarations.h"
#include "framework/params/cParamTextBox.h"
#include "framework/params/cParams.h"
#include "framework/window/M_Controls_Binding.h"
#include "framework/window/page_builder.h"
#include "platform/forms/check_box.h"
#include "platform/forms/simple_controls.h"
#include "platform/forms/text_box.h"
#include "plugins/cmdmodule/CmdModuleConfiguration.h"
#include "plugins/cmdmodule/CmdModuleMonitoring.h"
#include "plugins/cmdmodule/cmdmodule_declarations.h"

namespace decl = M_PlugIn_Declarations;

namespace {

// Columns inside a page frame, in twips.
constexpr int32_t kLabelLeft = 360;
constexpr int32_t kValueLeft = 2520;
constexpr PageBuilder::Columns kColumns{.HeadingLeft = 180,
                                        .HeadingWidth = 4740,
                                        .LabelLeft = kLabelLeft,
                                        .LabelWidth = kValueLeft - kLabelLeft - 60,
                                        .ValueLeft = kValueLeft,
                                        .ValueWidth = 1860,
                                        .UnitLeft = 4440,
                                        .UnitWidth = 420};
constexpr int32_t kFrameHeight = 5400;

constexpr int32_t kConfigure = 1;
constexpr int32_t kMonitor = 3;

// The heartbeat switch and the value it guards.
constexpr int16_t kHeartbeatSwitch = 0;
constexpr const char* kMaxSendTime = "MaxSendTime";
constexpr float kDefaultHeartbeatSeconds = 60;

// The "occupied" time: "infinite" is 0, "fall back after" starts from two hours.
constexpr const char* kHoldTimeMin = "HoldTimeMin";
constexpr int16_t kInfinite = 0;
constexpr int16_t kFallBackAfter = 1;
constexpr int32_t kDefaultFallBackMinutes = 120;

// Text boxes 2 to 5 show the monitored outputs and the fan level.
bool IsMonitorBox(int16_t index) { return index >= 2 && index <= 5; }

}  // namespace

void CmdModuleWindow::CreatePages() {
    PageBuilder page(*this, kColumns);
    page.TabStrip(0, {{"KEY:0", "1010"}, {"KEY:3", "1012"}, {"KEY:2", "1011"}, {"KEY:4", "1380"}});
    page.TabStrip(1, {{"KEY:1", "1015"}});
    page.PageButtons({1001, 1002}).SetTag(runtime::Variant("1000"));
    page.Frames(5, kFrameHeight);

    // General: the occupancy commands and the "occupied" time.
    page.Heading(0, 0, 180, "1030");
    page.TwoLineLabel(8, 0, 540, "1031");
    page.Combo(0, 0, 540);
    page.TwoLineLabel(15, 0, 1080, "1032");
    page.Combo(1, 0, 1080);
    page.Heading(8, 0, 1620, "1040");
    page.Option(kInfinite, 0, 1980, "1041");
    page.Option(kFallBackAfter, 0, 2400, "1042");
    page.Input(1, 0, 2400);
    page.Unit(14, 0, 2400, "min");

    // Fan.
    page.Heading(1, 3, 180, "1045");
    page.TwoLineLabel(4, 3, 540, "1046");
    page.Combo(2, 3, 540);

    // Nv timing: the heartbeat.
    page.Heading(11, 2, 180, "1035");
    page.Check(kHeartbeatSwitch, 2, 540, "1036");
    page.Input(0, 2, 540);
    page.Unit(18, 2, 540, "s");

    // Logger: the template's log box below its heading.
    page.Heading(15, 4, 180, "1381");

    // Monitoring.
    page.Heading(12, 1, 180, "1070");
    page.Label(28, 1, 555, "1071");
    page.Output(2, 1, 555);
    page.Label(1, 1, 1020, "1072");
    page.Output(3, 1, 1020);
    page.Label(2, 1, 1485, "1073");
    page.Output(4, 1, 1485);
    page.TwoLineLabel(10, 1, 1950, "1074");
    page.Output(5, 1, 1950);
    auto hint = page.Note(30, 1, 2640, 600, "1090");
    hint->SetForeColor(forms::color::Red);
    hint->SetVisible(false);

    ConnectParameterControls({{kHeartbeatSwitch, kMaxSendTime, kDefaultHeartbeatSeconds}}, IsMonitorBox);
    for (auto* control : ControlArray("OptionButton")) {
        const int16_t index = control->Index();
        control->Click.Connect([this, index] { OptionButton_Click(index); });
    }
}

void CmdModuleWindow::InitForCommand(int32_t Mode) {
    LogPlugInStarted();
    M_Controls::SetBindingSections({M_PlugInSpecific_Declarations::kIniFileCpSection,
                                    M_PlugInSpecific_Declarations::kIniFileNvSection});
    if (Mode != kConfigure && Mode != kMonitor) return;
    const auto window = std::static_pointer_cast<frmMain>(shared_from_this());
    auto configuration = std::make_shared<CmdModuleConfiguration>(window, Mode);
    decl::gobjConfiguration = configuration;
    decl::gobjMonitoring = std::make_shared<CmdModuleMonitoring>(window);
    LoadConfiguration(*configuration, Mode == kConfigure);
}

void CmdModuleWindow::SetControls() {
    mblnNoEvents = true;
    SetValueSwitches();
    if (const auto parameters = Parameters()) {
        auto hold_time = parameters->TextBoxParameterByName(kHoldTimeMin);
        // The options tell what the module holds: for a time it never gave (not read, or no
        // property to hold it) they offer no choice and show none.
        const bool known = hold_time->Available() && !hold_time->Unread();
        for (int16_t index : {kInfinite, kFallBackAfter}) {
            auto& option = Item<forms::OptionButton>("OptionButton", index);
            option.SetEnabled(known);
            if (!known) option.SetValue(false);
        }
        if (!known) {
            hold_time->SetLockMode(LM_DISABLED_GREY_NO_VALUE);
        } else if (hold_time->Value() == 0) {
            Item<forms::OptionButton>("OptionButton", kInfinite).SetValue(true);
            hold_time->SetLockMode(LM_DISABLED_GREY_NO_VALUE);
        } else {
            Item<forms::OptionButton>("OptionButton", kFallBackAfter).SetValue(true);
            hold_time->SetLockMode(LM_UNLOCKED);
        }
    }
    mblnNoEvents = false;
    VQButtonLine->SetApplyEnabled(false);
    decl::gblnParametersChanged = false;
}

// The minutes box follows the choice; its Change marks the set changed.
void CmdModuleWindow::OptionButton_Click(int16_t Index) {
    const auto parameters = Parameters();
    if (mblnNoEvents || !parameters) return;
    auto hold_time = parameters->TextBoxParameterByName(kHoldTimeMin);
    if (Index == kInfinite) {
        hold_time->SetLockMode(LM_DISABLED_GREY_NO_VALUE);
        hold_time->SetValue(0);
    } else if (Index == kFallBackAfter) {
        hold_time->SetLockMode(LM_UNLOCKED);
        hold_time->SetValue(kDefaultFallBackMinutes);
    }
}
