#include "plugins/lightsensor/LightSensorWindow.h"

#include <string>
#include <utility>
#include <vector>

#include "framework/host/M_LNS_Utilities.h"
#include "framework/host/M_PlugIn_Declarations.h"
#include "framework/host/M_Resources.h"
#include "framework/window/M_Controls_Binding.h"
#include "framework/window/page_builder.h"
#include "libs/kbdutl/VQ_KbdUtl.h"
#include "plugins/lightsensor/LightSensorConfiguration.h"
#include "plugins/lightsensor/LightSensorMonitoring.h"
#include "plugins/lightsensor/lightsensor_declarations.h"
#include "platform/forms/progress_bar.h"
#include "platform/forms/simple_controls.h"
#include "platform/forms/text_box.h"
#include "platform/forms/timer.h"

namespace decl = M_PlugIn_Declarations;
using M_Resources::gLoadResString;

namespace {

// Columns inside a page frame, in twips.
constexpr int32_t kLabelLeft = 360;
constexpr int32_t kValueLeft = 3360;
constexpr int32_t kValueWidth = 1080;
constexpr PageBuilder::Columns kColumns{.HeadingLeft = 180,
                                        .HeadingWidth = 4740,
                                        .LabelLeft = kLabelLeft,
                                        .LabelWidth = kValueLeft - kLabelLeft - 60,
                                        .ValueLeft = kValueLeft,
                                        .ValueWidth = kValueWidth,
                                        .UnitLeft = kValueLeft + kValueWidth + 60,
                                        .UnitWidth = 480};
constexpr int32_t kFrameHeight = 5400;

// Pages by the key number of their tab.
constexpr int16_t kTimingPage = 0;
constexpr int16_t kMonitoringPage = 1;
constexpr int16_t kCalibrationPage = 2;
constexpr int16_t kLoggerPage = 3;

// The send-time switches and the values they guard.
struct SendSwitch {
    int16_t CheckBox;
    const char* Parameter;
};
constexpr SendSwitch kSendSwitches[] = {{0, "MaxSendTime"}, {1, "MinSendTime"}};
constexpr float kDefaultSendSeconds = 60;

// Text boxes 0 to 2 hold parameters; 3 is the reference, 4 and 5 only show values.
constexpr int16_t kReferenceBox = 3;
bool IsParameterBox(int16_t index) { return index <= 2; }

}  // namespace

void LightSensorWindow::CreatePages() {
    PageBuilder page(*this, kColumns);
    page.TabStrip(0, {{"KEY:0", "1010"}, {"KEY:3", "1380"}});
    page.TabStrip(1, {{"KEY:1", "1015"}});
    page.TabStrip(2, {{"KEY:2", "1020"}});
    page.PageButtons({{"0", 1001}, {"2", 1004}, {"1", 1002}}).SetTag(runtime::Variant("1000"));
    page.Frames(4, kFrameHeight);

    auto input = [&](int16_t index, int16_t frame, int32_t top, int32_t length) {
        page.Text(index, frame, top)->SetMaxLength(length);
    };

    // Nv timing.
    page.Heading(3, kTimingPage, 180, "1050");
    page.Check(0, kTimingPage, 540, "1051");
    input(0, kTimingPage, 540, 5);
    page.Unit(1, kTimingPage, 540, "s");
    page.Check(1, kTimingPage, 960, "1052");
    input(1, kTimingPage, 960, 5);
    page.Unit(2, kTimingPage, 960, "s");
    page.Heading(4, kTimingPage, 1500, "1055");
    page.Label(0, kTimingPage, 1860, "1056");
    input(2, kTimingPage, 1860, 3);
    page.Unit(3, kTimingPage, 1860, "%");

    // Monitoring.
    page.Heading(12, kMonitoringPage, 180, "1070");
    page.Label(28, kMonitoringPage, 555, "1071");
    page.Text(5, kMonitoringPage, 555)->SetLocked(true);
    page.Unit(7, kMonitoringPage, 555, "Lux");
    auto hint = page.Note(30, kMonitoringPage, 1200, 600, "1090");
    hint->SetForeColor(forms::color::Red);
    hint->SetVisible(false);

    CreateCalibrationPage();

    // Logger: the template's log box below its heading.
    page.Heading(15, kLoggerPage, 180, "1381");

    ConnectHandlers();
}

void LightSensorWindow::CreateCalibrationPage() {
    PageBuilder page(*this, kColumns);
    auto& frame = Item<forms::Control>("VQFrame", kCalibrationPage);
    page.Heading(5, kCalibrationPage, 180, "1060");
    page.Label(5, kCalibrationPage, 540, "1061");
    page.Text(kReferenceBox, kCalibrationPage, 540)->SetMaxLength(5);
    page.Unit(4, kCalibrationPage, 540, "Lux");
    page.Label(6, kCalibrationPage, 960, "1062");
    // A date, or "not calibrated", or whatever text another tool stored: as wide as the row.
    auto date = page.Text(4, kCalibrationPage, 960);
    date->SetWidth(kColumns.HeadingLeft + kColumns.HeadingWidth - kValueLeft);
    date->SetLocked(true);
    date->SetBackColor(forms::color::ButtonFace);

    auto calibrate = Add<forms::CommandButton>("cmdButton", 0, &frame);
    calibrate->Move(kValueLeft, 1440, kValueWidth, 375);
    calibrate->SetTag("1063");
    progress_ = Add<forms::ProgressBar>("PrgCalibLux", -1, &frame);
    progress_->Move(kLabelLeft, 2040, kColumns.HeadingLeft + kColumns.HeadingWidth - kLabelLeft, 300);
    progress_->SetMax(10);
    progress_->SetBarColor(forms::color::Blue);
    progress_->SetVisible(false);
    result_ = Add<forms::Label>("lblCalibLux", -1, &frame);
    result_->Move(kLabelLeft, 2460, kColumns.HeadingLeft + kColumns.HeadingWidth - kLabelLeft, PageBuilder::kLineHeight);
    result_->SetVisible(false);
    timer_ = Add<forms::Timer>("tmrLuxCal");
    timer_->SetInterval(200);
    timer_->SetEnabled(false);
}

void LightSensorWindow::ConnectHandlers() {
    std::vector<ValueSwitch> switches;
    for (const auto& send : kSendSwitches) switches.push_back({send.CheckBox, send.Parameter, kDefaultSendSeconds});
    ConnectParameterControls(std::move(switches), [](int16_t box) { return !IsParameterBox(box); });
    auto& reference = ReferenceBox();
    reference.Change.Connect([this] { ReferenceBox_Change(); });
    reference.KeyPress.Connect([](forms::KeyAscii& key) {
        if (decl::gobjKbdUtl) key = decl::gobjKbdUtl->VqNumberInput(key, 0);
    });
    reference.Validate.Connect([this](bool& cancel) { ReferenceBox_Validate(cancel); });
    Item<forms::Control>("cmdButton", 0).Click.Connect([this] { cmdButton_Click(0); });
    timer_->Tick.Connect([this] { tmrLuxCal_Timer(); });
}

void LightSensorWindow::InitForCommand(int32_t Mode) {
    LogPlugInStarted();
    M_Controls::SetBindingSections({M_PlugInSpecific_Declarations::kIniFileCpSection,
                                    M_PlugInSpecific_Declarations::kIniFileNvSection});
    const auto self = std::static_pointer_cast<frmMain>(shared_from_this());
    if (Mode == 1 || Mode == 2 || Mode == 3) decl::gobjMonitoring = std::make_shared<LightSensorMonitoring>(self);
    if (Mode != 1 && Mode != 2) return;
    auto configuration = std::make_shared<LightSensorConfiguration>(self);
    decl::gobjConfiguration = configuration;
    // The calibration mode reads its three values without a word in the log.
    LoadConfiguration(*configuration, Mode == 1);
}

void LightSensorWindow::SetControls() {
    mblnNoEvents = true;
    // The send times belong to the configure mode's set only.
    if (decl::glngCommandMode == 1) SetValueSwitches();
    mblnNoEvents = false;
    VQButtonLine->SetApplyEnabled(false);
    decl::gblnParametersChanged = false;
}

void LightSensorWindow::PageShown(int16_t KeyNo) {
    if (KeyNo == kCalibrationPage) {
        CalibrateButton().SetEnabled(M_LNS_Utilities::DeviceIsAccessible(nullptr, false));
    }
}

forms::TextBox& LightSensorWindow::ReferenceBox() const { return Item<forms::TextBox>("TextBox", kReferenceBox); }
forms::TextBox& LightSensorWindow::CalibrationDateBox() const { return Item<forms::TextBox>("TextBox", 4); }
forms::CommandButton& LightSensorWindow::CalibrateButton() const {
    return Item<forms::CommandButton>("cmdButton", 0);
}
forms::ProgressBar& LightSensorWindow::PrgCalibLux() const { return *progress_; }
forms::Label& LightSensorWindow::lblCalibLux() const { return *result_; }
forms::Timer& LightSensorWindow::tmrLuxCal() const { return *timer_; }
