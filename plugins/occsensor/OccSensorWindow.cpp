#include "plugins/occsensor/OccSensorWindow.h"

#include <string>

#include "framework/host/M_Controls_LogLines.h"
#include "framework/host/M_PlugIn_Declarations.h"
#include "framework/host/M_Resources.h"
#include "framework/params/cParamTextBox.h"
#include "framework/params/cParams.h"
#include "framework/window/M_Controls_Binding.h"
#include "plugins/occsensor/OccSensorConfiguration.h"
#include "plugins/occsensor/OccSensorMonitoring.h"
#include "plugins/occsensor/occsensor_declarations.h"
#include "platform/forms/check_box.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/simple_controls.h"
#include "platform/forms/tab_strip.h"
#include "platform/forms/text_box.h"

namespace decl = M_PlugIn_Declarations;
using M_Resources::gLoadResString;

namespace {

// Places inside a page frame, in twips.
constexpr int32_t kLabelLeft = 360;
constexpr int32_t kValueLeft = 2520;
constexpr int32_t kValueWidth = 1800;
constexpr int32_t kValueHeight = 315;
constexpr int32_t kUnitLeft = 4440;
constexpr int32_t kHeadingLeft = 180;
constexpr int32_t kHeadingWidth = 4740;
constexpr int32_t kLabelWidth = kValueLeft - kLabelLeft - 60;

constexpr int16_t kPlugInStarted = 1530;
constexpr int16_t kReadingParameters = 1550;

// The resend switch and the value it guards.
constexpr int16_t kResendSwitch = 0;
constexpr const char* kMaxSendTime = "MaxSendTime";
constexpr float kDefaultResendSeconds = 60;
constexpr int16_t kUnchecked = 0;
constexpr int16_t kChecked = 1;

bool IsMonitorBox(int16_t index) { return index == 1 || index == 5; }

}  // namespace

void OccSensorWindow::CreatePages() {
    struct TabSpec {
        const char* Key;
        const char* Tag;
    };
    auto& configuration = *Add<forms::TabStrip>("TabStrip", 0);
    for (auto [key, tag] : {TabSpec{"KEY:0", "1010"}, TabSpec{"KEY:1", "1011"}, TabSpec{"KEY:3", "1012"},
                            TabSpec{"KEY:4", "1380"}}) {
        configuration.AddTab(0, key, "+tab").SetTag(runtime::Variant(tag));
    }
    auto& monitoring = *Add<forms::TabStrip>("TabStrip", 1);
    monitoring.AddTab(0, "KEY:2", "+tab").SetTag(runtime::Variant("1015"));

    auto& pages = ButtonBar->Group(1);
    pages.SetTag(runtime::Variant("1000"));
    pages.AddButton("0", "", runtime::Variant(1001));
    pages.AddButton("1", "", runtime::Variant(1002));

    forms::Control* frames[5];
    for (int16_t i = 0; i < 5; ++i) {
        frames[i] = Add<forms::Frame>("VQFrame", i).get();
        frames[i]->Move(6000 * (i + 1), 600, 5100, 5400);  // designed side by side
    }

    auto heading = [&](int16_t index, int16_t frame, int32_t top, const char* tag) {
        auto line = Add<forms::HeadingLine>("VQLines", index, frames[frame]);
        line->Move(kHeadingLeft, top, kHeadingWidth, 300);
        line->SetTag(tag);
    };
    auto label = [&](int16_t index, int16_t frame, int32_t top, const char* tag) {
        auto lbl = Add<forms::Label>("Label", index, frames[frame]);
        lbl->Move(kLabelLeft, top, kLabelWidth, 300);
        lbl->SetCaption("+label");
        lbl->SetTag(tag);
        return lbl;
    };
    auto unit = [&](int16_t index, int16_t frame, int32_t top) {
        auto lbl = Add<forms::Label>("Label", index, frames[frame]);
        lbl->Move(kUnitLeft, top, 360, 300);
        lbl->SetCaption("s");
    };
    auto text = [&](int16_t index, int16_t frame, int32_t top, bool read_only) {
        auto box = Add<forms::TextBox>("TextBox", index, frames[frame]);
        box->Move(kValueLeft, top, kValueWidth, kValueHeight);
        if (read_only) {
            box->SetLocked(true);
        } else {
            box->SetMaxLength(5);
        }
    };
    auto combo = [&](int16_t index, int16_t frame, int32_t top) {
        auto box = Add<forms::ComboBox>("ComboBox", index, frames[frame]);
        box->Move(kValueLeft, top, kValueWidth, kValueHeight);
    };

    // General.
    heading(1, 0, 180, "1045");
    label(0, 0, 540, "1046");
    combo(2, 0, 540);
    heading(0, 0, 1020, "1030");
    label(8, 0, 1380, "1031");
    combo(0, 0, 1380);
    label(15, 0, 1860, "1032");
    combo(1, 0, 1860);
    heading(8, 0, 2400, "1040");
    label(22, 0, 2775, "1041");
    text(2, 0, 2775, false);
    unit(14, 0, 2775);

    // Intrusion alarm.
    heading(3, 1, 180, "1050");
    auto note = label(21, 1, 480, "1053");
    note->Move(kLabelLeft, 480, kHeadingWidth - kLabelLeft + kHeadingLeft, 780);
    note->SetWordWrap(true);
    label(2, 1, 1395, "1051");
    text(3, 1, 1395, false);
    unit(1, 1, 1395);
    label(4, 1, 1875, "1052");
    text(4, 1, 1875, false);

    // Monitoring.
    heading(12, 2, 180, "1070");
    label(28, 2, 555, "1071");
    text(1, 2, 555, true);
    label(3, 2, 1020, "1072");
    text(5, 2, 1020, true);
    auto hint = label(30, 2, 1680, "1090");
    hint->Move(kLabelLeft, 1680, kHeadingWidth - kLabelLeft + kHeadingLeft, 600);
    hint->SetWordWrap(true);
    hint->SetForeColor(forms::color::Red);
    hint->SetVisible(false);

    // Nv timing.
    heading(11, 3, 180, "1035");
    auto resend = Add<forms::CheckBox>("CheckBox", kResendSwitch, frames[3]);
    resend->Move(kLabelLeft, 540, kLabelWidth, 300);
    resend->SetCaption("+check");
    resend->SetTag("1036");
    text(0, 3, 540, false);
    unit(18, 3, 540);

    // Logger: the template's log box below its heading.
    heading(15, 4, 180, "1381");

    ConnectHandlers();
}

void OccSensorWindow::ConnectHandlers() {
    for (auto* control : ControlArray("TextBox")) {
        auto& box = static_cast<forms::TextBox&>(*control);
        const int16_t index = box.Index();
        if (IsMonitorBox(index)) continue;
        box.Change.Connect([this, &box] {
            const auto parameters = Parameters();
            if (!parameters) return;
            parameters->TextBox_Change_Event(box);
            ParametersEdited();
        });
        box.KeyPress.Connect([this, &box](forms::KeyAscii& key) {
            if (const auto parameters = Parameters()) parameters->TextBox_KeyPress_Event(box, key);
        });
        box.LostFocus.Connect([this, &box] {
            if (const auto parameters = Parameters()) parameters->TextBox_LostFocus_Event(box);
        });
        box.Validate.Connect([this, &box](bool& cancel) {
            if (const auto parameters = Parameters()) parameters->TextBox_Validate_Event(box, cancel);
        });
    }
    for (auto* control : ControlArray("ComboBox")) {
        auto& box = static_cast<forms::ComboBox&>(*control);
        box.Click.Connect([this, &box] {
            const auto parameters = Parameters();
            if (!parameters) return;
            parameters->ComboBox_Change_Event(box);
            ParametersEdited();
        });
    }
    for (auto* control : ControlArray("CheckBox")) {
        const int16_t index = control->Index();
        control->Click.Connect([this, index] { CheckBox_Click(index); });
    }
}

void OccSensorWindow::InitForCommand(int32_t Mode) {
    M_Controls::WriteToLogBox(gLoadResString(kPlugInStarted), M_Controls::log_color::Success, true, true);
    M_Controls::SetBindingSections({M_PlugInSpecific_Declarations::kIniFileCpSection,
                                    M_PlugInSpecific_Declarations::kIniFileNvSection});
    if (Mode == 1 || Mode == 3) {
        decl::gobjMonitoring =
            std::make_shared<OccSensorMonitoring>(std::static_pointer_cast<frmMain>(shared_from_this()));
    }
    if (Mode != 1) return;
    auto configuration = std::make_shared<OccSensorConfiguration>(std::static_pointer_cast<frmMain>(shared_from_this()));
    decl::gobjConfiguration = configuration;
    M_Controls::WriteToLogBox(gLoadResString(kReadingParameters, 1), M_Controls::log_color::Progress, true, true);
    mblnNoEvents = true;
    configuration->FetchCPs();
    configuration->ReadSettings();
    mblnNoEvents = false;
    M_Controls::WriteToLogBox(gLoadResString(kReadingParameters, 2), M_Controls::log_color::Progress, true, true, 1);
}

void OccSensorWindow::FillComboBox(int16_t Index) { Item<forms::ComboBox>("ComboBox", Index); }

void OccSensorWindow::SetControls() {
    mblnNoEvents = true;
    if (const auto parameters = Parameters()) {
        auto resend = parameters->TextBoxParameterByName(kMaxSendTime);
        auto& check = Item<forms::CheckBox>("CheckBox", kResendSwitch);
        if (resend->Value() == 0) {
            check.SetValue(kUnchecked);
            resend->SetLockMode(LM_DISABLED_GREY_NO_VALUE);
        } else {
            check.SetValue(kChecked);
            resend->SetLockMode(LM_UNLOCKED);
        }
    }
    mblnNoEvents = false;
    VQButtonLine->SetApplyEnabled(false);
    decl::gblnParametersChanged = false;
}

void OccSensorWindow::CheckBox_Click(int16_t Index) {
    const auto parameters = Parameters();
    if (mblnNoEvents || !parameters) return;
    if (Index == kResendSwitch) {
        auto resend = parameters->TextBoxParameterByName(kMaxSendTime);
        if (Item<forms::CheckBox>("CheckBox", kResendSwitch).Value() == kChecked) {
            resend->SetLockMode(LM_UNLOCKED);
            resend->SetValueCalc(kDefaultResendSeconds);
        } else {
            resend->SetLockMode(LM_DISABLED_GREY_NO_VALUE);
            resend->SetValueCalc(0);
        }
    } else {
        parameters->CheckBox_Click_Event(Item<forms::Control>("CheckBox", Index));
    }
    ParametersEdited();
}
