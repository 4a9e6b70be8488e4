#include "framework/window/frame_program.h"

#include <utility>

#include "framework/host/M_LNS_Utilities.h"
#include "framework/host/M_PlugIn_Declarations.h"
#include "framework/host/M_Resources.h"
#include "framework/window/M_Controls.h"
#include "framework/window/M_Controls_Menu.h"
#include "framework/window/M_PlugInWindows.h"
#include "framework/window/M_Resources_Window.h"
#include "framework/window/cMonitoring.h"
#include "platform/runtime/errors.h"

namespace {

cMonitoring& Monitoring() {
    if (!M_PlugIn_Declarations::gobjMonitoring) runtime::Raise(runtime::err::ObjectNotSet);
    return *M_PlugIn_Declarations::gobjMonitoring;
}

}  // namespace

void AttachFrame(host::PlugInProgram& program, std::function<std::shared_ptr<frmMain>()> main_window) {
    M_Resources::RegisterFramePictures();
    auto loaded = [main_window = std::move(main_window)] {
        auto window = main_window();
        if (!window->IsLoaded()) forms::Load(*window);
        return window;
    };
    program.MainWindow = [loaded] { return std::static_pointer_cast<forms::Form>(loaded()); };
    program.MainObjectServer = [loaded] { return loaded()->LNS(); };
    program.Display = [loaded] { loaded()->Display(); };
    program.SetPagesForMode = [loaded](int32_t mode) {
        M_Controls::SetPagesForMode(*loaded()->ButtonBar, mode,
                                    [] { return M_LNS_Utilities::DeviceIsAccessible(nullptr, false); });
    };
    program.HideMenuTools = [loaded](int32_t mode) { M_Controls::HideMenuTools(*loaded()->ActiveBar, mode); };
    program.InitSplash = M_PlugInWindows::InitSplash;
    program.ShowAbout = [] { M_PlugInWindows::ShowAbout(); };
    program.SetLoggerCaption = [loaded](const std::string& caption) { loaded()->VqLogger->SetCaption(caption); };
    program.SetHelpTools = [loaded](bool manual, bool app_doc) {
        auto& help = loaded()->ActiveBar->Band("Help");
        help.Tool("Manual").SetEnabled(manual);
        help.Tool("AppDoc").SetEnabled(app_doc);
    };
    program.SetMonitoring = [](bool on) { Monitoring().SetMonitoring(on); };
    program.SetMonitoringObjectServer = [](const std::shared_ptr<lns::ObjectServer>& server) {
        Monitoring().MonitorPoints()->ObjectServer(server);
    };
}

host::PlugInProgram DeviceLayerProgram(const DeviceLayerIdentity& identity,
                                       std::function<std::shared_ptr<frmMain>()> main_window) {
    if (identity.Texts) M_Resources::SetProgramTexts(*identity.Texts);
    host::PlugInProgram program;
    program.ProjectName = identity.ProjectName;
    program.ProductName = identity.ProductName;
    program.Major = identity.Major;
    program.Minor = identity.Minor;
    program.Revision = identity.Revision;
    program.ApplicationClassId = identity.ApplicationClassId;
    program.HelpSection = identity.HelpSection;
    program.InitCommandTable = identity.InitCommandTable;
    AttachFrame(program, std::move(main_window));
    return program;
}
