#include "framework/window/frmMain.h"

#include <string>

#include "framework/host/M_Controls_LogLines.h"
#include "framework/host/M_LNS_Utilities.h"
#include "framework/host/M_PlugIn.h"
#include "framework/host/M_PlugIn_LMO.h"
#include "framework/host/host_steps.h"
#include "framework/host/PlugInProgram.h"
#include "framework/host/M_PlugIn_Declarations.h"
#include "framework/host/M_Resources.h"
#include "framework/window/M_Controls.h"
#include "framework/window/M_Controls_Menu.h"
#include "framework/window/M_HtmlHelp.h"
#include "framework/window/M_PlugInWindows.h"
#include "framework/window/M_Resources_Window.h"
#include "framework/window/cTabs.h"
#include "libs/errmng/VQ_ErrMng.h"
#include "libs/splash/VQ_SplScr.h"
#include "libs/utilities/RegistryUtility.h"
#include "platform/forms/desktop.h"
#include "platform/forms/simple_controls.h"
#include "platform/forms/tab_strip.h"
#include "platform/forms/ui_services.h"
#include "platform/lns/device.h"
#include "platform/lns/network_db.h"
#include "platform/lns/object_server.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/error_scope.h"
#include "platform/runtime/errors.h"

namespace decl = M_PlugIn_Declarations;

namespace {

constexpr int64_t kLocalMachine = 0x80000002;
constexpr const char* kSettings = "Settings";
constexpr int16_t kQuitQuestion = 1428;
constexpr int16_t kDisconnecting = 1507;
constexpr int16_t kReady = 1517;
constexpr int16_t kStarted = 1530;
constexpr int16_t kReadingParameters = 1550;
// A page's help topic is its key number above this.
constexpr int32_t kHelpContextBase = 1000;
constexpr int16_t kKeyF1 = 112;
// The log box's size until the logger page is first shown.
constexpr float kLogBoxWidth = 4380;
constexpr float kLogBoxHeight = 855;

// Statements whose errors are ignored.
template <class F>
void IgnoringErrors(F&& statement) {
    runtime::ResumeNext(std::forward<F>(statement));
}

VQ_ErrMng* ErrorManager() { return decl::gobjErrMng.get(); }

void Trace(const char* call) {
    if (auto* errors = ErrorManager()) errors->VqCallStack(call);
}

bool Standalone() { return decl::glngCommandMode == decl::kModeStandalone; }

RegistryUtility& Registry() {
    if (!decl::gobjRegistryUtility) runtime::Raise(runtime::err::ObjectNotSet);
    return *decl::gobjRegistryUtility;
}

// The device layer's monitoring on or off; a layer without monitoring is a missing object.
void SwitchMonitoring(bool on) {
    const auto& hook = host::Program().SetMonitoring;
    if (!hook) runtime::Raise(runtime::err::ObjectNotSet);
    hook(on);
}

// The position value read as the run-time reads it: Val of the text, rounded to a Long.
int32_t StoredPosition(const char* name) {
    std::string text = Registry().ReadString(kLocalMachine, M_Resources::gstrProductKey,
                                                             kSettings, name, "-1");
    return runtime::CLng(runtime::Val(text));
}

}  // namespace

frmMain::frmMain() : Form("frmMain") {
    Load.Connect([this] { Form_Load(); });
    QueryUnload.Connect([this](bool& cancel, int16_t mode) { Form_QueryUnload(cancel, mode); });
    Unload.Connect([this](bool& cancel) { Form_Unload(cancel); });
}

frmMain::~frmMain() {
    if (server_ && server_listener_ != 0) server_->RemoveMonitorListener(server_listener_);
}

void frmMain::CreateControls() {
    SetBorderStyle(forms::form_border::FixedSingle);
    SetMaxButton(false);
    SetKeyPreview(true);
    forms::Font font;
    font.Name = "Tahoma";
    font.Size = 8.25f;
    SetFont(font);

    ActiveBar = Add<forms::MenuBar>("ActiveBar");
    CreateMenu();
    ButtonBar = Add<forms::ButtonBar>("ButtonBar");
    ButtonBar->AddGroup("Pages", "", runtime::Variant(1000));
    VQButtonLine = Add<forms::ButtonLine>("VQButtonLine");
    VQButtonLine->SetHeight(480);
    VqLogger = Add<forms::LoggerWindow>("VqLogger");
    VqLogger->SetVisible(false);
    cdl = Add<forms::CommonDialog>("cdl");

    CreatePages();

    VqLogBox = Add<forms::LogBox>("VqLogBox", -1, &Item<forms::Control>("VQFrame", LoggerFrameIndex()));
    // Below the logger page's heading, at the device's place; the page switch fits its size to
    // the page.
    const LogBoxPlace place = LoggerBoxPlace();
    VqLogBox->Move(place.Left, place.Top, kLogBoxWidth, kLogBoxHeight);
    ConnectTemplateHandlers();
    // Log lines written from now on reach this window's controls.
    M_Controls::SetLogTargets({std::static_pointer_cast<forms::Form>(shared_from_this()), VqLogBox, VqLogger,
                               VQButtonLine});
}

void frmMain::CreateMenu() {
    auto& main = ActiveBar->AddBand("MainMenu");
    main.AddTool("File").SetSubBand("File");
    main.AddTool("Help").SetSubBand("Help");
    auto& file = ActiveBar->AddBand("File");
    for (const char* name : {"OpenFile", "SaveFile", "FileSeperator", "ReadParameters", "WriteParameters",
                             "SpreadParameters", "ParameterSeperator", "Language", "Quit"}) {
        auto& tool = file.AddTool(name);
        if (std::string(name).ends_with("Seperator")) tool.SetSeparator(true);
    }
    file.Tool("Language").SetSubBand("Language");
    // Each language tool carries the language offset it selects.
    auto& language = ActiveBar->AddBand("Language");
    language.AddTool("English").SetTag(runtime::Variant(int32_t{0}));
    language.AddTool("German").SetTag(runtime::Variant(int32_t{1000}));
    auto& help = ActiveBar->AddBand("Help");
    for (const char* name : {"Manual", "AppDoc", "InfoSeperator", "DeviceInfo", "About"}) {
        auto& tool = help.AddTool(name);
        if (std::string(name).ends_with("Seperator")) tool.SetSeparator(true);
    }
}

void frmMain::ConnectTemplateHandlers() {
    ActiveBar->BandOpen.Connect([](forms::MenuBand& band, bool& refuse) {
        // The bar's own customise menu is never offered.
        if (band.Name() == "SysCustomize") refuse = true;
    });
    ActiveBar->ToolClick.Connect([this](forms::MenuTool& tool) { M_Controls::MenuToolClick(*this, tool); });
    KeyUp.Connect([this](int16_t& key_code, int16_t) {
        if (key_code == kKeyF1) {
            M_HtmlHelp::ShowHtmlHelp(this, decl::gstrHelpFilePath, decl::gintPageIndex + kHelpContextBase);
        }
    });
    VQButtonLine->OK.Connect([this] { VQButtonLine_OK(); });
    VQButtonLine->Cancel.Connect([this] { forms::Unload(*this); });
    VQButtonLine->Apply.Connect([this] { VQButtonLine_Apply(); });
    ButtonBar->ButtonClick.Connect([this](forms::BarButton& item) { ButtonBar_ButtonClick(item); });
    ButtonBar->MouseMove.Connect([this](int16_t, int16_t, float x, float y) { ButtonBar_MouseMove(x, y); });
    for (auto* control : ControlArray("TabStrip")) {
        int16_t index = control->Index();
        control->Click.Connect([this, index] { TabStrip_Click(index); });
    }
}

void frmMain::FillComboBox(int16_t) {}

namespace {

// A menu command whose object the program does not have: error 91 goes to the error manager,
// which tells the user; the program goes on.
void ReportMissingObject(const char* procedure) {
    auto* errors = ErrorManager();
    if (!errors) return;
    runtime::ErrorScope scope(errors, "M_Controls", procedure);
    scope.Step(10, [] { runtime::Raise(runtime::err::ObjectNotSet); });
}

}  // namespace

void frmMain::ReadParameters() {
    if (!decl::gobjConfiguration) return ReportMissingObject("ReadParameters");
    decl::gobjConfiguration->ReadParameters();
    // A start on a device that did not answer took its pages away; the read that succeeded says
    // it answers now, and its test (asked again, not the start's answer) lets its pages watch it.
    const auto parameters = Parameters();
    if (!parameters || !parameters->AllValuesRead() || !M_Controls::PagesWithheldFromTheDevice()) return;
    IgnoringErrors([&] {
        if (M_LNS_Utilities::DeviceIsAccessible(nullptr, true)) M_Controls::OfferPagesOfTheDevice(*ButtonBar);
    });
}

void frmMain::SpreadParameters() {
    if (!decl::gobjConfiguration) return ReportMissingObject("SpreadParameters");
    decl::gobjConfiguration->WriteParametersEx();
}

bool frmMain::WriteParameters() {
    if (!decl::gobjConfiguration) {
        ReportMissingObject("WriteParameters");
        return false;
    }
    return decl::gobjConfiguration->WriteParameters();
}

bool frmMain::CheckValues() { return !decl::gobjConfiguration || decl::gobjConfiguration->checkValues(); }

void frmMain::LoadParameters() { M_PlugInWindows::LoadParameters(*this); }
void frmMain::SaveParameters() { M_PlugInWindows::SaveParameters(*this); }

void frmMain::ShowDeviceInfo() {
    // The dispatcher's handler: a failure goes to the error manager and the program goes on.
    runtime::ErrorScope scope(ErrorManager(), "M_Controls", "MenuToolClick");
    scope.Step(10, [&] { M_PlugInWindows::ShowDeviceInfo(*this); });
}

void frmMain::HideNotWrittenHint() {
    IgnoringErrors([&] { Item<forms::Label>("Label", 30).SetVisible(false); });
}

void frmMain::ClearChangesPending() {
    VQButtonLine->SetApplyEnabled(false);
    VQButtonLine->SetChanged(false);
}

ConfigurationWindow::PendingState frmMain::ChangesPending() {
    return {.ApplyEnabled = VQButtonLine->ApplyEnabled(), .Changed = VQButtonLine->Changed()};
}

void frmMain::RestoreChangesPending(const PendingState& State) {
    VQButtonLine->SetApplyEnabled(State.ApplyEnabled);
    VQButtonLine->SetChanged(State.Changed);
}

std::shared_ptr<ConfigurationWindow> frmMain::AsConfigurationWindow() {
    return std::static_pointer_cast<frmMain>(shared_from_this());
}

std::shared_ptr<cParams> frmMain::Parameters() const {
    if (!decl::gobjConfiguration) return nullptr;
    return decl::gobjConfiguration->Parameters();
}

void frmMain::Display() {
    Trace("[frmMain] Public Sub Display()");
    runtime::ErrorScope scope(ErrorManager(), "frmMain", "Display");
    const int32_t mode = decl::glngCommandMode;
    scope.Step(10, [&] { M_PlugIn_LMO::SetWindowCaption(); });
    auto lay_out = [&] {
        PageLayout layout = Layout();
        M_Controls::LayoutForm(*this, layout.FrameHeight, layout.TabRows, layout.FrameWidth);
    };
    scope.Step(20, [&] {
        if (!LayoutFollowsCommand()) lay_out();
    });
    scope.Step(30, [&] { InitForCommand(mode); });
    if (decl::gblnEnding) return;
    scope.Step(35, [&] {
        if (LayoutFollowsCommand()) lay_out();
    });
    // Without a device (a standalone start) the steps that ask it are skipped and the tools
    // that read or write a device are not offered.
    scope.Step(40, [&] {
        if (Standalone()) {
            M_Controls::SetPagesForMode(*ButtonBar, mode, [] { return false; });
            M_Controls::HideParameterTools(*ActiveBar);
        } else {
            M_PlugIn::InitHelpMenu();
        }
    });
    scope.Step(50, [&] { M_Controls::FillAllComboBoxes(*this); });
    scope.Step(55, [&] { PreparePages(mode); });
    scope.Step(60, [&] {
        if (!EditsParameters(mode)) return;
        SetControls();
        // Values never read are not judged: the window shows none of them.
        if (const auto parameters = Parameters(); !parameters || parameters->AllValuesRead()) CheckValues();
    });
    scope.Step(70, [&] {
        VQButtonLine->SetApplyEnabled(false);
        decl::gblnParametersChanged = false;
    });
    scope.Step(80, [&] {
        ButtonBar->SetEnabled(true);
        forms::BarButton& first = ButtonBar->Group(1).Button(1);
        first.SetSelected(true);
        ButtonBar_ButtonClick(first);
    });
    scope.Step(90, [&] {
        if (M_Controls::gblnShowLogger) ShowLogger();
        M_Controls::gblnShowLogger = false;
    });
    scope.Step(100, [&] {
        if (decl::gobjSplash) decl::gobjSplash->VqSplashHide();
    });
    scope.Step(110, [&] { Show(forms::FormShow::Modeless); });
    scope.Step(120, [&] { M_Controls::SetStatusText(M_Resources::gLoadResString(kReady)); });
    scope.Step(130, [&] { M_Controls::WriteToLogger(M_Resources::gLoadResString(kStarted), 0); });
    // A window left unbuilt by an error (which the error manager has shown) would leave the
    // splash alone on the screen and the program waiting for nobody: it ends instead.
    if (scope.Left() && !decl::gblnEnding && !Visible()) host::EndProgram();
}

void frmMain::LogPlugInStarted() {
    M_Controls::WriteToLogBox(M_Resources::gLoadResString(kStarted), M_Controls::log_color::Success, true, true);
}

void frmMain::LoadConfiguration(cConfiguration& Configuration, bool Logged) {
    if (Logged) {
        M_Controls::WriteToLogBox(M_Resources::gLoadResString(kReadingParameters, 1), M_Controls::log_color::Progress,
                                  true, true);
    }
    mblnNoEvents = true;
    // What the device layer reads while it declares the set (a panel type its lists are made
    // from, a channel's index) and the read of the set ask the device for each property once.
    cParams::OneReadPerProperty once(*Configuration.Parameters());
    try {
        // Finding the parameters' properties is dozens of small reads: one snapshot of the
        // network serves them all, so the database takes its read lock once, not once per read.
        const auto read = lns::ReadSetOf(decl::gobjAppDevice.get());
        Configuration.FetchCPs();
    } catch (const runtime::AutomationError& error) {
        // A device layer that builds its window from what the device holds (a panel type, the
        // lists it chooses) has no window to show without it: the program ends as every other
        // command does on a device that does not answer.
        mblnNoEvents = false;
        M_PlugIn_LMO::EndForInaccessibleDevice(error.Description);
        return;
    }
    // A read that failed has its red line: the plain line would claim the values were read.
    const bool read = Configuration.ReadSettings();
    mblnNoEvents = false;
    if (Logged && read) {
        M_Controls::WriteToLogBox(M_Resources::gLoadResString(kReadingParameters, 2), M_Controls::log_color::Progress,
                                  true, true, 1);
    }
    // With nobody at the window the program ends once it is shown: a start that could not read
    // the device did not do its work.
    if (!read && !forms::ShowsWindows()) host::MarkStartFailed();
}

void frmMain::ShowLogger() {
    IgnoringErrors([&] {
        forms::BarButton& first = ButtonBar->Group(1).Button(1);
        first.SetSelected(true);
        ButtonBar_ButtonClick(first);
    });
    IgnoringErrors([&] {
        Item<forms::TabStrip>("TabStrip", 0).TabItem("KEY:" + std::to_string(LoggerTabKey())).SetSelected(true);
    });
}

void frmMain::ButtonBar_ButtonClick(forms::BarButton& Item) {
    int16_t strip = runtime::CInt(runtime::Val(Item.Key()));
    if (!Standalone()) SwitchMonitoring(PageMonitors(strip) && M_LNS_Utilities::DeviceIsAccessible(nullptr, false));
    int16_t key_no = 0;
    M_Controls::ShowTabStrip(strip, *this, key_no);
    M_Controls::ShowPage(key_no, *this);
    PageShown(key_no);
}

void frmMain::TabStrip_Click(int16_t Index) {
    forms::Tab* selected = this->Item<forms::TabStrip>("TabStrip", Index).SelectedItem();
    if (selected == nullptr) return;
    M_Controls::ShowPage(TabKeyNo(selected->Key()), *this);
}

void frmMain::ButtonBar_MouseMove(float X, float Y) {
    int16_t hit = ButtonBar->HitTest(X, Y);
    ButtonBar->SetMousePointer(hit == forms::hit::Button || hit == forms::hit::GroupCaption
                                   ? forms::pointer::Custom
                                   : forms::pointer::Default);
}

void frmMain::LNS_Notification() {
    if (notifications_ < 10) {
        ++notifications_;
        return;
    }
    notifications_ = 0;
    Refresh();
    forms::Ui().SetMousePointer(forms::Ui().MousePointer());
}

std::shared_ptr<lns::ObjectServer> frmMain::LNS() {
    if (!IsLoaded()) forms::Load(*this);
    if (!server_) {
        server_ = lns::ObjectServer::Create();
        server_listener_ = server_->AddMonitorListener(
            [this](int32_t, const std::string&, const lns::LnsObjectRef&) { LNS_Notification(); });
    }
    return server_;
}

void frmMain::ParametersEdited() {
    decl::gblnParametersChanged = true;
    VQButtonLine->SetApplyEnabled(true);
    VQButtonLine->SetChanged(true);
}

void frmMain::Form_Load() {
    Trace("[frmMain] Private Sub Form_Load()");
    runtime::ErrorScope scope(ErrorManager(), "frmMain", "Form_Load");
    int32_t top = -1, left = -1;
    scope.Step(10, [&] { top = StoredPosition("Top"); });
    scope.Step(20, [&] { left = StoredPosition("Left"); });
    scope.Step(30, [&] {
        if (top != -1) SetTop(top);
    });
    scope.Step(40, [&] {
        if (left != -1) SetLeft(left);
    });
    scope.Step(50, [&] {
        M_Resources::LoadResStringsToControls(*this);
        M_Resources::LoadResStringsToMenu(*ActiveBar, ErrorManager());
        M_Controls::MarkLanguage(*ActiveBar, M_Resources::gintLanguageOffset);
        M_Resources::LoadResStringsToButtonBar(*ButtonBar);
        M_Resources::LoadResStringsToButtonLine(*VQButtonLine);
    });
}

void frmMain::Form_QueryUnload(bool& Cancel, int16_t) {
    // The ending that this unload runs unloads the main window again: that one is refused, the
    // unload under way completes.
    if (unloading_) {
        Cancel = true;
        return;
    }
    if (!decl::gblnParametersChanged) return;
    auto answer = forms::MsgBox(M_Resources::gLoadResString(kQuitQuestion, 3),
                                forms::msgbox::YesNo | forms::msgbox::Question | forms::msgbox::DefaultButton2,
                                Caption());
    if (answer == forms::MsgBoxResult::No) Cancel = true;
}

void frmMain::Form_Unload(bool&) {
    Trace("[frmMain] Private Sub Form_Unload(Cancel As Integer)");
    unloading_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{unloading_};
    runtime::ErrorScope scope(ErrorManager(), "frmMain", "Form_Unload");
    scope.Step(10, [&] {
        // A minimised window has no position worth keeping; after "/UNREG" the product key is
        // gone and nothing may make it again.
        if (WindowState() == forms::window_state::Minimized || decl::gblnUnregister) return;
        Registry().WriteString(kLocalMachine, M_Resources::gstrProductKey, kSettings, "Top", std::to_string(Top()));
        Registry().WriteString(kLocalMachine, M_Resources::gstrProductKey, kSettings, "Left", std::to_string(Left()));
    });
    scope.Step(20, [&] { M_Controls::SetStatusText(M_Resources::gLoadResString(kDisconnecting)); });
    scope.Step(30, [&] { M_PlugIn::EndApp(); });
}

void frmMain::VQButtonLine_OK() {
    if (decl::gblnParametersChanged && decl::glngCommandMode == 1) {
        // A refused or faulty write leaves the edits standing but Apply off: the quit question
        // that follows is where the user decides about them.
        if (!WriteParameters()) {
            if (OkStaysOnAFailedWrite()) return;
            VQButtonLine->SetApplyEnabled(false);
        }
    }
    forms::Unload(*this);
}

void frmMain::VQButtonLine_Apply() {
    if (decl::glngCommandMode == 1) WriteParameters();
    VQButtonLine->SetApplyEnabled(decl::glngCommandMode == 1 && decl::gblnParametersChanged);
}
