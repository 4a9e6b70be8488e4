/*
 * Builds and prepares the switch plug-in's window. CreatePages lays out nine frames: the function
 * page, the settings pages, the NV settings page and the controlling page with its input buttons,
 * LEDs and output boxes. InitForCommand handles the configure and control modes. It creates the
 * configuration and monitoring objects that the rest of the window reaches through the global
 * declarations, and refuses the control command for channel and radio-receiver variants.
 * PreparePages then sets the standard-function presets and, in control mode, selects the function
 * matching the event parameters. FillComboBox and FillEventCBOs build the function and event
 * entries from the traits the configuration reports.
 */
#include "plugins/switch/SwitchWindow.h"

#include <string>

#include "framework/host/M_PlugIn.h"
#include "framework/host/M_PlugIn_Declarations.h"
#include "framework/host/M_Resources.h"
#include "framework/params/cParamComboBox.h"
#include "framework/params/cParamTextBox.h"
#include "framework/params/cParams.h"
#include "framework/window/M_Controls.h"
#include "framework/window/M_Controls_Binding.h"
#include "framework/window/page_builder.h"
#include "libs/utilities/FormUtility.h"
#include "platform/forms/check_box.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/simple_controls.h"
#include "platform/forms/text_box.h"
#include "platform/runtime/errors.h"
#include "plugins/switch/SwitchConfiguration.h"
#include "plugins/switch/SwitchMonitoring.h"
#include "plugins/switch/switch_controls.h"
#include "plugins/switch/switch_declarations.h"

namespace decl = M_PlugIn_Declarations;
using namespace switch_controls;
using M_Resources::gLoadResString;

namespace {

constexpr PageBuilder::Columns kColumns{.HeadingLeft = 180,
                                        .HeadingWidth = 4800,
                                        .LabelLeft = 360,
                                        .LabelWidth = 2100,
                                        .ValueLeft = 2520,
                                        .ValueWidth = 1860,
                                        .UnitLeft = 4440,
                                        .UnitWidth = 480};
// The switch-on value's box starts further right than the value column, after its long option.
constexpr int32_t kDefinedValueLeft = 2940;
// The space kept between the switch-on option's text and its value box.
constexpr int32_t kColumnGap = 60;
constexpr int32_t kDesignFrameHeight = 8190;
// Frames 0 to 8: the page creators fill frames 0 to 6 and frame 8, and frame 7 gets only the
// heading added in CreatePages.
constexpr int16_t kPageCount = 9;
// Sub-frames stand 180 twips in from their page's left edge.
constexpr int32_t kSubFrameLeft = 180;
constexpr int32_t kSubFrameWidth = 4800;
// Rows inside a sub-frame are 375 apart from here on: kRow, kRow + 375 and kRow + 750, that is
// 360, 735 and 1110.
constexpr int32_t kRow = 360;  // a sub-frame's first row, below its heading

// The page layout: one tab row with the LED settings on the function page, else two.
constexpr frmMain::PageLayout kTallLayout{8190, 1, 0};
// Chosen by Layout in every case other than configure mode with an available LedMode1 parameter.
constexpr frmMain::PageLayout kShortLayout{7200, 2, 0};

// The two command modes this window serves; InitForCommand builds nothing for any other mode.
constexpr int32_t kConfigure = 1;
constexpr int32_t kControl = 4;
constexpr int16_t kFunctionTexts = 1032;
constexpr int16_t kEventTexts = 1150;
// The fill every LED gets when the controlling page is built.
constexpr forms::Color kLedOff = 0x808080;
// The value handed with the heartbeat box to ConnectParameterControls.
constexpr float kDefaultHeartbeatSeconds = 60;
// Labels of the units, numbered past the labels the pages name.
constexpr int16_t kFirstUnit = 50;

}  // namespace

void SwitchWindow::CreatePages() {
    PageBuilder page(*this, kColumns);
    page.TabStrip(0, {{"KEY:0", "1010"},
                      {"KEY:1", "1011"},
                      {"KEY:2", "1012"},
                      {"KEY:5", "1014"},
                      {"KEY:3", "1013"},
                      {"KEY:4", "1015"},
                      {"KEY:8", "1016"},
                      {"KEY:7", "1380"}});
    page.TabStrip(1, {{"KEY:6", "1020"}});
    page.PageButtons({1001, 1003}).SetTag(runtime::Variant("1000"));
    page.Frames(kPageCount, kDesignFrameHeight);
    CreateFunctionPage(page);
    CreateSettingsPages(page);
    CreateControllingPage(page);
    // The only control placed on frame 7.
    page.Heading(15, 7, 180, "1381");
    // The heartbeat check box switches MaxSendTime, whose 0 means "never resend".
    ConnectParameterControls({{kHeartbeatBox, "MaxSendTime", kDefaultHeartbeatSeconds}},
                             [](int16_t box) { return box >= kFirstMonitorBox && box <= kLastMonitorBox; });
    // Each handler captures its own index by value, so a click reports the button actually
    // clicked.
    for (auto* control : ControlArray("OptionButton")) {
        const int16_t index = control->Index();
        control->Click.Connect([this, index] { OptionButton_Click(index); });
    }
}

void SwitchWindow::CreateFunctionPage(PageBuilder& page) {
    constexpr int16_t kPage = 0;
    page.Heading(0, kPage, 180, "1030");
    // The function list is moved past the column grid to span 360 to 4980, and its label is
    // hidden.
    page.Combo(kFunctionList, kPage, 540)->Move(360, 540, 4620, PageBuilder::kValueHeight);
    page.Label(2, kPage, 540, "1031")->SetVisible(false);
    auto note = page.Note(34, kPage, 960, 390, "1033");
    note->SetForeColor(forms::color::Red);
    note->SetVisible(false);

    // A row of two short labels, each before its list: button 1 and button 2. The second list
    // starts at one place in every row and ends inside the frame, as the event lists do; the
    // first list starts after its label and ends before the second label.
    struct PairColumns {
        // Defaults give the first list 2205 - 30 - 375 = 1800, the second label 705, and the
        // second list 4710 - 2910 = 1800 twips.
        int32_t FirstLabelWidth = 375;
        int32_t SecondLabelLeft = 2205;
        int32_t SecondBoxLeft = 2910;
    };
    // 4800 - 90 = 4710, where every second list of a pair ends.
    constexpr int32_t kListsEnd = kSubFrameWidth - 90;
    auto pair_row = [](forms::Control& first_label, forms::Control& first_box, forms::Control& second_label,
                       forms::Control& second_box, int32_t top, PairColumns columns = {}) {
        constexpr int32_t kGap = 30;  // between the first list and the second label
        first_label.Move(0, top, columns.FirstLabelWidth, PageBuilder::kLineHeight);
        first_box.Move(columns.FirstLabelWidth, top, columns.SecondLabelLeft - kGap - columns.FirstLabelWidth,
                       PageBuilder::kValueHeight);
        second_label.Move(columns.SecondLabelLeft, top, columns.SecondBoxLeft - columns.SecondLabelLeft,
                          PageBuilder::kLineHeight);
        second_box.Move(columns.SecondBoxLeft, top, kListsEnd - columns.SecondBoxLeft, PageBuilder::kValueHeight);
    };

    auto assignment = page.Group("fraGeneral1", -1, kPage, kSubFrameLeft, 1380, 780);
    assignment->SetWidth(kSubFrameWidth);
    {
        PageBuilder in = page.Inside(*assignment);
        in.Heading(1, kPage, 0, "1040");
        auto label_2 = in.Label(1, kPage, kRow, "1042");
        label_2->SetVisible(false);  // the check box before the list carries the caption
        const PairColumns columns;
        pair_row(*in.Label(0, kPage, kRow, "1041"), *in.Combo(1, kPage, kRow), *in.Check(2, kPage, kRow, "1042"),
                 *in.Combo(2, kPage, kRow), kRow, columns);
        // The hidden label takes the check box's place, so it sits in the same slot should it be
        // shown.
        label_2->Move(columns.SecondLabelLeft, kRow, columns.SecondBoxLeft - columns.SecondLabelLeft,
                      PageBuilder::kLineHeight);
    }

    auto events = page.Group("fraGeneral2y", -1, kPage, kSubFrameLeft, 2280, 4035);
    events->SetWidth(kSubFrameWidth);
    {
        PageBuilder in = page.Inside(*events);
        in.Heading(3, kPage, 0, "1130");
        // The grid's labels are added straight into the events frame with explicit positions,
        // outside the PageBuilder columns.
        auto grid_label = [&](int16_t index, int32_t left, int32_t top, int32_t width, const char* tag) {
            auto label = Add<forms::Label>("Label1", index, events.get());
            label->Move(left, top, width, PageBuilder::kLineHeight);
            label->SetTag(tag);
        };
        grid_label(0, 720, 360, 1950, "1132");
        grid_label(1, 2760, 360, 1950, "1133");
        constexpr const char* kRowTags[] = {"1134", "1135", "1136", "1137"};
        for (int16_t row = 0; row < 4; ++row) {
            // Rows stand at 690, 1065, 1440 and 1815. Row r uses lists 5 + 2r and 6 + 2r, so row 3
            // has lists 11 and 12.
            const int32_t top = 690 + row * 375;
            grid_label(static_cast<int16_t>(2 + row), 120, top, 540, kRowTags[row]);
            in.Combo(static_cast<int16_t>(5 + 2 * row), kPage, top)->Move(720, top, 1950, PageBuilder::kValueHeight);
            in.Combo(static_cast<int16_t>(6 + 2 * row), kPage, top)->Move(2760, top, 1950, PageBuilder::kValueHeight);
        }
        struct Explanation {
            int16_t Index;
            const char* Tag;
        };
        int32_t top = 2160;
        for (const auto& [index, tag] : {Explanation{5, "1140"}, Explanation{11, "1141"}, Explanation{12, "1142"},
                                         Explanation{13, "1143"}}) {
            // The four notes stack 390 apart from 2160, which puts the red hint below them at 2160
            // + 4 × 390 = 3720.
            in.Note(index, kPage, top, 390, tag)->Move(120, top, 4620, 390);
            top += 390;
        }
        auto hint = in.Note(3, kPage, top, 390, "1151");
        hint->Move(120, top, 4620, 390);
        hint->SetForeColor(forms::color::Red);
        hint->SetVisible(false);
    }

    auto hold = page.Group("fraGeneral2a", -1, kPage, kSubFrameLeft, 6420, 675);
    hold->SetWidth(kSubFrameWidth);
    {
        PageBuilder in = page.Inside(*hold);
        in.Heading(6, kPage, 0, "1045");
        in.Label(8, kPage, kRow, "1046");
        in.Text(0, kPage, kRow);
        in.Unit(kFirstUnit, kPage, kRow, "s");
    }

    auto pairs = page.Group("fraGeneral3", -1, kPage, kSubFrameLeft, 7200, 720);
    pairs->SetWidth(kSubFrameWidth);
    pairs->SetVisible(false);
    {
        PageBuilder in = page.Inside(*pairs);
        in.Heading(14, kPage, 0, "1060");
        in.Label(17, kPage, kRow, "1061");
        in.Combo(13, kPage, kRow);
    }

    // The LED group sits below the design frame's other groups and is built hidden and disabled;
    // Layout picks the tall layout only when LedMode1 is available.
    auto leds = page.Group("fraGeneral4", -1, kPage, kSubFrameLeft, 8040, 720);
    leds->SetWidth(kSubFrameWidth);
    leds->SetVisible(false);
    leds->SetEnabled(false);
    {
        PageBuilder in = page.Inside(*leds);
        in.Heading(16, kPage, 0, "1062");
        // "LED 1" is wider than "B. 1"; both lists hold "bis Rückmeldung", so they share the row.
        pair_row(*in.Label(31, kPage, kRow, "1063"), *in.Combo(14, kPage, kRow), *in.Label(32, kPage, kRow, "1064"),
                 *in.Combo(15, kPage, kRow), kRow,
                 {.FirstLabelWidth = 510, .SecondLabelLeft = 2370, .SecondBoxLeft = 2895});
    }
}

void SwitchWindow::CreateSettingsPages(PageBuilder& page) {
    // Light.
    page.Heading(2, 1, 180, "1100");
    page.Option(0, 1, 540, "1101", true);
    // "defined switch-on value" is longer than the label column: its value box gives it room.
    auto defined = page.Option(1, 1, 900, "1102");
    auto switch_on_value = page.Text(4, 1, 900);
    // The box starts at 2940 and is 2520 + 1860 - 2940 = 1440 wide, so it ends at 4380 like the
    // other value boxes.
    switch_on_value->SetLeft(kDefinedValueLeft);
    switch_on_value->SetWidth(kColumns.ValueLeft + kColumns.ValueWidth - kDefinedValueLeft);
    // 2940 - 60 - 360 = 2520, so the option ends 60 before its box.
    defined->SetWidth(kDefinedValueLeft - kColumnGap - kColumns.LabelLeft);
    page.Unit(kFirstUnit + 1, 1, 900, "%");
    page.Heading(7, 1, 1380, "1105");
    page.Label(10, 1, 1740, "1106");
    page.Text(5, 1, 1740);
    page.Unit(kFirstUnit + 2, 1, 1740, "s");
    page.Label(20, 1, 2115, "1107");
    page.Text(6, 1, 2115);
    page.Unit(kFirstUnit + 3, 1, 2115, "%");
    page.Check(1, 1, 2490, "1108", true);
    page.Heading(13, 1, 2940, "1115");
    page.Label(22, 1, 3300, "1116");
    page.Text(7, 1, 3300);
    page.Unit(kFirstUnit + 4, 1, 3300, "%");
    page.Label(24, 1, 3675, "1117");
    page.Text(8, 1, 3675);
    page.Unit(kFirstUnit + 5, 1, 3675, "%");

    // Sunblind.
    page.Heading(4, 2, 180, "1080");
    page.Label(6, 2, 540, "1081");
    page.Text(3, 2, 540);
    page.Unit(kFirstUnit + 6, 2, 540, "°");

    // Occupancy command.
    page.Heading(9, 3, 180, "1070");
    page.Label(14, 3, 540, "1071");
    page.Combo(3, 3, 540);
    page.Label(15, 3, 915, "1072");
    page.Combo(4, 3, 915);

    // NV settings: the network-variable types of the variants, and the heartbeat.
    constexpr int16_t kNv = 4;
    // Every NV frame shares the left edge and width of the other sub-frames. Their tops leave a
    // 120 gap, for example 180 + 780 + 120 = 1080.
    auto group = [&](const char* name, int32_t top, int32_t height) {
        auto frame = page.Group(name, -1, kNv, kSubFrameLeft, top, height);
        frame->SetWidth(kSubFrameWidth);
        return frame;
    };
    {
        auto output = group("fraOutput", 180, 780);
        PageBuilder in = page.Inside(*output);
        in.Heading(19, kNv, 0, "1085");
        in.Label(38, kNv, kRow, "1086");
        in.Combo(19, kNv, kRow);
    }
    {
        auto primary = group("fraPrimaryInput", 1080, 780);
        PageBuilder in = page.Inside(*primary);
        in.Heading(17, kNv, 0, "1094");
        in.Label(33, kNv, kRow, "1086");
        in.Combo(16, kNv, kRow);
    }
    {
        auto secondary = group("fraSecondaryInput", 1980, 1200);
        PageBuilder in = page.Inside(*secondary);
        in.Heading(18, kNv, 0, "1087");
        in.Label(37, kNv, kRow, "1086");
        in.Combo(17, kNv, kRow);
        // The second row of a group sits at kRow + 375 = 735.
        in.Label(36, kNv, kRow + 375, "1088");
        in.Combo(18, kNv, kRow + 375);
    }
    {
        auto heartbeat = group("fraSendHeartbeat", 3300, 780);
        PageBuilder in = page.Inside(*heartbeat);
        in.Heading(11, kNv, 0, "1075");
        in.Check(0, kNv, kRow, "1076");
        in.Text(2, kNv, kRow);
        in.Unit(kFirstUnit + 7, kNv, kRow, "s");
    }
    {
        auto input = group("fraInput", 4260, 1500);
        PageBuilder in = page.Inside(*input);
        in.Heading(5, kNv, 0, "1095");
        in.Label(42, kNv, kRow, "1086");
        in.Combo(22, kNv, kRow);
        in.Label(39, kNv, kRow + 375, "1096");
        in.Combo(21, kNv, kRow + 375);
        // Shown for what the device has, bound to nothing.
        in.Check(3, kNv, kRow + 750, "1098")->SetEnabled(false);
        // Disabled like the check box above it, so neither can be edited.
        in.Text(14, kNv, kRow + 750)->SetEnabled(false);
        in.Unit(kFirstUnit + 8, kNv, kRow + 750, "s");
    }

    // Scene.
    page.Heading(10, 5, 180, "1050");
    page.Label(16, 5, 540, "1051");
    page.Text(1, 5, 540);

    // Override.
    constexpr int16_t kOverride = 8;
    auto reset = page.Group("fraOvrReset", -1, kOverride, kSubFrameLeft, 180, 1200);
    reset->SetWidth(kSubFrameWidth);
    PageBuilder in = page.Inside(*reset);
    in.Heading(20, kOverride, 0, "1090");
    in.Label(41, kOverride, kRow, "1091");
    // Its entries are long: the list takes the row from the short label on.
    in.Combo(20, kOverride, kRow)->Move(1260, kRow, 3480, PageBuilder::kValueHeight);
    in.Label(40, kOverride, kRow + 375, "1093")->SetVisible(false);
    auto special = in.Text(13, kOverride, kRow + 375);
    special->SetVisible(false);
    special->SetEnabled(false);
    in.Unit(kFirstUnit + 9, kOverride, kRow + 375, "%")->SetVisible(false);
}

void SwitchWindow::CreateControllingPage(PageBuilder& page) {
    constexpr int16_t kPage = 6;
    auto inputs = page.Group("fraMonitoring1", -1, kPage, kSubFrameLeft, 180, 1755);
    inputs->SetWidth(kSubFrameWidth);
    page.Inside(*inputs).Heading(8, kPage, 0, "1160");
    // Eight inputs side by side, each its push button above its LED; shown once the page is set up.
    constexpr int32_t kInputWidth = kSubFrameWidth / kInputCount;
    for (int16_t i = 0; i < kInputCount; ++i) {
        auto input = Add<forms::Frame>("fraButton", i, inputs.get());
        input->Move(i * kInputWidth, 420, kInputWidth - 60, 1200);
        input->SetBorderStyle(0);
        // PreparePages shows these frames once the pages are prepared.
        input->SetVisible(false);
        auto button = Add<forms::CommandButton>("cmdButton", i, input.get());
        button->Move(60, 60, 420, 420);
        button->SetCaption(std::to_string(i + 1));
        ConnectInputSimulation(*button, i);
        auto led = Add<forms::Shape>("shpButton", i, input.get());
        led->Move(150, 660, 240, 240);
        led->SetShapeKind(3);  // a circle
        led->SetFillStyle(0);  // solid
        led->SetFillColor(kLedOff);
    }

    auto outputs = page.Group("fraMonitoring2", -1, kPage, kSubFrameLeft, 2040, 2175);
    outputs->SetWidth(kSubFrameWidth);
    PageBuilder in = page.Inside(*outputs);
    in.Heading(12, kPage, 0, "1165");
    constexpr const char* kOutputTags[] = {"1166", "1167", "1168", "1169"};
    for (int16_t k = 0; k < 4; ++k) {
        const int32_t top = kRow + k * 375;
        in.Label(static_cast<int16_t>(26 + k), kPage, top, kOutputTags[k]);
        // Output boxes are locked: they show monitored values and take no typing.
        in.Text(static_cast<int16_t>(kFirstMonitorBox + k), kPage, top)->SetLocked(true);
    }
    auto hint = page.Note(30, kPage, 4320, 420, "1180");
    hint->SetForeColor(forms::color::Red);
    hint->SetVisible(false);
}

SwitchConfiguration* SwitchWindow::Configuration() const {
    // Null when no configuration is set or it is of another class; most callers check for that.
    return dynamic_cast<SwitchConfiguration*>(decl::gobjConfiguration.get());
}

frmMain::PageLayout SwitchWindow::Layout() const {
    const auto parameters = Parameters();
    // Outside configure mode, or without parameters, the short layout always applies.
    if (decl::glngCommandMode != kConfigure || !parameters) return kShortLayout;
    try {
        // Looking up the LED mode parameter can throw when the parameter set has no LED rows,
        // which the catch below handles.
        return parameters->ComboBoxParameterByName("LedMode1")->Available() ? kTallLayout : kShortLayout;
    } catch (const runtime::AutomationError&) {
        return kShortLayout;  // the set's declaration ended before the LED rows
    }
}

void SwitchWindow::InitForCommand(int32_t Mode) {
    LogPlugInStarted();
    // Set before the mode check, so every mode gets the binding sections.
    M_Controls::SetBindingSections({M_PlugInSpecific_Declarations::kIniFileCpSection,
                                    M_PlugInSpecific_Declarations::kIniFileNvSection});
    // Any mode other than configure or control stops here, with no configuration or monitoring
    // created.
    if (Mode != kConfigure && Mode != kControl) return;
    // shared_from_this requires the window to be owned by a shared_ptr already.
    const auto self = std::static_pointer_cast<SwitchWindow>(shared_from_this());
    auto configuration = std::make_shared<SwitchConfiguration>(self);
    const bool variant = configuration->IsQD16() || configuration->IsRadioReceiver();
    // A channel or a radio receiver has no controlling page: the control command would leave
    // no page to show.
    if (Mode == kControl && variant) {
        const PlugInCommand& command = decl::gudtCommands(kControl);
        M_PlugIn::RefuseCommand(std::to_string(command.CommandId), std::to_string(command.ClassId));
        return;
    }
    // The globals are only replaced once the refusal check has passed, so a refused command leaves
    // them as they were.
    decl::gobjConfiguration = configuration;
    decl::gobjMonitoring = std::make_shared<SwitchMonitoring>(self);
    if (Mode == kConfigure) {
        // The settings page of the variants reads the variables' types from the monitor points.
        if (variant) decl::gobjMonitoring->FetchNVs();
        // Configure mode loads with true and control mode with false.
        LoadConfiguration(*configuration, true);
        return;
    }
    LoadConfiguration(*configuration, false);
    // When loading has set the ending flag, monitoring is left untouched.
    if (decl::gblnEnding) return;
    // Control mode starts with monitoring switched off.
    decl::gobjMonitoring->SetMonitoring(false);
}

void SwitchWindow::PreparePages(int32_t Mode) {
    if (auto* configuration = Configuration();
        configuration && (configuration->IsQD16() || configuration->IsRadioReceiver())) {
        M_Controls::RemoveButtonBarButton(*ButtonBar, 1);
    }
    DefineStdFunctions();
    // Pages are arranged only in configure mode and only when a configuration exists.
    if (Mode == kConfigure && Configuration()) ArrangePages();
    // Control mode shows the function that the event parameters already describe.
    if (Mode == kControl) SelectStdFunctionByEvents();
    if (Mode == decl::kModeStandalone) {
        // Without a device nothing can be configured: the pages show, every value locked.
        for (const char* array : {"TextBox", "ComboBox", "CheckBox", "OptionButton"}) {
            // Every text box, combo box, check box and option button is disabled, so values can be
            // seen but not changed.
            for (auto* control : ControlArray(array)) control->SetEnabled(false);
        }
    }
    // Runs in every mode, after the pages are prepared.
    for (int16_t i = 0; i < kInputCount; ++i) Item<forms::Control>("fraButton", i).SetVisible(true);
}

// Dereferences the configuration, so one must exist; FillComboBox checks for it before calling.
std_functions::DeviceTraits SwitchWindow::Traits() const {
    auto* configuration = Configuration();
    const auto& parameters = *configuration->Parameters();
    return {.TwoButtonOnly = configuration->TwoButtonOperationOnly(),
            .RadioReceiver = configuration->IsRadioReceiver(),
            .StepValue = parameters.TextBoxParameterByName("StepValue")->Available(),
            .SceneNumber = parameters.TextBoxParameterByName("SceneNumber")->Available()};
}

// Only the function list is filled here; any other index is ignored.
void SwitchWindow::FillComboBox(int16_t Index) {
    if (Index != kFunctionList) return;
    auto& list = Item<forms::ComboBox>("ComboBox", kFunctionList);
    list.Clear();
    if (!Configuration()) return;
    // An automation error raised while reading the traits or entries stops the filling early.
    try {
        for (const auto& entry : std_functions::FunctionEntries(Traits())) {
            list.AddItem(gLoadResString(kFunctionTexts, entry.Piece));
            list.SetItemData(list.NewIndex(), entry.Value);
        }
    } catch (const runtime::AutomationError&) {
        // The entries added so far stay.
    }
}

// The presets are reset on each preparation, before any match is looked up.
void SwitchWindow::DefineStdFunctions() { presets_ = std_functions::DefaultPresets(); }

void SwitchWindow::FillEventCBOs(cParamComboBox& ComboBoxParameter) {
    // The event entries are only added in configure mode; otherwise the parameter's list gets no
    // event entries from here.
    if (decl::glngCommandMode != kConfigure) return;
    for (const auto& entry : std_functions::EventEntries(Traits())) {
        ComboBoxParameter.AddComboBoxItem(gLoadResString(kEventTexts, entry.Piece), entry.Value);
    }
}

bool SwitchWindow::SelectStdFunctionByEvents() {
    const auto& parameters = *Configuration()->Parameters();
    // Starts value-initialized, and each column is then read from its event parameter in
    // kEventParameters order.
    std_functions::EventSet events{};
    for (int column = 0; column < std_functions::kEventCount; ++column) {
        events[static_cast<size_t>(column)] =
            parameters.ComboBoxParameterByName(std_functions::kEventParameters[column])->Value();
    }
    // The receiver flag is passed along with the presets and events, so the match can take the
    // variant into account.
    const auto match = std_functions::MatchingFunction(presets_, events, Configuration()->IsRadioReceiver());
    auto& list = Item<forms::ComboBox>("ComboBox", kFunctionList);
    const FormUtility& form_utility = *decl::gobjFormUtility;
    // A matching row the list does not offer counts as no match.
    if (match && form_utility.SelectComboItem(list, *match)) return true;
    // Falls back to the user-defined entry and returns false both when nothing matched and when
    // the matching row is not in the list.
    form_utility.SelectComboItem(list, std_functions::kUserDefined);
    return false;
}
