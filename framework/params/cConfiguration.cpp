#include "framework/params/cConfiguration.h"

#include <vector>

#include "framework/host/M_Controls_LogLines.h"
#include "framework/host/M_PlugIn_Declarations.h"
#include "framework/host/M_Resources.h"
#include "framework/params/param_utilities.h"
#include "libs/errmng/VQ_ErrMng.h"
#include "platform/forms/control.h"
#include "platform/forms/ui_services.h"
#include "platform/lns/device.h"
#include "platform/lns/lonmark_object.h"
#include "platform/lns/network.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/error_scope.h"
#include "platform/runtime/errors.h"

namespace {

namespace D = M_PlugIn_Declarations;
using M_Resources::gLoadResString;

constexpr int16_t kTextInvalidValues = 1420;
constexpr int16_t kTextReadAfterChange = 1428;
constexpr int16_t kTextWriting = 1500;
constexpr int16_t kTextReading = 1501;
constexpr int16_t kTextReady = 1517;
constexpr int16_t kTextScanning = 1519;
constexpr int16_t kTextCopyFailed = 1535;  // "An error occurred while writing parameters."
constexpr int16_t kTextCopyError = 1540;
constexpr int16_t kTextCopySummary = 1558;
constexpr int16_t kTextReadProgress = 1550;
constexpr int16_t kTextValuesNotRead = 1556;
constexpr int16_t kTextWriteProgress = 1551;
constexpr int32_t kWriteBracketMode = 100;
constexpr int16_t kDevicePathPause = 15;
constexpr int64_t kRepaintEveryMs = 2000;

VQ_ErrMng* ErrorManager() { return D::gobjErrMng.get(); }

std::string DeviceName() { return D::gobjAppDevice ? D::gobjAppDevice->Name() : std::string(); }

void Trace(const char* call) {
    if (auto* manager = ErrorManager()) manager->VqCallStack(call);
}

std::string Fill(const std::string& text, std::vector<runtime::Variant> values) {
    return param_utilities::Tokenizer().FillPlaceholders(text, values);
}

void ProgressLine(int16_t id, int16_t piece, int16_t blank_lines) {
    M_Controls::WriteToLogBox(gLoadResString(id, piece), M_Controls::log_color::Progress, true, true,
                              blank_lines);
}

void SetPointer(int16_t pointer) { forms::Ui().SetMousePointer(pointer); }

// The window as a workflow leaves it on every way out once it began working: default pointer,
// "Ready." and enabled. Failures here are swallowed: an exit path must not raise.
class WorkingWindow {
  public:
    explicit WorkingWindow(forms::Form& window) : window_(window) {}
    ~WorkingWindow() {
        if (!armed_) return;
        runtime::ResumeNext([] { SetPointer(forms::pointer::Default); });
        runtime::ResumeNext([] { M_Controls::SetStatusText(gLoadResString(kTextReady)); });
        runtime::ResumeNext([this] { window_.SetEnabled(true); });
    }
    WorkingWindow(const WorkingWindow&) = delete;
    WorkingWindow& operator=(const WorkingWindow&) = delete;
    void Arm() { armed_ = true; }

  private:
    forms::Form& window_;
    bool armed_ = false;
};

// A failing step of a copy is logged with the plug-in's own device and object and the copy goes
// on.
void CopyStep(int32_t, const std::function<void()>& statement) {
    try {
        statement();
    } catch (const runtime::AutomationError& error) {
        const std::string device = D::gobjAppDevice ? D::gobjAppDevice->Name() : std::string();
        const std::string object = D::gobjLonMarkObject ? D::gobjLonMarkObject->Name() : std::string();
        M_Controls::WriteToLogBox(Fill(gLoadResString(kTextCopyError, 1), {runtime::Variant(device), runtime::Variant(object)}) +
                                      std::to_string(error.Number) + " - " + error.Description,
                                  M_Controls::log_color::Error, true, false, 0);
    }
}

// A copy target as the window's caption names an object: "Device / Object".
std::string TargetCaption(const lns::LonMarkObject& target) {
    std::string device;
    runtime::ResumeNext([&] {
        if (auto owner = std::dynamic_pointer_cast<lns::AppDevice>(target.Parent()->Parent()->Parent())) {
            device = owner->Name();
        }
    });
    return device.empty() ? target.Name() : device + " / " + target.Name();
}

// The copy's last line: how many of its targets took the set, and which did not.
void LogCopySummary(int32_t written, int32_t count, const std::vector<std::string>& failed, bool completed) {
    std::string names;
    for (const auto& name : failed) names += (names.empty() ? "" : ", ") + name;
    const int16_t piece = failed.empty() ? 1 : 2;
    M_Controls::WriteToLogBox(
        Fill(gLoadResString(kTextCopySummary, piece),
             {runtime::Variant(std::to_string(written)), runtime::Variant(std::to_string(count)), runtime::Variant(names)}),
        completed ? M_Controls::log_color::Success : M_Controls::log_color::Error, true, false, 1);
}

}  // namespace

cConfiguration::cConfiguration(std::shared_ptr<ConfigurationWindow> window, std::string CpSection)
    : window_(std::move(window)), cp_section_(std::move(CpSection)), params_(std::make_shared<cParams>()) {
    params_->SetSystem(D::gobjSystem);
    params_->SetCpSection(cp_section_);
}

cConfiguration::~cConfiguration() = default;

std::shared_ptr<MultiDeviceWindow> cConfiguration::CreateMultiDeviceWindow() {
    return std::make_shared<MultiDeviceWindow>();
}

bool cConfiguration::ReadSettings() {
    Trace("[M_PlugIn] Public Sub ReadSettings()");
    runtime::ErrorScope scope(ErrorManager(), "M_PlugInSpecific", "ReadSettings");
    bool read = false;
    scope.Step(10, [&] {
        params_->ReadFromLns();
        read = true;
    });
    scope.Step(20, [&] { SettingsRead(); });
    return read;
}

bool cConfiguration::WriteSettings() {
    Trace("[M_PlugIn] Public Sub WriteSettings()");
    const auto& system = params_->System();
    runtime::ResumeNext([&] { system->OpenWriteBracket(kWriteBracketMode); });
    runtime::ResumeNext([&] { BeforeWriteToLns(); });
    bool written = false;
    runtime::ResumeNext([&] { written = WriteSetToLns(); });
    if (written) runtime::ResumeNext([&] { SettingsWritten(); });
    runtime::ResumeNext([&] { system->CloseWriteBracket(); });
    return written;
}

bool cConfiguration::WriteSetToLns() { return params_->WriteToLns(true); }

bool cConfiguration::checkValues() {
    // Values never read from the device are none the user chose: nothing of them may be
    // written, copied or saved, and there is nothing red to look for.
    if (!params_->AllValuesRead()) {
        forms::MsgBox(Fill(gLoadResString(kTextValuesNotRead, 1), {runtime::Variant(DeviceName())}),
                      forms::msgbox::Exclamation | forms::msgbox::OKOnly, window_->MainWindow().Caption());
        return false;
    }
    if (!params_->AnyParameterValueIsInvalid() && !DeviceValuesInvalid()) return true;
    // The values are named below the request to check them: a red value can stand on a page not
    // shown, or in a box a rule has greyed.
    std::string text = gLoadResString(kTextInvalidValues, 1);
    const auto places = window_->PlacesOfValues(params_->ControlsOfInvalidValues());
    if (!places.empty()) text += "\r\n";
    for (const auto& place : places) text += "\r\n" + place;
    forms::MsgBox(text, forms::msgbox::Critical | forms::msgbox::OKOnly, window_->MainWindow().Caption());
    return false;
}

void cConfiguration::ReadParameters() {
    Trace("[frmMain] Private Sub ReadParameters()");
    runtime::ErrorScope scope(ErrorManager(), "frmMain", "ReadParameters");
    auto& main = window_->MainWindow();
    bool answered_no = false;
    scope.Step(50000, [&] {
        if (!D::gblnParametersChanged) return;
        const std::string name = D::gobjLonMarkObject ? D::gobjLonMarkObject->Name() : std::string();
        const auto answer = forms::MsgBox(
            Fill(gLoadResString(kTextReadAfterChange, 1), {runtime::Variant(name)}),
            forms::msgbox::YesNo | forms::msgbox::Question | forms::msgbox::DefaultButton2, main.Caption());
        answered_no = answer == forms::MsgBoxResult::No;
    });
    if (answered_no || scope.Left()) return;
    WorkingWindow working(main);
    working.Arm();
    scope.Step(50030, [&] { SetPointer(forms::pointer::Hourglass); });
    scope.Step(50040, [&] { main.SetEnabled(false); });
    scope.Step(50050, [&] { M_Controls::SetStatusText(gLoadResString(kTextReading, 1)); });
    // A read that fails leaves the edits it could not replace as edits: still to be written,
    // with Apply, as before the read.
    const bool changed_before = D::gblnParametersChanged;
    const auto pending_before = window_->ChangesPending();
    bool read = false;
    scope.Step(50100, [&] {
        ProgressLine(kTextReadProgress, 1, 0);
        window_->SetNoEvents(true);
    });
    scope.Step(50110, [&] {
        // The controls' handlers speak again however the read ends.
        struct Quiet {
            ConfigurationWindow& w;
            ~Quiet() { w.SetNoEvents(false); }
        } quiet{*window_};
        read = ReadSettings();
    });
    scope.Step(50114, [&] {
        if (read) ProgressLine(kTextReadProgress, 2, 1);
    });
    scope.Step(50115, [&] {
        if (M_Controls::gblnShowLogger) window_->ShowLogger();
    });
    scope.Step(50116, [&] { M_Controls::gblnShowLogger = false; });
    // A read that failed changed no parameter: the window stays as the user left it, the
    // choices its rules made from the edits included, and its values are not judged again.
    if (!read) {
        scope.Step(50135, [&] {
            D::gblnParametersChanged = changed_before;
            window_->RestoreChangesPending(pending_before);
        });
        return;
    }
    // The box the user was in shows what the device holds now: leaving it must not judge (and
    // change) a value the user never typed.
    scope.Step(50120, [&] { main.DropFocus(); });
    scope.Step(50130, [&] { window_->SetControls(); });
    scope.Step(50140, [&] { checkValues(); });
}

bool cConfiguration::WriteParameters() {
    Trace("[frmMain] Private Sub WriteParameters()");
    runtime::ErrorScope scope(ErrorManager(), "frmMain", "WriteParameters");
    auto& main = window_->MainWindow();
    bool result = false;
    bool checked = false;
    scope.Step(49990, [&] { PrepareParametersForWrite(); });
    scope.Step(50000, [&] { checked = checkValues(); });
    if (!checked || scope.Left()) return false;
    WorkingWindow working(main);
    working.Arm();
    scope.Step(50010, [&] { SetPointer(forms::pointer::Hourglass); });
    scope.Step(50020, [&] { main.SetEnabled(false); });
    scope.Step(50030, [&] { M_Controls::SetStatusText(gLoadResString(kTextWriting, 1)); });
    scope.Step(50035, [&] { ProgressLine(kTextWriteProgress, 1, 0); });
    // The result is this write's own: a red line an earlier operation left (a refused parameter
    // file) says nothing about it.
    const int64_t red_lines_before = M_Controls::RedLinesWritten();
    bool written = false;
    scope.Step(50040, [&] { written = WriteSettings(); });
    result = written && M_Controls::RedLinesWritten() == red_lines_before;
    // Only a write that wrote says it completed; one that failed has said why in red (or says
    // that it failed, when the step that failed had no words of its own).
    scope.Step(50045, [&] {
        if (result) {
            ProgressLine(kTextWriteProgress, 2, 1);
        } else if (M_Controls::RedLinesWritten() == red_lines_before) {
            M_Controls::WriteToLogBox(gLoadResString(kTextCopyFailed, 1), M_Controls::log_color::Error, true, false, 0);
        }
    });
    scope.Step(50066, [&] {
        if (M_Controls::gblnShowLogger) window_->ShowLogger();
    });
    scope.Step(50068, [&] { M_Controls::gblnShowLogger = false; });
    // A write that logged a red line kept the device as it was: the changes stay pending, with
    // their hint, so that nothing the user set is taken for written.
    if (!result) return false;
    scope.Step(50080, [&] { window_->HideNotWrittenHint(); });
    scope.Step(50520, [&] { window_->ClearChangesPending(); });
    scope.Step(50540, [&] { D::gblnParametersChanged = false; });
    return result;
}

void cConfiguration::WriteParametersEx() {
    auto& main = window_->MainWindow();
    const auto step = CopyStep;
    bool checked = false;
    step(900, [&] { checked = checkValues(); });
    if (!checked) return;
    WorkingWindow working(main);
    working.Arm();
    step(910, [&] { main.Refresh(); });
    step(920, [&] { SetPointer(forms::pointer::Hourglass); });
    step(930, [&] { M_Controls::SetStatusText(gLoadResString(kTextScanning, 1)); });
    step(1000, [&] {
        mobjMultiDevWin = CreateMultiDeviceWindow();
        mobjMultiDevWin->Progress.Connect([this] { mobjMultiDevWin_Progress(); });
        mobjMultiDevWin->SearchCompleted.Connect([this] { mobjMultiDevWin_SearchCompleted(); });
        mobjMultiDevWin->ValidateFoundObject.Connect([this](lns::LonMarkObject& LonMarkObject, bool& NotValidated) {
            mobjMultiDevWin_ValidateFoundObject(LonMarkObject, NotValidated);
        });
    });
    if (!mobjMultiDevWin) return;
    // The window is unloaded and released on every way out: a window left loaded would keep the
    // program from ending.
    struct Release {
        std::shared_ptr<MultiDeviceWindow>& window;
        ~Release() {
            if (window && window->IsLoaded()) runtime::ResumeNext([this] { forms::Unload(*window); });
            window.reset();
        }
    } release{mobjMultiDevWin};
    step(1020, [&] { mobjMultiDevWin->Network = D::gobjNetwork; });
    step(1030, [&] { mobjMultiDevWin->System = D::gobjSystem; });
    step(1040, [&] { mobjMultiDevWin->AppDevice = D::gobjAppDevice; });
    step(1045, [&] { mobjMultiDevWin->LonMarkObject = D::gobjLonMarkObject; });
    step(1047, [&] { mobjMultiDevWin->LanguageOffset = M_Resources::gintLanguageOffset; });
    step(1050, [&] { mobjMultiDevWin->SetIcon(main.Icon()); });
    step(1060, [&] { mobjMultiDevWin->SetCaption(main.Caption()); });
    step(1075, [&] { mobjMultiDevWin->ExcludeOwnObject = true; });
    step(1080, [&] { mobjMultiDevWin->ShowModal(&main); });
    // The selection is read once; the targets are taken from this list.
    const auto targets = mobjMultiDevWin->Selection();
    const int32_t count = static_cast<int32_t>(targets.size());
    if (count == 0) {
        // What the search logged in red (a found object it could not check) is shown.
        step(1120, [&] {
            if (M_Controls::gblnShowLogger) window_->ShowLogger();
        });
        M_Controls::gblnShowLogger = false;
        return;
    }
    const auto& system = D::gobjSystem;
    step(1122, [&] { system->OpenWriteBracket(kWriteBracketMode); });
    step(1125, [&] { main.Refresh(); });
    step(1130, [&] { SetPointer(forms::pointer::Hourglass); });
    step(1140, [&] { main.SetEnabled(false); });
    step(1150, [&] { PrepareParametersForWrite(); });
    step(1190, [&] { ProgressLine(kTextWriteProgress, 1, 0); });
    step(1191, [&] { CopyStarting(); });
    const int64_t red_lines_before = M_Controls::RedLinesWritten();
    step(1198, [&] {
        std::vector<std::string> names;
        const auto listed = params_->GetAllCpNamesShouldBeWrittenToLns();
        for (const auto& name : *listed) names.push_back(name.ToString());
        M_Controls::LogCpNamesToWrite(names);
    });
    // Every copy lists each of its targets in full, whatever an earlier copy listed last.
    M_Controls::ForgetDevicePath();
    std::vector<std::string> failed;
    for (int32_t i = 1; i <= count; ++i) {
        const auto& target = targets[static_cast<size_t>(i - 1)];
        step(1205, [&] {
            M_Controls::SetStatusText(Fill(gLoadResString(kTextWriting, 2),
                                           {runtime::Variant(std::to_string(i) + "/" + std::to_string(count))}));
        });
        if (!CopyToTarget(target)) failed.push_back(TargetCaption(*target));
    }
    // Only a copy that reached every target says it completed; the others have said why in red,
    // and the last line names the targets that failed.
    step(1290, [&] {
        const bool completed = failed.empty() && M_Controls::RedLinesWritten() == red_lines_before;
        if (completed) ProgressLine(kTextWriteProgress, 2, 0);
        LogCopySummary(count - static_cast<int32_t>(failed.size()), count, failed, completed);
    });
    step(1291, [&] {
        if (M_Controls::gblnShowLogger) window_->ShowLogger();
    });
    step(1292, [&] { M_Controls::gblnShowLogger = false; });
    // The own device was not written: its changes stay pending, with Apply, as they were.
    step(1460, [&] { system->CloseWriteBracket(); });
    step(1470, [&] { CopyFinished(); });
}

bool cConfiguration::CopyToTarget(const std::shared_ptr<lns::LonMarkObject>& Target) {
    const auto step = CopyStep;
    const int64_t red_lines_before = M_Controls::RedLinesWritten();
    std::shared_ptr<lns::AppDevice> device;
    step(1215, [&] {
        device = std::dynamic_pointer_cast<lns::AppDevice>(Target->Parent()->Parent()->Parent());
        if (!device) runtime::RaiseAbout(runtime::err::ObjectNotSet, "the device of the target");
    });
    step(1250, [&] {
        if (device) M_Controls::LogDevicePath(*device, Target.get(), true, kDevicePathPause);
    });
    bool allowed = false;
    step(1251, [&] { allowed = CopyingTo(Target, device); });
    bool written = false;
    if (allowed) {
        step(1270, [&] {
            if (!D::gobjIniFile) runtime::RaiseAbout(runtime::err::ObjectNotSet, "the plug-in INI file");
            written = params_->WriteToLnsLmo(Target, *D::gobjIniFile, cp_section_);
        });
    }
    // Whoever kept the set from the target (the write, or the layer before it) said why; this
    // line says that the target was not written, for every target alike.
    if (!written) M_Controls::WriteToLogBox(gLoadResString(kTextCopyFailed, 1), M_Controls::log_color::Error, true, false, 0);
    if (written) {
        step(1280, [&] {
            if (device) CopiedTo(Target, *device);
        });
    }
    step(1285, [&] { CopyEndedFor(Target, device, written); });
    return written && M_Controls::RedLinesWritten() == red_lines_before;
}

void cConfiguration::mobjMultiDevWin_Progress() {
    const int64_t now = runtime::CurrentClock().MonotonicMs();
    if (last_refresh_ms_ >= 0 && now - last_refresh_ms_ <= kRepaintEveryMs) return;
    window_->MainWindow().Refresh();
    last_refresh_ms_ = now;
}

void cConfiguration::mobjMultiDevWin_SearchCompleted() { M_Controls::SetStatusText(gLoadResString(kTextReady)); }
