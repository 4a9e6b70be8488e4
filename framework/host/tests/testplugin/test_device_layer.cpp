/*
 * Provides the test device layer's state and hooks: one lazily made main window, the call log and
 * a flag that decides whether unloading the window ends the program. Program() installs the
 * layer's string tables and fills a PlugInProgram whose hooks record each request through Record.
 * Most hooks do only that, and Display also shows the window and can close it by itself. Reset
 * unloads the window with the ending switched off, then forgets the window and the recorded calls
 * between tests.
 */
#include "framework/host/tests/testplugin/test_device_layer.h"

#include <cstdlib>
#include <fstream>

#include "framework/host/M_PlugIn.h"
#include "framework/host/M_PlugIn_Declarations.h"
#include "framework/host/M_PlugIn_LMO.h"
#include "framework/host/M_Resources.h"
#include "platform/forms/event_loop.h"
#include "platform/lns/object_server.h"
#include "string_tables/test_plugin_texts.h"

namespace test_plugin {

namespace {

std::shared_ptr<frmMain> window;
std::string call_log;
// While false, unloading the window does not run EndApp, so Reset can unload it without ending the
// program.
bool ends_program = true;  // false while a test resets the layer

void Record(const std::string& line) {
    Calls().push_back(line);
    // The file is opened in append mode for each line, so another process can read everything
    // logged so far after each call.
    if (!call_log.empty()) std::ofstream(call_log, std::ios::app) << line << "\n";
}

void InitCommandTable() {
    using M_PlugIn_Declarations::gudtCommands;
    // Only slots 1 and 3 are filled; their texts come from string ids 1800/1801 and 1803/1804 of
    // the installed tables.
    gudtCommands(1) = {true, 13, 28, 4, M_Resources::gLoadResString(1800), M_Resources::gLoadResString(1801)};
    gudtCommands(3) = {true, 21, 28, 4, M_Resources::gLoadResString(1803), M_Resources::gLoadResString(1804)};
}

void Display() {
    // The caption is set before it is recorded, so the logged caption is the one the host computed
    // for this mode.
    M_PlugIn_LMO::SetWindowCaption();
    Record("Display mode=" + std::to_string(M_PlugIn_Declarations::glngCommandMode) +
           " caption=" + MainWindow()->Caption());
    MainWindow()->Show();
    // The test program run headless by another process has no user to close its window.
    if (const char* close = std::getenv("TORVA_TEST_PLUGIN_AUTOCLOSE"); close && *close == '1') {
        // Posting lets Display return before the window closes. Unloading with the control-menu
        // mode goes through the Unload handler, so the program ends.
        forms::Post([] {
            // The window may already have been unloaded or reset by the time the posted task runs.
            if (window && window->IsLoaded()) forms::Unload(*window, forms::unload_mode::FormControlMenu);
        });
    }
}

}  // namespace

frmMain::frmMain() : Form("frmMain") {}

void frmMain::CreateControls() {
    SetWidth(9000);
    SetHeight(6000);
    // As the frame's unload handler does: the window's end is the program's.
    Unload.Connect([](bool&) {
        // Runs on every unload, including ones started by EndApp itself; EndApp runs its ending
        // only once, as the startup tests check.
        if (ends_program) M_PlugIn::EndApp();
    });
}

std::shared_ptr<frmMain> MainWindow() {
    if (!window) window = std::make_shared<frmMain>();
    // An unloaded window is loaded again rather than replaced, so callers always get a loaded
    // form.
    if (!window->IsLoaded()) forms::Load(*window);
    return window;
}

std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

void SetCallLog(const std::string& path) { call_log = path; }

host::PlugInProgram Program() {
    // The layer's own table is listed before the host's texts.
    M_Resources::SetStringTables({&string_tables::test_plugin_texts(), &M_Resources::HostTexts()});
    host::PlugInProgram program;
    program.ProjectName = kProjectName;
    program.ProductName = "Test Plug-In";
    program.Major = 1;
    program.Minor = 3;
    program.Revision = 1100;
    program.ApplicationClassId = kClassId;
    program.HelpSection = "TORVA Test Help 1.0";
    program.InitCommandTable = InitCommandTable;
    program.MainWindow = [] { return std::static_pointer_cast<forms::Form>(MainWindow()); };
    program.MainObjectServer = [] {
        Record("MainObjectServer");
        return lns::ObjectServer::Create();
    };
    program.Display = Display;
    program.InitSplash = [] { Record("InitSplash"); };
    program.ShowAbout = [] { Record("ShowAbout"); };
    program.HideMenuTools = [](int32_t mode) { Record("HideMenuTools " + std::to_string(mode)); };
    program.SetPagesForMode = [](int32_t mode) { Record("SetPagesForMode " + std::to_string(mode)); };
    program.SetLoggerCaption = [](const std::string& caption) { MainWindow()->LoggerCaption = caption; };
    program.SetHelpTools = [](bool manual, bool app_doc) {
        Record(std::string("HelpTools manual=") + (manual ? "1" : "0") + " appdoc=" + (app_doc ? "1" : "0"));
    };
    program.SetMonitoring = [](bool on) { Record(std::string("SetMonitoring ") + (on ? "1" : "0")); };
    program.SetMonitoringObjectServer = [](const auto&) { Record("MonitoringObjectServer"); };
    return program;
}

void Reset() {
    // The flag is set back right after the unload, so later unloads end the program again.
    ends_program = false;
    if (window && window->IsLoaded()) forms::Unload(*window, forms::unload_mode::FormCode);
    ends_program = true;
    window.reset();
    Calls().clear();
    call_log.clear();
}

}  // namespace test_plugin
