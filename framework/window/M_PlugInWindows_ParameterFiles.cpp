// The File menu's parameter files: the dialogs around the configuration set's file reader and
// writer, and the messages for the files it rejects.
#include <string>

#include "framework/host/M_Controls_LogLines.h"
#include "framework/host/M_PlugIn_Declarations.h"
#include "framework/host/M_Resources.h"
#include "framework/host/PlugInProgram.h"
#include "framework/params/cConfiguration.h"
#include "framework/params/cParams.h"
#include "framework/window/M_PlugInWindows.h"
#include "framework/window/frmMain.h"
#include "libs/errmng/VQ_ErrMng.h"
#include "libs/utilities/StringTokenizer.h"
#include "platform/forms/common_dialog.h"
#include "platform/forms/ui_services.h"
#include "platform/lns/device.h"
#include "platform/runtime/error_scope.h"
#include "platform/runtime/errors.h"

namespace decl = M_PlugIn_Declarations;
using M_Resources::gLoadResString;

namespace M_PlugInWindows {

namespace {

constexpr int16_t kLoadQuestion = 1428;
constexpr int16_t kLoadQuestionPiece = 2;
constexpr int16_t kReady = 1517;
constexpr int16_t kNotValid = 1520;  // piece 1: for this plug-in, piece 2: for this device
constexpr int16_t kNotCompatible = 1521;
constexpr int16_t kNotSaved = 1523;
constexpr int16_t kEntryRefused = 1557;
constexpr int16_t kDialogTitles = 1600;  // piece 1: load, piece 2: save
constexpr int16_t kDialogFilter = 1601;
constexpr const char* kDataFileVersion = "1";

namespace flags = forms::file_dialog_flags;
constexpr int32_t kLoadFlags = flags::HideReadOnly | flags::FileMustExist | flags::LongNames;
constexpr int32_t kNoReadOnlyReturn = 0x8000;
constexpr int32_t kSaveFlags =
    flags::OverwritePrompt | flags::HideReadOnly | flags::PathMustExist | kNoReadOnlyReturn | flags::LongNames;

VQ_ErrMng* ErrorManager() { return decl::gobjErrMng.get(); }

void Trace(const char* call) {
    if (auto* manager = ErrorManager()) manager->VqCallStack(call);
}

cConfiguration& Configuration() {
    if (!decl::gobjConfiguration) runtime::RaiseAbout(runtime::err::ObjectNotSet, "the configuration set");
    return *decl::gobjConfiguration;
}

VQ_IniFil& PlugInIniFile() {
    if (!decl::gobjIniFile) runtime::RaiseAbout(runtime::err::ObjectNotSet, "the plug-in INI file");
    return *decl::gobjIniFile;
}

// Read at the moment of use: the device may have been given another program id meanwhile.
std::string DeviceProgramId() {
    if (!decl::gobjAppDevice) runtime::RaiseAbout(runtime::err::ObjectNotSet, "the device");
    return decl::gobjAppDevice->ProgramId();
}

// Shows the open or save dialog; the file chosen, or empty when the user cancelled.
std::string AskForFile(frmMain& Form, bool save) {
    forms::CommonDialog& dialog = *Form.cdl;
    dialog.DialogTitle = gLoadResString(kDialogTitles, save ? 2 : 1);
    dialog.Filter = gLoadResString(kDialogFilter);
    // No folder of its own: the desktop opens the user's documents. Parameter files are the
    // user's; the program's folder is read-only once installed (and the build folder before).
    dialog.InitDir.clear();
    dialog.Flags = save ? kSaveFlags : kLoadFlags;
    // Parameter files carry ".dat": a name typed without it gets it, so that the file shows
    // under the dialog's own filter the next time.
    dialog.DefaultExt = "dat";
    dialog.CancelError = true;
    try {
        if (save) {
            dialog.ShowSave();
        } else {
            dialog.ShowOpen();
        }
    } catch (const runtime::AutomationError& error) {
        if (error.Number != runtime::err::DialogCancelled) throw;
        return {};
    }
    return dialog.FileName;
}

// The main window disabled while a file is used, and enabled again however the operation ends.
class DisabledWindow {
  public:
    explicit DisabledWindow(frmMain& form) : form_(form) { form_.SetEnabled(false); }
    ~DisabledWindow() {
        runtime::ResumeNext([this] { form_.SetEnabled(true); });
    }
    DisabledWindow(const DisabledWindow&) = delete;
    DisabledWindow& operator=(const DisabledWindow&) = delete;

  private:
    frmMain& form_;
};

void Warn(const std::string& prompt) { forms::MsgBox(prompt, forms::msgbox::Exclamation); }

void Warn(int16_t id, int16_t piece) { Warn(gLoadResString(id, piece)); }

void ReportLoadResult(eLoadFromFileErrors result, const std::string& file, const cParams::RefusedEntry& refused) {
    switch (result) {
        case LE_WRONG_PLUGIN:
            Warn(kNotValid, 1);
            break;
        case LE_WRONG_DEVICE:
            Warn(kNotValid, 2);
            break;
        case LE_WRONG_DATAFILE_VERSION:
            // The loader answers "not compatible" for a line it cannot take too: the user is told
            // which line and why, as its red line says, not that the file's version is wrong.
            if (!refused.Entry.empty()) {
                Warn(StringTokenizer().FillPlaceholders(
                    gLoadResString(kEntryRefused),
                    {runtime::Variant(file), runtime::Variant(refused.Entry), runtime::Variant(refused.Reason)}));
                break;
            }
            [[fallthrough]];
        case LE_WRONG_PLUGIN_VERSION:
            Warn(kNotCompatible, 1);
            break;
        default:
            break;
    }
}

}  // namespace

void LoadParameters(frmMain& Form) {
    Trace("[frmMain] Private Sub LoadParameters()");
    runtime::ErrorScope scope(ErrorManager(), "frmMain", "LoadParameters");
    // A set never read from the device would mix the file's values with values nobody chose:
    // the user is told to read the device first (the check's own message).
    bool unread = false;
    scope.Step(5, [&] { unread = !Configuration().Parameters()->AllValuesRead() && !Configuration().checkValues(); });
    if (unread || scope.Left()) return;
    bool declined = false;
    scope.Step(10, [&] {
        if (!decl::gblnParametersChanged) return;
        declined = forms::MsgBox(gLoadResString(kLoadQuestion, kLoadQuestionPiece),
                                 forms::msgbox::YesNo | forms::msgbox::Question,
                                 Form.Caption()) == forms::MsgBoxResult::No;
    });
    if (declined || scope.Left()) return;
    std::string file;
    scope.Step(20, [&] { file = AskForFile(Form, false); });
    if (file.empty() || scope.Left()) return;
    DisabledWindow disabled(Form);
    auto result = LE_NO_ERROR;
    scope.Step(30, [&] {
        result = Configuration().Parameters()->LoadFromFile(file, PlugInIniFile(), host::Program().ProjectName,
                                                            DeviceProgramId(), kDataFileVersion);
    });
    if (scope.Left()) return;
    // The box the user was in shows the file's value now: the check of leaving it would judge
    // (and might change) a value the user never typed.
    if (result == LE_NO_ERROR) Form.DropFocus();
    scope.Step(40, [&] { ReportLoadResult(result, file, Configuration().Parameters()->LastRefusedEntry()); });
    // A refused line is named in red: the logger shows it, and its mark is used up here, so
    // that it is not taken for a failure of whatever the user does next.
    scope.Step(45, [&] {
        if (M_Controls::gblnShowLogger) Form.ShowLogger();
        M_Controls::gblnShowLogger = false;
    });
    // A refused file changed no value: the window stays as the user left it (choices of its own
    // included), and nothing is marked changed that the user did not change.
    if (result == LE_NO_ERROR) {
        // SetControls clears the changed mark and disables Apply: the load marks them afterwards.
        scope.Step(50, [&] { Form.SetControls(); });
        scope.Step(60, [&] { Form.ParametersEdited(); });
        // A value of the file that its box cannot take is told now, with where it stands, not
        // at some later write.
        scope.Step(62, [&] { Configuration().checkValues(); });
    }
    scope.Step(65, [&] { Form.SetEnabled(true); });
    scope.Step(70, [&] { M_Controls::SetStatusText(gLoadResString(kReady)); });
}

void SaveParameters(frmMain& Form) {
    Trace("[frmMain] Private Sub SaveParameters()");
    runtime::ErrorScope scope(ErrorManager(), "frmMain", "SaveParameters");
    bool valid = false;
    scope.Step(10, [&] { valid = Configuration().checkValues(); });
    if (!valid || scope.Left()) return;
    std::string file;
    scope.Step(20, [&] { file = AskForFile(Form, true); });
    if (file.empty() || scope.Left()) return;
    DisabledWindow disabled(Form);
    scope.Step(30, [&] {
        if (!Configuration().Parameters()->WriteToFile(file, host::Program().ProjectName, DeviceProgramId(),
                                                       kDataFileVersion)) {
            forms::MsgBox(gLoadResString(kNotSaved), forms::msgbox::Critical);
        }
    });
}

}  // namespace M_PlugInWindows
