/*
 * Starts and ends a plug-in program and keeps its language and product key in the registry.
 * InitApp clears the ending flags, registers host classes, starts the type catalogue and creates
 * the utility objects. It then configures the error manager and runs numbered error steps for
 * version, product key, language, command table and INI path. A missing INI file shows a message
 * and ends the program. EndApp registers again unless unregistering, stops monitoring, closes the
 * chain unless the tool owns the objects, drops the object server, unloads the main window and
 * releases the utility objects; two file-local flags make it do nothing while it runs and after it
 * has finished.
 */
#include "framework/host/M_PlugIn.h"

#include <memory>

#include "framework/host/M_LNS_Utilities.h"
#include "framework/host/M_PlugIn_Declarations.h"
#include "framework/host/M_Resources.h"
#include "framework/host/language_offset.h"
#include "framework/host/PlugInProgram.h"
#include "framework/host/host_classes.h"
#include "framework/host/host_steps.h"
#include "libs/errmng/VQ_ErrMng.h"
#include "libs/inifile/classes.h"
#include "libs/inifile/lns_access.h"
#include "libs/inifile/vq_inifil.h"
#include "libs/kbdutl/VQ_KbdUtl.h"
#include "libs/splash/VQ_SplScr.h"
#include "libs/utilities/AboutWindow.h"
#include "libs/utilities/DocumentViewer.h"
#include "libs/utilities/ExtensionStore.h"
#include "libs/utilities/FileUtility.h"
#include "libs/utilities/FormUtility.h"
#include "libs/utilities/LnsConnector.h"
#include "libs/utilities/LnsPathParser.h"
#include "libs/utilities/PlugInRegistrar.h"
#include "libs/utilities/RegistryUtility.h"
#include "libs/utilities/SpareUtility.h"
#include "libs/utilities/StringTokenizer.h"
#include "platform/automation/class_table.h"
#include "platform/files/program_dir.h"
#include "platform/lns/type_catalog.h"
#include "platform/forms/form.h"
#include "platform/forms/ui_services.h"
#include "platform/lns/object_server.h"
#include "platform/registry/hive.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/error_scope.h"

using namespace M_PlugIn_Declarations;

namespace M_PlugIn {

namespace {

// Registry parent of each product's key; InitApp step 50007 appends the product name to form
// gstrProductKey.
constexpr const char* kProductKeyBase = "SOFTWARE\\kivon\\";

// True while EndApp runs, so a call it causes itself, such as one from unloading the main window,
// returns at once.
bool ending_now = false;
// Set once EndApp has released the program's objects: a later ending has nothing left to end.
bool ended = false;

// Creates an automation object by class id; a null result and an object of another type both raise
// cannot-create-object.
template <class T>
std::shared_ptr<T> Create(std::string_view class_id) {
    auto object = std::dynamic_pointer_cast<T>(automation::CreateObject(class_id));
    if (!object) runtime::Raise(runtime::err::CannotCreateObject);
    return object;
}

// The program directory ending in a backslash, so a file name can be appended directly.
std::string ProgramFolder() { return FileUtility().PathWithBackslash(files::ProgramDir()); }

// Order matters: the error manager must exist before InitErrorManager and the error scopes, and
// the INI reader, file and registry utilities before steps 50008 to 50012. A failure here happens
// before any scope exists.
void CreateUtilityObjects() {
    gobjSplash = Create<VQ_SplScr>(VQ_SplScr::kClassId);
    gobjErrMng = Create<VQ_ErrMng>(VQ_ErrMng::kClassId);
    gobjFileUtility = Create<FileUtility>(kFileUtilityClassId);
    gobjKbdUtl = Create<VQ_KbdUtl>(VQ_KbdUtl::kClassId);
    gobjLnsPathParser = Create<LnsPathParser>(kLnsPathParserClassId);
    gobjLnsConnector = Create<LnsConnector>(kLnsConnectorClassId);
    gobjPlugInRegistrar = Create<PlugInRegistrar>(kPlugInRegistrarClassId);
    gobjStringTokenizer = Create<StringTokenizer>(kStringTokenizerClassId);
    gobjIniFile = Create<VQ_IniFil>(kVQIniFilClassId);
    gobjRegistryUtility = Create<RegistryUtility>(kRegistryUtilityClassId);
    gobjFormUtility = Create<FormUtility>(kFormUtilityClassId);
    gobjSpareUtility = Create<SpareUtility>(kSpareUtilityClassId);
    gobjAboutWindow = Create<AboutWindow>(kAboutWindowClassId);
    gobjExtensionStore = Create<ExtensionStore>(kExtensionStoreClassId);
}

// Calls the program's object-server hook and asks the server its version as a test that it
// answers. ResumeNext swallows any error, so a missing or silent server never stops InitApp.
void ProbeObjectServer() {
    const auto& hook = host::Program().MainObjectServer;
    const int32_t failed = runtime::ResumeNext([&] {
        gobjObjectServer = hook ? hook() : nullptr;
        if (!gobjObjectServer) runtime::Raise(runtime::err::ObjectNotSet);
        (void)gobjObjectServer->Version();
    });
    // A server that was created but failed the version call is dropped as well.
    if (failed != 0) gobjObjectServer.reset();
}

void UnloadMainWindow() {
    const auto& hook = host::Program().MainWindow;
    if (!hook) return;
    // Once the form utility is released, a temporary FormUtility does the check instead.
    const bool loaded = gobjFormUtility ? gobjFormUtility->IsFormLoaded("frmMain")
                                        : FormUtility().IsFormLoaded("frmMain");
    if (!loaded) return;
    auto window = hook();
    // Only a program that supplies a main window and has a form "frmMain" loaded gets it unloaded.
    if (window) forms::Unload(*window, forms::unload_mode::FormCode);
}

}  // namespace

// Example: program folder "X\" and project "Demo" give "X\Demo.ini".
std::string IniFilePath() { return ProgramFolder() + host::Program().ProjectName + ".ini"; }

void InitApp() {
    const auto& program = host::Program();
    gblnEnding = false;
    // Clearing ended lets a second start in the same process run EndApp again.
    ended = false;
    host::ResetStartFailed();
    host::RegisterHostClasses();
    // The type catalogue runs inside the program; the type operations attach to it.
    lns::RunResourceCatalog();
    // These calls sit outside any error step, since the scopes need gobjErrMng.
    CreateUtilityObjects();
    InitErrorManager();
    host::Trace("[M_LcaPlugIn] Public Sub InitApp()");
    runtime::ErrorScope scope(gobjErrMng.get(), "M_PlugIn", "InitApp");
    scope.Step(50005, [&] { gstrManufacturerName = M_Resources::gLoadResString(1802); });
    scope.Step(50006, [&] {
        // Major and minor without padding: 2 and 5 give "2.5".
        gstrVersion = runtime::Format(int32_t{program.Major}, "#0") + "." +
                      runtime::Format(int32_t{program.Minor}, "#0");
    });
    scope.Step(50007, [&] { M_Resources::gstrProductKey = kProductKeyBase + program.ProductName; });
    scope.Step(50008, [&] {
        // The language is read from the family-wide key with default "0", and LanguageOf turns
        // unreadable text into 0. The error manager gets that offset plus 1000, so offset 0 gives
        // 1000.
        M_Resources::UseLanguageOffset(LanguageOf(gobjRegistryUtility->ReadString(
            registry::kHkeyLocalMachine, kPlugInsKey, "Options", "Language", "0")));
        gobjErrMng->VqErrLanguage(static_cast<int16_t>(M_Resources::gintLanguageOffset + 1000));
    });
    scope.Step(50009, [&] {
        if (program.InitCommandTable) program.InitCommandTable();
    });
    scope.Step(50010, [&] { gobjIniFile->IniFilename(IniFilePath()); });
    bool missing = false;
    scope.Step(50011, [&] { missing = !gobjFileUtility->FileExists(gobjIniFile->IniFilename()); });
    // Once the scope reports it was left through an error, InitApp stops here; no INI message is
    // shown.
    if (scope.Left()) return;
    // A missing INI file is fatal: the message shows the full path expected, then the program
    // ends.
    if (missing) {
        forms::MsgBox(M_Resources::gLoadResString(1526) + "\r\n\r\n" + gobjIniFile->IniFilename(),
                      forms::msgbox::Critical);
        host::EndProgram();
        return;
    }
    scope.Step(50012, [&] {
        gstrHelpFilePath = ProgramFolder() + gobjIniFile->VqIniGetString2(program.HelpSection, "HelpFilePath");
    });
    scope.Step(50013, [&] { M_Resources::gblnToolTips = true; });
    // A missing object server is not an error at start; ProbeObjectServer swallows it.
    scope.Step(50014, [&] { ProbeObjectServer(); });
    scope.Step(50015, [&] {
        if (program.InitSplash) program.InitSplash();
    });
}

void InitErrorManager() {
    const auto& program = host::Program();
    gobjErrMng->VqErrLogFile(program.ProgramFileName() + ".LOG");
    // The program folder when it can be written, else the log folder under TORVA_HOME.
    gobjErrMng->VqErrAppPath(FileUtility().PathWithBackslash(files::LogDir()));
    gobjErrMng->VqErrAppMajor(program.Major);
    gobjErrMng->VqErrAppMinor(program.Minor);
    gobjErrMng->VqErrAppRevision(program.Revision);
    gobjErrMng->VqSaveErrLogFile(true);
    gobjErrMng->VqErrProductName(program.ProductName);
    gobjErrMng->VqErrToolTips(true);
    gobjErrMng->VqErrSupportHeader(M_Resources::gLoadResString(1700));
}

void EndApp() {
    // Re-entry and a second ending both return at once. The Done guard clears ending_now on every
    // exit, including the early return below.
    if (ending_now || ended) return;
    ending_now = true;
    struct Done {
        ~Done() { ending_now = false; }
    } done;

    host::Trace("[M_LcaPlugIn] Public Sub EndApp()");
    {
        runtime::ErrorScope scope(gobjErrMng.get(), "M_LcaPlugIn", "EndApp");
        scope.Step(50002, [] {
            // The registration entry is written again at each ending unless gblnUnregister is set.
            if (!gblnUnregister) M_LNS_Utilities::Register();
        });
        scope.Step(50003, [] {
            if (gobjMonitoring && host::Program().SetMonitoring) host::Program().SetMonitoring(false);
        });
        scope.Step(50004, [] {
            if (!gblnObjectsByTool) host::CloseChain();
        });
        scope.Step(50005, [] { gobjObjectServer.reset(); });
        // If a step left the scope, the objects are kept and ended stays false, so a later EndApp
        // tries again.
        if (scope.Left()) return;
    }
    // Errors while unloading are ignored so that the objects are still released.
    runtime::ResumeNext(UnloadMainWindow);
    M_PlugIn_Declarations::ReleaseObjects();
    // Set only after the release, so later calls return without touching the released objects.
    ended = true;
}

// Example: "2" gives 2; text ParseNumber cannot read yields no number and so 0; a conversion error
// from CInt is caught and also gives 0.
int16_t LanguageOf(const std::string& text) {
    try {
        const auto number = runtime::ParseNumber(text);
        return number ? runtime::CInt(*number) : int16_t{0};
    } catch (const runtime::AutomationError&) {
        return 0;
    }
}

// Writes under the product key built in InitApp step 50007, so that step must have run first.
void SaveLanguage() {
    gobjRegistryUtility->WriteString(registry::kHkeyLocalMachine, M_Resources::gstrProductKey, "Options",
                                     "Language", std::to_string(M_Resources::gintLanguageOffset));
}

void DeleteProductKey() {
    // An empty product name would leave the parent key of every product: never delete that.
    if (host::Program().ProductName.empty()) return;
    // Errors deleting the key, such as a key that is not there, are ignored.
    runtime::ResumeNext([] { gobjRegistryUtility->DeleteKey(registry::kHkeyLocalMachine, M_Resources::gstrProductKey); });
}

// Reads the help file path, then the application document for the current device's program id in
// the current language, and tells the program which of the two exist. Needs gobjAppDevice, and
// raises object-not-set after the help-file check when it is empty.
void InitHelpMenu() {
    const auto& program = host::Program();
    gstrHelpFilePath = ProgramFolder() + gobjIniFile->VqIniGetString2(program.HelpSection, "HelpFilePath");
    const bool manual = gobjFileUtility->FileExists(gstrHelpFilePath);
    if (!gobjAppDevice) runtime::Raise(runtime::err::ObjectNotSet);
    gstrAppDocPath = gobjIniFile->VqIniGetDocPath20(lns_access::ProgramIdOf(*gobjAppDevice),
                                                    M_Resources::gintLanguageOffset);
    const bool app_doc = gobjFileUtility->FileExists(gstrAppDocPath);
    if (program.SetHelpTools) program.SetHelpTools(manual, app_doc);
}

// Clears both ending flags.
void ResetEnding() {
    ending_now = false;
    ended = false;
}

}  // namespace M_PlugIn
