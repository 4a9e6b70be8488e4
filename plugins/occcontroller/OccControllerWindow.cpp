#include "plugins/occcontroller/OccControllerWindow.h"

#include <string>

#include "framework/host/M_PlugIn_Declarations.h"
#include "framework/params/cParam1Byte.h"
#include "framework/params/cParamTextBox.h"
#include "framework/params/cParams.h"
#include "framework/window/M_Controls_Binding.h"
#include "framework/window/page_builder.h"
#include "platform/forms/check_box.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/simple_controls.h"
#include "platform/forms/tab_strip.h"
#include "platform/forms/text_box.h"
#include "plugins/occcontroller/OccControllerConfiguration.h"
#include "plugins/occcontroller/OccControllerMonitoring.h"
#include "plugins/occcontroller/occcontroller_declarations.h"

namespace decl = M_PlugIn_Declarations;

namespace {

// The pages are wider than the frame's default so that the longest operating behaviour
// ("log on using push-button, log off using occupancy sensor") fits its closed list whole.
constexpr int32_t kFrameWidth = 5760;
constexpr int32_t kHeadingLeft = 180;
constexpr int32_t kHeadingWidth = kFrameWidth - 2 * kHeadingLeft;
// Rows of a page, in twips inside its frame: a label at the row's top + 60 beside its box.
constexpr PageBuilder::Columns kColumns{.HeadingLeft = kHeadingLeft,
                                        .HeadingWidth = kHeadingWidth,
                                        .LabelLeft = 360,
                                        .LabelWidth = 2130,
                                        .ValueLeft = 2550,
                                        .ValueWidth = 2010,
                                        .UnitLeft = 4680,
                                        .UnitWidth = 240};
constexpr int32_t kHeadingHeight = 255;
constexpr int32_t kFrameHeight = 5400;
constexpr int32_t kTextLength = 5;

// The panel's settings: a frame without a border on the operating-behaviour page, with a row
// for each of its two buttons (the "minus" and the "plus" one) below each heading. Side by side
// the lists would be too narrow for entries such as "synchronous with output".
constexpr const char* kPanelFrame = "fraDialogButtons";
constexpr int32_t kPanelLabelLeft = 180;
constexpr int32_t kPanelLabelWidth = 480;
constexpr int32_t kPanelBoxLeft = 720;
constexpr int32_t kPanelBoxWidth = 2700;
constexpr int32_t kPanelRowHeight = 375;
constexpr int32_t kPanelBlockHeight = 1200;  // a heading and its two rows, with the gap below
// Down to the end of the last row's label, which stands 60 below its list's top.
constexpr int32_t kPanelHeight = kPanelBlockHeight + 360 + kPanelRowHeight + 60 + PageBuilder::kLineHeight;
// The lists of the outputs page end with the units' column: entries such as "ein- und
// ausgeschaltet" need more than a number box.
constexpr int32_t kOutputListWidth = kColumns.UnitLeft + kColumns.UnitWidth - kColumns.ValueLeft;

// The receive heartbeat's switch and the value it guards.
constexpr int16_t kHeartbeatSwitch = 0;
constexpr const char* kMaxReceiveTime = "MaxReceiveTime";
constexpr float kDefaultHeartbeatSeconds = 60;

// The lamp output's mode and the switch-on value it locks.
constexpr int16_t kLampMode = 0;
constexpr int32_t kSwitchedOnAndOff = 0;
constexpr int32_t kSwitchedOffOnly = 1;
constexpr float kFullLevel = 100;

}  // namespace

void OccControllerWindow::CreatePages() {
    PageBuilder page(*this, kColumns);
    page.TabStrip(0, {{"KEY:0", "1010"}, {"KEY:1", "1011"}, {"KEY:4", "1012"}, {"KEY:3", "1380"}})
        .Move(1380, 540, 5175, 435);
    page.TabStrip(1, {{"KEY:2", "1015"}}).Move(6600, 540, 5175, 435);
    page.PageButtons({1001}).SetTag(runtime::Variant("1000"));
    page.Frames(5, kFrameHeight);

    auto heading = [&](int16_t index, int16_t frame, int32_t top, const char* tag) {
        page.Heading(index, frame, top, tag)->SetHeight(kHeadingHeight);
    };
    auto input = [&](int16_t index, int16_t frame, int32_t top) {
        page.Text(index, frame, top)->SetMaxLength(kTextLength);
    };

    // Operating behaviour.
    heading(1, 0, 180, "1040");
    page.Combo(2, 0, 540)->Move(kColumns.LabelLeft, 540, kHeadingLeft + kHeadingWidth - kColumns.LabelLeft, 315);
    heading(2, 0, 1080, "1035");
    page.Label(10, 0, 1500, "1036");
    input(1, 0, 1440);
    page.Unit(12, 0, 1500, "s");
    auto panel = Add<forms::Frame>(kPanelFrame, -1, &Item<forms::Control>("VQFrame", 0));
    panel->Move(kHeadingLeft, 1920, kHeadingWidth, kPanelHeight);
    panel->SetBorderStyle(0);
    panel->SetVisible(false);
    // The panel's rows: a heading, then a label and a list for each of the two buttons.
    auto inside = [&](forms::Control& control, int32_t left, int32_t top, int32_t width, int32_t height) {
        control.SetContainer(panel.get());
        control.Move(left, top, width, height);
    };
    auto panel_rows = [&](int16_t heading_index, const char* heading_tag, int32_t top, const int16_t (&labels)[2],
                          const int16_t (&boxes)[2]) {
        inside(*page.Heading(heading_index, 0, top, heading_tag), 0, top, kHeadingWidth, kHeadingHeight);
        for (int row = 0; row < 2; ++row) {
            const int32_t row_top = top + 360 + row * kPanelRowHeight;
            inside(*page.Label(labels[row], 0, row_top + 60, row == 0 ? "1051" : "1052"), kPanelLabelLeft,
                   row_top + 60, kPanelLabelWidth, PageBuilder::kLineHeight);
            inside(*page.Combo(boxes[row], 0, row_top), kPanelBoxLeft, row_top, kPanelBoxWidth,
                   PageBuilder::kValueHeight);
        }
    };
    panel_rows(14, "1050", 0, {41, 42}, {3, 4});
    panel_rows(16, "1054", kPanelBlockHeight, {35, 36}, {5, 6});

    // Outputs.
    heading(8, 1, 180, "1100");
    page.Label(0, 1, 600, "1101");
    page.Combo(0, 1, 540)->SetWidth(kOutputListWidth);
    page.Label(6, 1, 1080, "1103");
    input(2, 1, 1020);
    page.Unit(13, 1, 1080, "%");
    heading(3, 1, 1500, "1105");
    page.Label(7, 1, 1920, "1106");
    page.Combo(1, 1, 1860)->SetWidth(kOutputListWidth);
    heading(11, 1, 2340, "1110");
    page.TwoLineLabel(9, 1, 2760, "1111");
    input(3, 1, 2700);
    page.TwoLineLabel(11, 1, 3240, "1112");
    input(4, 1, 3180);

    // Output monitoring: no page button leads here.
    heading(12, 2, 180, "1070");
    auto hint = page.Note(30, 2, 4440, 480, "1090");
    hint->SetForeColor(forms::color::Red);
    hint->SetVisible(false);

    // Logger: the template's log box below its heading.
    heading(15, 3, 180, "1381");

    // Receive heartbeat.
    heading(0, 4, 180, "1030");
    page.Check(kHeartbeatSwitch, 4, 540, "1031")->Move(360, 540, 1980, 315);
    input(0, 4, 540);
    page.Unit(14, 4, 600, "s");

    ConnectParameterControls({{kHeartbeatSwitch, kMaxReceiveTime, kDefaultHeartbeatSeconds}});
}

frmMain::PageLayout OccControllerWindow::Layout() const {
    return {kFrameHeight, 1, kFrameWidth};
}

void OccControllerWindow::InitForCommand(int32_t Mode) {
    LogPlugInStarted();
    M_Controls::SetBindingSections({M_PlugInSpecific_Declarations::kIniFileCpSection,
                                    M_PlugInSpecific_Declarations::kIniFileNvSection});
    // A standalone start has no device: no configuration, so every control stays unbound.
    if (Mode != 1) return;
    auto self = std::static_pointer_cast<frmMain>(shared_from_this());
    auto configuration = std::make_shared<OccControllerConfiguration>(self);
    decl::gobjConfiguration = configuration;
    decl::gobjMonitoring = std::make_shared<OccControllerMonitoring>(self);
    LoadConfiguration(*configuration, true);
}

void OccControllerWindow::SetControls() {
    mblnNoEvents = true;
    SetValueSwitches();
    // The panel's settings appear on a device with a panel type and stay for the session.
    if (const auto parameters = Parameters(); parameters && parameters->Parameter1ByteByName("PanelType_1")->Available()) {
        Item<forms::Control>(kPanelFrame).SetVisible(true);
    }
    mblnNoEvents = false;
    VQButtonLine->SetApplyEnabled(false);
    decl::gblnParametersChanged = false;
}

void OccControllerWindow::ComboBoxChanged(int16_t Index) {
    if (Index != kLampMode) return;
    int32_t mode = M_Controls::GetSelectedItemData(Item<forms::ComboBox>("ComboBox", kLampMode));
    // No entry chosen counts as the first mode.
    if (mode == M_Controls::kNoItemData) mode = kSwitchedOnAndOff;
    if (mode != kSwitchedOnAndOff && mode != kSwitchedOffOnly) return;
    auto value = Parameters()->TextBoxParameterByName("PrimeVal_Value");
    // A controller without the property keeps its box locked.
    if (!value->Available()) return;
    value->SetLockMode(mode == kSwitchedOffOnly ? LM_DISABLED_GREY_NO_VALUE : LM_UNLOCKED);
    value->SetValueCalc(kFullLevel);
}
