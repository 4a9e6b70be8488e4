#include "plugins/occsensor/OccSensorWindow.h"

#include <string>

#include "framework/host/M_PlugIn_Declarations.h"
#include "framework/window/M_Controls_Binding.h"
#include "framework/window/page_builder.h"
#include "plugins/occsensor/OccSensorConfiguration.h"
#include "plugins/occsensor/OccSensorMonitoring.h"
#include "plugins/occsensor/occsensor_declarations.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/simple_controls.h"
#include "platform/forms/text_box.h"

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
                                        .ValueWidth = 1800,
                                        .UnitLeft = 4440,
                                        .UnitWidth = 360};
constexpr int32_t kFrameHeight = 5400;

// The resend switch and the value it guards.
constexpr int16_t kResendSwitch = 0;
constexpr const char* kMaxSendTime = "MaxSendTime";
constexpr float kDefaultResendSeconds = 60;

bool IsMonitorBox(int16_t index) { return index == 1 || index == 5; }

}  // namespace

void OccSensorWindow::CreatePages() {
    PageBuilder page(*this, kColumns);
    page.TabStrip(0, {{"KEY:0", "1010"}, {"KEY:1", "1011"}, {"KEY:3", "1012"}, {"KEY:4", "1380"}});
    page.TabStrip(1, {{"KEY:2", "1015"}});
    page.PageButtons({1001, 1002}).SetTag(runtime::Variant("1000"));
    page.Frames(5, kFrameHeight);

    // General.
    page.Heading(1, 0, 180, "1045");
    page.Label(0, 0, 540, "1046");
    page.Combo(2, 0, 540);
    page.Heading(0, 0, 1020, "1030");
    page.TwoLineLabel(8, 0, 1380, "1031");
    page.Combo(0, 0, 1380);
    page.TwoLineLabel(15, 0, 1860, "1032");
    page.Combo(1, 0, 1860);
    page.Heading(8, 0, 2400, "1040");
    page.Label(22, 0, 2775, "1041");
    page.Input(2, 0, 2775);
    page.Unit(14, 0, 2775, "s");

    // Intrusion alarm.
    page.Heading(3, 1, 180, "1050");
    page.Note(21, 1, 480, 780, "1053");
    page.Label(2, 1, 1395, "1051");
    page.Input(3, 1, 1395);
    page.Unit(1, 1, 1395, "s");
    page.Label(4, 1, 1875, "1052");
    page.Input(4, 1, 1875);

    // Monitoring.
    page.Heading(12, 2, 180, "1070");
    page.Label(28, 2, 555, "1071");
    page.Output(1, 2, 555);
    page.Label(3, 2, 1020, "1072");
    page.Output(5, 2, 1020);
    auto hint = page.Note(30, 2, 1680, 600, "1090");
    hint->SetForeColor(forms::color::Red);
    hint->SetVisible(false);

    // Nv timing.
    page.Heading(11, 3, 180, "1035");
    page.Check(kResendSwitch, 3, 540, "1036");
    page.Input(0, 3, 540);
    page.Unit(18, 3, 540, "s");

    // Logger: the template's log box below its heading.
    page.Heading(15, 4, 180, "1381");

    ConnectParameterControls({{kResendSwitch, kMaxSendTime, kDefaultResendSeconds}}, IsMonitorBox);
}

void OccSensorWindow::InitForCommand(int32_t Mode) {
    LogPlugInStarted();
    M_Controls::SetBindingSections({M_PlugInSpecific_Declarations::kIniFileCpSection,
                                    M_PlugInSpecific_Declarations::kIniFileNvSection});
    if (Mode == 1 || Mode == 3) {
        decl::gobjMonitoring =
            std::make_shared<OccSensorMonitoring>(std::static_pointer_cast<frmMain>(shared_from_this()));
    }
    if (Mode != 1) return;
    auto configuration = std::make_shared<OccSensorConfiguration>(std::static_pointer_cast<frmMain>(shared_from_this()));
    decl::gobjConfiguration = configuration;
    LoadConfiguration(*configuration, true);
}

void OccSensorWindow::FillComboBox(int16_t Index) { Item<forms::ComboBox>("ComboBox", Index); }

void OccSensorWindow::SetControls() {
    mblnNoEvents = true;
    SetValueSwitches();
    mblnNoEvents = false;
    VQButtonLine->SetApplyEnabled(false);
    decl::gblnParametersChanged = false;
}
